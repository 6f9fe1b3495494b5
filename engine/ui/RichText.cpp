#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace vb {
namespace {

constexpr std::string_view NOPARSE_CLOSE = "</noparse>";

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

/// Position of the lower-case `needle` in `text` from `from`, ignoring case; npos when absent. Reads
/// no further than the match, so parsing stays linear however many noparse tags there are.
size_t FindNoCase(std::string_view text, std::string_view needle, size_t from) {
  const auto equal = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; };
  const auto found =
      std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), needle.begin(), needle.end(), equal);
  return found == text.end() ? std::string_view::npos : static_cast<size_t>(found - text.begin());
}

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

/// A positive size: "N" in canvas units or "N%" of the base size.
std::optional<float> ParseSize(std::string_view value, float baseSize) {
  value = Unquote(value);
  const bool percent = !value.empty() && value.back() == '%';
  if (percent) value.remove_suffix(1);
  float number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(number) || number <= 0) return std::nullopt;
  return percent ? baseSize * number / 100.0f : number;
}

/// The parser's state: the style stacks and the runs made so far.
class Parser {
public:
  Parser(std::string_view text, float baseSize) : _text(text), _baseSize(baseSize) {}

  std::vector<TextRun> Run() {
    for (size_t i = 0; i < _text.size();) {
      // A tag holds no '<', so nothing is searched past the next one: every character is read a bounded
      // number of times and a long text parses in linear time.
      const size_t nextOpen = std::min(_text.find('<', i + 1), _text.size());
      if (_text[i] != '<') {
        Append(_text.substr(i, nextOpen - i));
        i = nextOpen;
        continue;
      }
      const size_t close = _text.substr(0, nextOpen).find('>', i + 1);
      if (close != std::string_view::npos) {
        const std::string_view tag = _text.substr(i + 1, close - i - 1);
        if (Lower(tag) == "noparse") {
          i = AppendUnparsed(close + 1);
          continue;
        }
        if (ApplyTag(tag)) {
          i = close + 1;
          continue;
        }
      }
      Append(_text.substr(i, 1));
      ++i;
    }
    return std::move(_runs);
  }

private:
  /// Appends everything up to the matching `</noparse>` (or the end) as written; returns where parsing resumes.
  size_t AppendUnparsed(size_t from) {
    const size_t end = FindNoCase(_text, NOPARSE_CLOSE, from);
    if (end == std::string_view::npos) {
      Append(_text.substr(from));
      return _text.size();
    }
    Append(_text.substr(from, end - from));
    return end + NOPARSE_CLOSE.size();
  }

  /// Applies a known tag; false when the tag is not one (it is then shown as written).
  bool ApplyTag(std::string_view tag) {
    const size_t equals = tag.find('=');
    const std::string name = Lower(tag.substr(0, equals));
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : tag.substr(equals + 1);
    const bool hasValue = equals != std::string_view::npos;
    if (name == "br" && !hasValue) {
      Append("\n");
      return true;
    }
    if ((name == "/size" || name == "/color" || name == "/noparse") && !hasValue) {
      if (name == "/size" && !_sizes.empty()) _sizes.pop_back();
      if (name == "/color" && !_colors.empty()) _colors.pop_back();
      return true;
    }
    if (name == "size" && hasValue) {
      const std::optional<float> size = ParseSize(value, _baseSize);
      if (size) _sizes.push_back(*size);
      return size.has_value();
    }
    Color color;
    if (name == "color" && hasValue && Color::TryParseHtml(Unquote(value), color)) {
      _colors.push_back(color);
      return true;
    }
    return false;
  }

  void Append(std::string_view text) {
    if (text.empty()) return;
    const float size = _sizes.empty() ? _baseSize : _sizes.back();
    const std::optional<Color> color = _colors.empty() ? std::nullopt : std::optional<Color>(_colors.back());
    if (_runs.empty() || _runs.back().size != size || _runs.back().color != color) _runs.push_back({"", size, color});
    _runs.back().text += text;
  }

  std::string_view _text;
  float _baseSize;
  std::vector<float> _sizes;
  std::vector<Color> _colors;
  std::vector<TextRun> _runs;
};

} // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, float baseSize) { return Parser(text, baseSize).Run(); }

std::vector<TextRun> RichText::Literal(std::string_view text, float baseSize) {
  if (text.empty()) return {};
  return {TextRun{std::string(text), baseSize, std::nullopt}};
}

std::string RichText::Escape(std::string_view literal) {
  // Each '<' alone inside noparse: nothing in the literal can then close the noparse or open a tag.
  std::string escaped;
  escaped.reserve(literal.size());
  for (char c : literal) {
    if (c == '<')
      escaped += "<noparse><</noparse>";
    else
      escaped += c;
  }
  return escaped;
}

} // namespace vb
