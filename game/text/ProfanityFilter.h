#pragma once

#include "engine/core/Component.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Refuses player names that contain a word of the data folder's "badWords.txt", read once before the
/// filter's first frame. Main thread only.
class ProfanityFilter : public vb::Component {
public:
  /// Name of the word list in the read-only data folder.
  static constexpr const char* BAD_WORDS_FILE = "badWords.txt";

  /// The first listed word, in file order, found in the name lowered and without blanks, or in its
  /// letters-only form (Turkish ı and i count as one letter); none when no listed word occurs.
  std::optional<std::string> containBadWord(std::string_view name) const;
  /// The name reduced to its letters (any alphabet), each lowered.
  static std::string normalizeName(std::string_view nm);
  /// The word file's lines in order, empty ones included; a missing or unreadable file logs a line and
  /// gives no words.
  static std::vector<std::string> LoadBadWordsFromFile();

  /// The words in use: empty before the first frame or without a readable list.
  const std::vector<std::string>& badWords() const { return _badWords; }

protected:
  void Start() override;

private:
  std::vector<std::string> _badWords;
};
