#include "app/Platform.h"

#include "app/CommandLine.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace vb {

Platform::Platform(World& world, const CommandLine& options, RenderSystem& render, bool hasWindow, const std::atomic<bool>& stop)
    : _world(world),
      _input(hasWindow ? InputSystem::Source::Devices : InputSystem::Source::None),
      _ui(hasWindow ? &render.overlay() : nullptr),
      _previousSettings(RemoteSettings::Install(&_remoteSettings)) {
  // Finished downloads and input first, so the whole frame sees them; the interface lays out after
  // the frame's updates, before the renderer draws its overlay.
  _world.AddSystem(_web);
  _world.AddSystem(_input);
  _world.AddSystem(_physics);
  _world.AddSystem(_ui);
  // A counted headless run and a simulation reproduce frame by frame, whatever the machine's speed.
  _web.SetLockstep(options.headless && (options.frames >= 0 || options.simulate > 0));
  _web.SetStopFlag(&stop);
  if (!options.inputScript.empty()) _input.PlayScriptFile(options.inputScript);
  _remoteSettings.Fetch(options.remoteSettings);
}

Platform::~Platform() {
  RemoteSettings::Install(_previousSettings);
  for (EngineSystem* system : {static_cast<EngineSystem*>(&_ui), static_cast<EngineSystem*>(&_physics),
                               static_cast<EngineSystem*>(&_input), static_cast<EngineSystem*>(&_web)})
    _world.RemoveSystem(*system);
}

} // namespace vb
