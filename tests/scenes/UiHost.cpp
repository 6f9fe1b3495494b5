#include "tests/scenes/UiHost.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

namespace vb {

UiHost::UiHost() : _system(std::make_unique<UiSystem>()) {}

UiHost::UiHost(const UiHost& other) : Component(other), _system(std::make_unique<UiSystem>()) {}

UiHost::~UiHost() = default;

void UiHost::OnEnable() { World::Current().AddSystem(*_system); }

void UiHost::LateUpdate() {
  RenderSystem* render = RenderSystem::active();
  _system->SetOverlay(render ? &render->overlay() : nullptr);
}

void UiHost::OnDisable() { World::Current().RemoveSystem(*_system); }

} // namespace vb
