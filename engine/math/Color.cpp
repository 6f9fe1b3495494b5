#include "engine/math/Color.h"

#include "engine/math/Mathf.h"

#include <array>
#include <cstdint>
#include <ostream>

namespace vb {
namespace {

struct NamedColor {
  std::string_view name;
  uint32_t rgba;
};

// The names rich text accepts in <color=...>.
constexpr std::array<NamedColor, 23> NAMED_COLORS = {{
    {"red", 0xff0000ff},    {"cyan", 0x00ffffff},   {"blue", 0x0000ffff},   {"darkblue", 0x0000a0ff}, {"lightblue", 0xadd8e6ff},
    {"purple", 0x800080ff}, {"yellow", 0xffff00ff}, {"lime", 0x00ff00ff},   {"fuchsia", 0xff00ffff},  {"magenta", 0xff00ffff},
    {"white", 0xffffffff},  {"silver", 0xc0c0c0ff}, {"grey", 0x808080ff},   {"gray", 0x808080ff},     {"black", 0x000000ffu},
    {"orange", 0xffa500ff}, {"brown", 0xa52a2aff},  {"maroon", 0x800000ff}, {"green", 0x008000ff},    {"olive", 0x808000ff},
    {"navy", 0x000080ff},   {"teal", 0x008080ff},   {"aqua", 0x00ffffff},
}};

Color FromRgba(uint32_t rgba) {
  const auto channel = [rgba](int shift) { return float((rgba >> shift) & 0xffu) / 255.0f; };
  return {channel(24), channel(16), channel(8), channel(0)};
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

/// Parses the digits after '#' into 0xRRGGBBAA; short forms repeat each digit and a missing alpha is opaque.
bool ParseHex(std::string_view digits, uint32_t& rgba) {
  const size_t n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) {
    return false;
  }
  const bool shortForm = n <= 4;
  uint32_t value = 0;
  for (char c : digits) {
    const int d = HexDigit(c);
    if (d < 0) {
      return false;
    }
    value = shortForm ? (value << 8) | uint32_t(d * 17) : (value << 4) | uint32_t(d);
  }
  const bool hasAlpha = n == 4 || n == 8;
  rgba = hasAlpha ? value : (value << 8) | 0xffu;
  return true;
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) {
      return false;
    }
  }
  return true;
}

} // namespace

bool Color::operator==(const Color& o) const {
  const float dr = r - o.r, dg = g - o.g, db = b - o.b, da = a - o.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

Color Color::Lerp(const Color& from, const Color& to, float t) {
  t = Mathf::Clamp01(t);
  return from + (to - from) * t;
}

Color Color::HSVToRGB(float h, float s, float v) {
  const float sector = Mathf::Repeat(h, 1.0f) * 6.0f;
  const int i = Mathf::Min(int(sector), 5);
  const float f = sector - float(i);
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (i) {
  case 0:
    return {v, t, p};
  case 1:
    return {q, v, p};
  case 2:
    return {p, v, t};
  case 3:
    return {p, q, v};
  case 4:
    return {t, p, v};
  default:
    return {v, p, q};
  }
}

void Color::RGBToHSV(const Color& color, float& h, float& s, float& v) {
  const float maxC = Mathf::Max(color.r, Mathf::Max(color.g, color.b));
  const float minC = Mathf::Min(color.r, Mathf::Min(color.g, color.b));
  const float delta = maxC - minC;
  v = maxC;
  s = maxC > 0.0f ? delta / maxC : 0.0f;
  if (delta <= 0.0f) {
    h = 0.0f;
    return;
  }
  float sixths = 0.0f;
  if (maxC == color.r) {
    sixths = (color.g - color.b) / delta;
  } else if (maxC == color.g) {
    sixths = 2.0f + (color.b - color.r) / delta;
  } else {
    sixths = 4.0f + (color.r - color.g) / delta;
  }
  h = Mathf::Repeat(sixths / 6.0f, 1.0f);
}

bool Color::TryParseHtml(std::string_view text, Color& color) {
  uint32_t rgba = 0;
  if (!text.empty() && text.front() == '#') {
    if (!ParseHex(text.substr(1), rgba)) {
      return false;
    }
    color = FromRgba(rgba);
    return true;
  }
  for (const NamedColor& named : NAMED_COLORS) {
    if (SameLetters(named.name, text)) {
      color = FromRgba(named.rgba);
      return true;
    }
  }
  return false;
}

std::ostream& operator<<(std::ostream& out, const Color& c) {
  return out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

} // namespace vb
