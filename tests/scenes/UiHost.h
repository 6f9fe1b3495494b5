#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace vb {

class UiSystem;

/// Runs the interface for a scene that has no game around it: registers a UiSystem with the world while it is
/// enabled and points it at the active renderer's overlay every frame (no renderer: nothing is drawn).
class UiHost : public Component {
public:
  /// Makes its interface system (drawing nowhere until a renderer is active).
  UiHost();
  /// A copy runs an interface system of its own.
  UiHost(const UiHost& other);
  ~UiHost() override;

protected:
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;

private:
  std::unique_ptr<UiSystem> _system;
};

} // namespace vb
