#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace vb {
namespace {

// Four fifths along each side is two thirds of the pixels: Medium's frames at two rasteriser threads fall
// by about a quarter, and the filtered scale-up still leaves edges their in-between colours.
constexpr float MEDIUM_SCENE_SCALE = 0.8f;

} // namespace

QualitySettings QualitySettings::For(RenderQuality quality) {
  switch (quality) {
  case RenderQuality::Low:
    return {.smoothEdges = false, .shadowMapSize = 0, .softShadows = false};
  case RenderQuality::Medium:
    return {.smoothEdges = true, .sceneScale = MEDIUM_SCENE_SCALE, .shadowMapSize = 512, .softShadows = false};
  case RenderQuality::High:
    return {.smoothEdges = true, .shadowMapSize = 1024, .softShadows = true};
  }
  return {};
}

std::string_view QualityName(RenderQuality quality) {
  switch (quality) {
  case RenderQuality::Low:
    return "low";
  case RenderQuality::Medium:
    return "medium";
  case RenderQuality::High:
    return "high";
  }
  return "low";
}

std::optional<RenderQuality> QualityFromName(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (RenderQuality quality : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High})
    if (lower == QualityName(quality)) return quality;
  return std::nullopt;
}

} // namespace vb
