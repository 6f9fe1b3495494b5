#include "engine/core/CompositeFormat.h"

#include "engine/core/Log.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <optional>
#include <type_traits>

namespace vb {
namespace {

// Larger indices, widths or precisions are treated as malformed rather than honoured.
constexpr size_t MAX_INDEX = 1000000;
constexpr size_t MAX_ALIGNMENT = 1000000;
constexpr int MAX_PRECISION = 99;

/// A parsed "{index[,alignment][:format]}" item.
struct Item {
  size_t index = 0;
  long alignment = 0; ///< field width; negative pads on the right
  std::string_view format;
};

/// A format letter with its optional digit count (-1 when none was given).
struct FormatCode {
  char letter = 0;
  int precision = -1;
};

/// A decimal number as sign, integer digits and fraction digits, for the fixed-point formats.
struct Decimal {
  bool negative = false;
  std::string whole;
  std::string fraction;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// Reads a run of digits at pos; false when there is none or it exceeds limit.
bool ReadNumber(std::string_view s, size_t& pos, size_t limit, size_t& value) {
  const size_t start = pos;
  value = 0;
  while (pos < s.size() && IsDigit(s[pos])) {
    value = value * 10 + size_t(s[pos] - '0');
    if (value > limit) {
      return false;
    }
    ++pos;
  }
  return pos > start;
}

void SkipSpaces(std::string_view s, size_t& pos) {
  while (pos < s.size() && s[pos] == ' ') {
    ++pos;
  }
}

/// Parses the item whose '{' is at pos; on success end is one past its '}'.
bool ParseItem(std::string_view s, size_t pos, Item& item, size_t& end) {
  size_t i = pos + 1;
  if (!ReadNumber(s, i, MAX_INDEX, item.index)) {
    return false;
  }
  SkipSpaces(s, i);
  if (i < s.size() && s[i] == ',') {
    ++i;
    SkipSpaces(s, i);
    const bool left = i < s.size() && s[i] == '-';
    i += left ? 1 : 0;
    size_t width = 0;
    if (!ReadNumber(s, i, MAX_ALIGNMENT, width)) {
      return false;
    }
    item.alignment = left ? -long(width) : long(width);
    SkipSpaces(s, i);
  }
  if (i < s.size() && s[i] == ':') {
    const size_t close = s.find_first_of("{}", i + 1);
    if (close == std::string_view::npos || s[close] == '{') {
      return false;
    }
    item.format = s.substr(i + 1, close - i - 1);
    i = close;
  }
  if (i >= s.size() || s[i] != '}') {
    return false;
  }
  end = i + 1;
  return true;
}

/// End of the literal text kept for a malformed item at pos: through its '}', or up to the next '{'.
size_t MalformedEnd(std::string_view s, size_t pos) {
  const size_t next = s.find_first_of("{}", pos + 1);
  if (next == std::string_view::npos) {
    return s.size();
  }
  return s[next] == '}' ? next + 1 : next;
}

std::optional<FormatCode> ParseFormatCode(std::string_view format) {
  FormatCode code;
  if (format.empty()) {
    return code;
  }
  code.letter = format[0];
  if (format.size() == 1) {
    return code;
  }
  size_t pos = 1;
  size_t digits = 0;
  if (!ReadNumber(format, pos, MAX_PRECISION, digits) || pos != format.size()) {
    return std::nullopt;
  }
  code.precision = int(digits);
  return code;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

template <typename T>
std::string ToChars(T value, int base = 10) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, base);
  return std::string(buffer, result.ptr);
}

/// Left-pads digits with zeros to at least width characters.
std::string ZeroPad(std::string digits, int width) {
  if (int(digits.size()) < width) {
    digits.insert(0, size_t(width) - digits.size(), '0');
  }
  return digits;
}

/// Number of decimal fraction digits that write v exactly (a binary fraction of k bits needs k digits).
int ExactFractionDigits(double v) {
  if (v == 0.0 || !std::isfinite(v)) {
    return 0;
  }
  int exponent = 0;
  const double mantissa = std::frexp(std::fabs(v), &exponent);
  const auto bits = static_cast<uint64_t>(std::ldexp(mantissa, 53));
  const int fractionBits = 53 - exponent - std::countr_zero(bits);
  return fractionBits > 0 ? fractionBits : 0;
}

/// The exact decimal expansion of a finite double.
Decimal ExactDecimal(double v) {
  const int digits = ExactFractionDigits(v);
  std::string text(size_t(digits) + 320, '\0');
  const auto result = std::to_chars(text.data(), text.data() + text.size(), std::fabs(v), std::chars_format::fixed, digits);
  text.resize(size_t(result.ptr - text.data()));
  const size_t point = text.find('.');
  Decimal d;
  d.negative = std::signbit(v);
  d.whole = text.substr(0, point);
  d.fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
  return d;
}

template <typename T>
Decimal IntegerDecimal(T value) {
  Decimal d;
  d.negative = value < 0;
  using U = std::make_unsigned_t<T>;
  // Negate in the unsigned type so the most negative value has a magnitude too.
  d.whole = ToChars(d.negative ? U(U(0) - U(value)) : U(value));
  return d;
}

/// Moves the decimal point right by places (for percentages).
void ShiftLeft(Decimal& d, size_t places) {
  d.fraction.append(places > d.fraction.size() ? places - d.fraction.size() : 0, '0');
  d.whole += d.fraction.substr(0, places);
  d.fraction.erase(0, places);
}

/// Rounds to the given number of fraction digits, halves away from zero, as the exact digits are known.
void RoundTo(Decimal& d, size_t decimals) {
  const bool up = d.fraction.size() > decimals && d.fraction[decimals] >= '5';
  d.fraction.resize(decimals, '0');
  if (up) {
    std::string all = d.whole + d.fraction;
    size_t i = all.size();
    while (i > 0 && all[i - 1] == '9') {
      all[--i] = '0';
    }
    if (i == 0) {
      all.insert(0, 1, '1');
    } else {
      ++all[i - 1];
    }
    d.whole = all.substr(0, all.size() - decimals);
    d.fraction = all.substr(all.size() - decimals);
  }
  const size_t firstNonZero = d.whole.find_first_not_of('0');
  d.whole.erase(0, firstNonZero == std::string::npos ? d.whole.size() - 1 : firstNonZero);
  if (d.whole.empty()) {
    d.whole = "0";
  }
  // A value that shows as zero carries no sign.
  if (d.whole == "0" && d.fraction.find_first_not_of('0') == std::string::npos) {
    d.negative = false;
  }
}

std::string GroupThousands(const std::string& whole) {
  std::string out;
  for (size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) {
      out += ',';
    }
    out += whole[i];
  }
  return out;
}

/// Writes a decimal in the fixed (F), grouped (N) or percent (P) style.
std::string FixedPoint(Decimal d, const FormatCode& code) {
  const char letter = Upper(code.letter);
  if (letter == 'P') {
    ShiftLeft(d, 2);
  }
  const size_t decimals = size_t(code.precision < 0 ? 2 : code.precision);
  RoundTo(d, decimals);
  std::string out = d.negative ? "-" : "";
  out += letter == 'N' ? GroupThousands(d.whole) : d.whole;
  if (decimals > 0) {
    out += '.';
    out += d.fraction;
  }
  if (letter == 'P') {
    out += '%';
  }
  return out;
}

bool IsFixedPointLetter(char letter) {
  const char upper = Upper(letter);
  return upper == 'F' || upper == 'N' || upper == 'P';
}

template <typename T>
std::optional<std::string> FormatInteger(T value, const FormatCode& code) {
  const char upper = Upper(code.letter);
  if (code.letter == 0) {
    return ToChars(value);
  }
  if (upper == 'D') {
    const Decimal d = IntegerDecimal(value);
    return (d.negative ? "-" : "") + ZeroPad(d.whole, code.precision);
  }
  if (upper == 'X') {
    // Hex shows the bits of the value's own width, so -1 as a 32-bit int is FFFFFFFF.
    std::string digits = ZeroPad(ToChars(std::make_unsigned_t<T>(value), 16), code.precision);
    if (code.letter == 'X') {
      for (char& c : digits) {
        c = Upper(c);
      }
    }
    return digits;
  }
  if (IsFixedPointLetter(code.letter)) {
    return FixedPoint(IntegerDecimal(value), code);
  }
  return std::nullopt;
}

/// Shortest text that reads back as the same value: fixed for exponents -5 < e < precision, else d.dddE+XX.
template <typename T>
std::string Shortest(T value) {
  constexpr int PRECISION = std::is_same_v<T, float> ? 7 : 15;
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(value), std::chars_format::scientific);
  const std::string_view text(buffer, size_t(result.ptr - buffer));
  const size_t e = text.find('e');
  std::string digits(text.substr(0, e));
  if (digits.size() > 1) {
    digits.erase(1, 1); // the '.'
  }
  int exponent = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  std::string out = value < 0 ? "-" : "";
  if (exponent >= PRECISION || exponent <= -5) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) {
      out += '.' + digits.substr(1);
    }
    out += exponent < 0 ? "E-" : "E+";
    return out + ZeroPad(ToChars(exponent < 0 ? -exponent : exponent), 2);
  }
  if (exponent < 0) {
    return out + "0." + std::string(size_t(-exponent - 1), '0') + digits;
  }
  const size_t wholeDigits = size_t(exponent) + 1;
  digits.append(wholeDigits > digits.size() ? wholeDigits - digits.size() : 0, '0');
  out += digits.substr(0, wholeDigits);
  if (digits.size() > wholeDigits) {
    out += '.' + digits.substr(wholeDigits);
  }
  return out;
}

