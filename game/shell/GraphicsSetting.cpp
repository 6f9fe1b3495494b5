#include "game/shell/GraphicsSetting.h"

#include "engine/core/Log.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Prefs.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace Tovi {
namespace {

constexpr int CHOICES = 4;

vb::RenderQuality Level(GraphicsChoice choice) { return static_cast<vb::RenderQuality>(static_cast<int>(choice) - 1); }

} // namespace

GraphicsChoice GraphicsSetting::Stored() {
  const int stored = vb::Prefs::GetInt(KEY, 0);
  if (stored >= 0 && stored < CHOICES) return static_cast<GraphicsChoice>(stored);
  vb::Log::Warning("Graphics", "unknown stored graphics choice " + std::to_string(stored) + "; choosing automatically");
  return GraphicsChoice::Auto;
}

void GraphicsSetting::Choose(GraphicsChoice choice) {
  vb::Prefs::SetInt(KEY, static_cast<int>(choice));
  vb::Prefs::Save();
  Apply(choice);
}

void GraphicsSetting::Apply(GraphicsChoice choice) {
  vb::RenderSystem* render = vb::RenderSystem::active();
  if (!render) return;
  if (choice == GraphicsChoice::Auto)
    render->ChooseQualityAutomatically();
  else
    render->SetQuality(Level(choice));
}

GraphicsChoice GraphicsSetting::Next(GraphicsChoice choice) {
  return static_cast<GraphicsChoice>((static_cast<int>(choice) + 1) % CHOICES);
}

const char* GraphicsSetting::TextKey(GraphicsChoice choice) {
  switch (choice) {
  case GraphicsChoice::Auto:
    return "GRAPHICS_AUTO";
  case GraphicsChoice::Low:
    return "GRAPHICS_LOW";
  case GraphicsChoice::Medium:
    return "GRAPHICS_MEDIUM";
  case GraphicsChoice::High:
    return "GRAPHICS_HIGH";
  }
  return "GRAPHICS_AUTO";
}

std::optional<GraphicsChoice> GraphicsSetting::FromName(std::string_view name) {
  if (const std::optional<vb::RenderQuality> level = vb::QualityFromName(name))
    return static_cast<GraphicsChoice>(static_cast<int>(*level) + 1);
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "auto") return GraphicsChoice::Auto;
  return std::nullopt;
}

} // namespace Tovi
