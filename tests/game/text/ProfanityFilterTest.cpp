#include "game/text/ProfanityFilter.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/game/text/TextTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Tovi::test::TextTestEnv;

// A filter whose list was read from `words` (the file's exact bytes) before its first frame.
ProfanityFilter& FilterWith(const TextTestEnv& env, const std::string& words) {
  env.WriteData(ProfanityFilter::BAD_WORDS_FILE, words);
  ProfanityFilter& filter = vb::Entity::Create("Filter").AddComponent<ProfanityFilter>();
  vb::World::Current().RunFrame(0.02);
  return filter;
}

struct MatchRow {
  const char* words;
  const char* name;
  const char* expected; // null: the name passes
};

TEST(ProfanityFilter, FindsTheFirstListedWordInTheName) {
  const MatchRow rows[] = {
      MatchRow{"abc\n", "xxABCxx", "abc"}, // case is ignored
      MatchRow{"abc\n", "a b c", "abc"},   // blanks are removed
      MatchRow{"abc\n", "a.b.c", "abc"},   // punctuation drops out of the letters-only form
      MatchRow{"abc\n", "a1b2c", "abc"},   // so do digits
      MatchRow{"abc\n", "xaby", nullptr},  // a part of the word is no match
      MatchRow{"ABC\n", "ABC", nullptr},   // an upper-case entry never matches
      MatchRow{"a c\n", "a c", nullptr},   // nor does an entry with a blank
      MatchRow{"\nabc\n", "abc", "abc"},   // an empty line neither matches nor stops the search
      MatchRow{"\n", "anything", nullptr},     MatchRow{"def\nabc\n", "abcdef", "def"}, // the earlier listed word wins
      MatchRow{"a.b\n", "A.B", "a.b"},                                                  // the compact form keeps punctuation
      MatchRow{"çük\n", "ÇÜK", "çük"},                                                  // letters of every alphabet are lowered
      MatchRow{"şık\n", "Ş-I-K", "şık"},  // capital I lowers to i, which matches Turkish ı
      MatchRow{"dizi\n", "DİZİ", "dizi"}, // and capital İ lowers to i
      MatchRow{"müll\n", "M ü l l 9", "müll"}, MatchRow{"abc\r\nxyz\rqqq", "QQQ", "qqq"}, // CR LF, CR and no final line ending
      MatchRow{"abc\n", "", nullptr}};
  for (const MatchRow& row : rows) {
    SCOPED_TRACE(std::string(row.name) + " against " + row.words);
    TextTestEnv env("");
    vb::World world;
    const std::optional<std::string> found = FilterWith(env, row.words).containBadWord(row.name);
    EXPECT_EQ(found, row.expected ? std::optional<std::string>(row.expected) : std::nullopt);
  }
}

TEST(ProfanityFilter, ReadsEveryLineOnceBeforeItsFirstFrame) {
  TextTestEnv env("");
  vb::World world;
  vb::LogCapture log;
  const ProfanityFilter& filter = FilterWith(env, "one\r\ntwo\n\nthree\rfour\n");
  EXPECT_EQ(filter.badWords(), (std::vector<std::string>{"one", "two", "", "three", "four"}));
  EXPECT_TRUE(log.Contains("ProfanityFilter - Length = 5"));
}

TEST(ProfanityFilter, WithoutAWordListLogsAndPassesEveryName) {
  TextTestEnv env("");
  vb::World world;
  vb::LogCapture log;
  ProfanityFilter& filter = vb::Entity::Create("Filter").AddComponent<ProfanityFilter>();
  world.RunFrame(0.02);
  EXPECT_TRUE(log.Contains("cannot read the word list"));
  EXPECT_TRUE(log.Contains("ProfanityFilter - Length = 0"));
  EXPECT_EQ(filter.containBadWord("anything at all"), std::nullopt);
}

TEST(ProfanityFilter, NormalizeNameKeepsLettersOfEveryAlphabetLowered) {
  const std::pair<const char*, const char*> rows[] = {
      {"Jö-rg 42!", "jörg"},
      {"ŞAHİN", "şahin"},
      {"Çiğdem_1", "çiğdem"},
      {"ÉLODIE", "élodie"},
      {"ÑANDÚ", "ñandú"},
      {"3.14", ""},
      {"Ab\xFF"
       "c",
       "abc"}, // a broken byte is no letter
  };
  for (const auto& [name, normalized] : rows) EXPECT_EQ(ProfanityFilter::normalizeName(name), normalized) << name;
}

} // namespace
