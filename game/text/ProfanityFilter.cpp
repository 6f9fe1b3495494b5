#include "game/text/ProfanityFilter.h"

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/services/FileLocations.h"
#include "game/text/UnicodeText.h"

namespace {

constexpr const char* TAG = "ProfanityFilter";
// The list holds a few thousand words; this is far above it.
constexpr size_t MAX_WORD_LIST_BYTES = 4u << 20;

// Splits at "\n", "\r" or "\r\n"; a final line ending does not start another line.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const size_t end = text.find_first_of("\r\n");
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    const size_t endingLength = text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    text.remove_prefix(end + endingLength);
  }
  return lines;
}

std::string WithoutBlanks(std::string text) {
  std::erase(text, ' ');
  return text;
}

// Turkish dotless ı and dotted i count as one letter, so a listed word is caught whether the name was
// typed in capitals (I lowers to i everywhere) or in small letters.
std::string FoldDotlessI(std::string text) {
  constexpr std::string_view DOTLESS_I = "\u0131";
  for (size_t at = text.find(DOTLESS_I); at != std::string::npos; at = text.find(DOTLESS_I, at + 1))
    text.replace(at, DOTLESS_I.size(), "i");
  return text;
}

} // namespace

std::optional<std::string> ProfanityFilter::containBadWord(std::string_view name) const {
  const std::string compact = FoldDotlessI(WithoutBlanks(UnicodeText::ToLower(name)));
  const std::string lettersOnly = normalizeName(compact);
  for (const std::string& word : _badWords) {
    if (word.empty()) continue;
    const std::string folded = FoldDotlessI(word);
    if (compact.find(folded) != std::string::npos || lettersOnly.find(folded) != std::string::npos) return word;
  }
  return std::nullopt;
}

std::string ProfanityFilter::normalizeName(std::string_view nm) { return UnicodeText::LowerLettersOnly(nm); }

std::vector<std::string> ProfanityFilter::LoadBadWordsFromFile() {
  const std::string path = vb::FileLocations::Join(vb::FileLocations::dataDir(), BAD_WORDS_FILE);
  std::string problem;
  const std::optional<std::string> text = vb::RegularFile::Read(path, MAX_WORD_LIST_BYTES, problem);
  if (!text) {
    vb::Log::Error(TAG, "cannot read the word list (" + problem + "); names are not filtered");
    return {};
  }
  return SplitLines(*text);
}

void ProfanityFilter::Start() {
  _badWords = LoadBadWordsFromFile();
  vb::Log::Info(TAG, "ProfanityFilter - Length = " + std::to_string(_badWords.size()));
}
