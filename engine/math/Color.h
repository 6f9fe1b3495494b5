#pragma once

#include <iosfwd>
#include <string_view>

namespace vb {

/// A linear RGBA colour with components in 0..1.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  /// Transparent black.
  constexpr Color() = default;
  /// The colour (r, g, b, a), opaque unless a is given.
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; } ///< (1, 1, 1, 1)
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; } ///< (0, 0, 0, 1)
  static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }   ///< (1, 0, 0, 1)
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; } ///< (0, 1, 0, 1)
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }  ///< (0, 0, 1, 1)
  /// A warm yellow, (1, 0.92, 0.016).
  static constexpr Color yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
  static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }    ///< (0, 1, 1, 1)
  static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; } ///< (1, 0, 1, 1)
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }    ///< (0.5, 0.5, 0.5, 1)
  static constexpr Color grey() { return gray(); }                      ///< gray()
  /// Fully transparent black.
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  /// Component-wise sum and difference.
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  /// Component-wise product (tinting).
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  /// All four components scaled.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
  /// Approximate equality: the squared distance of the four components is below 1e-10.
  bool operator==(const Color& o) const;
  bool operator!=(const Color& o) const { return !(*this == o); }

  /// a + (b - a) * t per component with t clamped to [0, 1].
  static Color Lerp(const Color& from, const Color& to, float t);
  /// Opaque colour from hue, saturation and value, each in 0..1 (hue wraps).
  static Color HSVToRGB(float h, float s, float v);
  /// Hue, saturation and value (each in 0..1) of a colour; alpha is ignored.
  static void RGBToHSV(const Color& color, float& h, float& s, float& v);
  /// Parses "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name (case-insensitive); leaves color
  /// untouched and returns false for anything else.
  static bool TryParseHtml(std::string_view text, Color& color);
};

/// Scalar times colour.
constexpr Color operator*(float s, const Color& c) { return c * s; }
/// Writes "RGBA(r, g, b, a)".
std::ostream& operator<<(std::ostream& out, const Color& c);

} // namespace vb