template <typename T>
std::optional<std::string> FormatFloating(T value, const FormatCode& code) {
  if (std::isnan(value)) {
    return std::string("NaN");
  }
  if (std::isinf(value)) {
    return std::string(value < 0 ? "-Infinity" : "Infinity");
  }
  if (code.letter == 0) {
    return Shortest(value);
  }
  if (IsFixedPointLetter(code.letter)) {
    return FixedPoint(ExactDecimal(double(value)), code);
  }
  return std::nullopt;
}

/// The text of one argument under a format, or nothing when the format does not apply to it.
std::optional<std::string> FormatValue(const FormatArg& arg, std::string_view format) {
  return std::visit(
      [format](const auto& value) -> std::optional<std::string> {
        using T = std::decay_t<decltype(value)>;
        // Text and booleans take no format, so any format string is ignored for them.
        if constexpr (std::is_same_v<T, std::string_view>) {
          return std::string(value);
        } else if constexpr (std::is_same_v<T, bool>) {
          return std::string(value ? "True" : "False");
        } else {
          const std::optional<FormatCode> code = ParseFormatCode(format);
          if (!code) {
            return std::nullopt;
          }
          if constexpr (std::is_floating_point_v<T>) {
            return FormatFloating(value, *code);
          } else {
            return FormatInteger(value, *code);
          }
        }
      },
      arg.value);
}

