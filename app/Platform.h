#pragma once

#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/RemoteSettings.h"
#include "engine/services/WebRequestSystem.h"
#include "engine/ui/UiSystem.h"

#include <atomic>

namespace vb {

struct CommandLine;
class RenderSystem;
class World;

/// The platform systems that live inside one world run: web requests, input, physics, the interface
/// and the remote settings. Made right after the world and gone before it, so nothing they hand out
/// outlives the scene that asked. Registered in the order their phases need them.
class Platform {
public:
  /// `stop` is the app's quit flag (raised by SIGINT or SIGTERM); it ends a web wait at once.
  Platform(World& world, const CommandLine& options, RenderSystem& render, bool hasWindow, const std::atomic<bool>& stop);
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

private:
  World& _world;
  WebRequestSystem _web;
  InputSystem _input;
  PhysicsWorld _physics;
  UiSystem _ui;
  RemoteSettings _remoteSettings;
  RemoteSettings* _previousSettings = nullptr;
};

} // namespace vb
