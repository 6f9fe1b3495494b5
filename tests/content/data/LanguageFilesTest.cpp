#include "game/text/LocalizationData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

using Tovi::LocalizationData;

const char* const LANGUAGE_FILES[] = {"English.json", "German.json",     "French.json", "Spanish.json",
                                      "Italian.json", "Portuguese.json", "Turkish.json"};

std::string ReadData(const std::string& name) {
  std::ifstream file(std::string(VB_CONTENT_DATA_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Every language file as key -> text; a file that does not parse or repeats a key fails the test.
std::map<std::string, std::string> Table(const std::string& name) {
  std::string error;
  const std::optional<LocalizationData> data = LocalizationData::Parse(ReadData(name), error);
  EXPECT_TRUE(data) << name << ": " << error;
  std::map<std::string, std::string> table;
  if (!data) return table;
  for (const auto& item : data->items) {
    EXPECT_TRUE(table.emplace(item.key, item.value).second) << name << " repeats " << item.key;
  }
  return table;
}

// The placeholder numbers a text uses ("{0}", "{1:D2}"); doubled braces are literal braces.
std::set<int> Placeholders(const std::string& text) {
  const std::string withoutLiterals = std::regex_replace(text, std::regex(R"(\{\{|\}\})"), "");
  std::set<int> numbers;
  const std::regex item(R"(\{(\d+)[^}]*\})");
  for (auto it = std::sregex_iterator(withoutLiterals.begin(), withoutLiterals.end(), item); it != std::sregex_iterator(); ++it)
    numbers.insert(std::stoi((*it)[1]));
  return numbers;
}

TEST(LanguageFiles, EveryLanguageHasEveryEnglishKeyWithATranslatedText) {
  const auto english = Table("English.json");
  ASSERT_FALSE(english.empty());
  for (const char* file : LANGUAGE_FILES) {
    SCOPED_TRACE(file);
    const auto table = Table(file);
    std::set<std::string> keys, englishKeys;
    for (const auto& [key, text] : table) {
      keys.insert(key);
      EXPECT_FALSE(text.empty()) << key;
      if (english.count(key)) {
        EXPECT_EQ(Placeholders(text), Placeholders(english.at(key))) << key;
      }
    }
    for (const auto& entry : english) englishKeys.insert(entry.first);
    EXPECT_EQ(keys, englishKeys);
  }
}

TEST(LanguageFiles, HoldTheKeysTheCodeLooksUp) {
  const auto english = Table("English.json");
  const char* const codeKeys[] = {"READY",
                                  "GO",
                                  "CAR_SELECT_LEVEL",
                                  "GOAL",
                                  "OVERTIME",
                                  "VICTORY",
                                  "DEFEAT",
                                  "TOURNAMENT_ID",
                                  "FREE\nGIFT!",
                                  "Daliy gift is still locked.",
                                  "DIRTY_NAME",
                                  "LOCKED",
                                  "NUM_OWNED",
                                  "DAILY GIFT!",
                                  "CHAMPION",
                                  "COIN_NAME",
                                  "NOT_ENOUGH_TITLE",
                                  "SUCCESS_ADD_ITEM"};
  for (const char* key : codeKeys) EXPECT_TRUE(english.count(key)) << key;
  const std::pair<const char*, std::set<int>> parameters[] = {
      {"CAR_SELECT_LEVEL", {0}}, {"TOURNAMENT_ID", {0}}, {"CHAMPION", {0}}, {"NUM_OWNED", {0, 1}}, {"SUCCESS_ADD_ITEM", {0, 1}}};
  for (const auto& [key, numbers] : parameters) EXPECT_EQ(Placeholders(english.at(key)), numbers) << key;
}

TEST(LanguageFiles, LabelKeysAreUpperCaseSoLabelsFindThem) {
  // Labels look their key up in upper case; the few keys with lower-case letters are code lookups.
  const std::set<std::string> codeOnly = {"Daliy gift is still locked."};
  for (const auto& entry : Table("English.json")) {
    const std::string& key = entry.first;
    if (codeOnly.count(key)) continue;
    EXPECT_TRUE(std::none_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; })) << key;
  }
}

} // namespace