/// Characters of UTF-8 text (continuation bytes do not count).
size_t CodePoints(std::string_view text) {
  size_t count = 0;
  for (char c : text) {
    count += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u ? 1 : 0;
  }
  return count;
}

void AppendAligned(std::string& out, const std::string& text, long alignment) {
  const size_t width = size_t(alignment < 0 ? -alignment : alignment);
  const size_t length = CodePoints(text);
  const size_t padding = width > length ? width - length : 0;
  if (alignment > 0) {
    out.append(padding, ' ');
  }
  out += text;
  if (alignment < 0) {
    out.append(padding, ' ');
  }
}

} // namespace

std::string FormatArgs(std::string_view templ, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(templ.size() + 16 * args.size());
  bool kept = false;
  size_t i = 0;
  while (i < templ.size()) {
    const char c = templ[i];
    const bool doubled = i + 1 < templ.size() && templ[i + 1] == c;
    if ((c == '{' || c == '}') && doubled) {
      out += c;
      i += 2;
      continue;
    }
    if (c != '{') {
      // Plain text up to the next brace; a lone '}' is kept as it is.
      const size_t next = templ.find_first_of("{}", i + 1);
      const size_t stop = next == std::string_view::npos ? templ.size() : next;
      kept = kept || c == '}';
      out.append(templ.substr(i, stop - i));
      i = stop;
      continue;
    }
    Item item;
    size_t end = 0;
    if (!ParseItem(templ, i, item, end)) {
      end = MalformedEnd(templ, i);
    } else if (item.index < args.size()) {
      if (const std::optional<std::string> text = FormatValue(args[item.index], item.format)) {
        AppendAligned(out, *text, item.alignment);
        i = end;
        continue;
      }
    }
    kept = true;
    out.append(templ.substr(i, end - i));
    i = end;
  }
  if (kept) {
    Log::Warning("Format", "kept malformed or unmatched items as text in \"" + std::string(templ) + "\"");
  }
  return out;
}

} // namespace vb
