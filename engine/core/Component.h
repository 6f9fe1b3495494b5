#pragma once

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vb {

class Entity;
class Transform;

/// Base of everything that lives on an entity. Lifecycle, driven by the world:
/// Awake (once, when first in an active hierarchy) → OnEnable → Start (before its first frame) →
/// FixedUpdate per physics step, Update per frame, LateUpdate after all updates → OnDisable → OnDestroy.
/// A copy (used when an entity tree is copied) keeps the settings and gets a fresh lifecycle.
class Component : public Object {
public:
  Component() = default;
  Component(const Component& other);
  ~Component() override;

  /// The entity carrying this component; valid for the component's whole life.
  Entity& entity() const { return *_entity; }
  /// Shorthand for entity().transform().
  Transform& transform() const;
  /// The carrying entity's name.
  const std::string& name() const;

  bool enabled() const { return _enabled; }
  /// Enables or disables the callbacks; sequences keep running either way.
  void SetEnabled(bool enabled);
  /// Enabled, and its entity active in the hierarchy.
  bool isActiveAndEnabled() const;

  /// Starts a sequence owned by this component: it runs at once to its first wait, and ends when it
  /// returns, is stopped, or this component's entity is deactivated or destroyed.
  SequenceHandle StartSequence(Sequence sequence);
  /// Ends one sequence (harmless for an ended one).
  void StopSequence(SequenceHandle handle);
  /// Ends every sequence this component started.
  void StopAllSequences();
  /// Calls `action` after `seconds` of game time, unless this component's sequences are stopped first.
  SequenceHandle CallLater(double seconds, std::function<void()> action);

  /// The first component of type T on the same entity, or null. The pointer is valid this frame only
  /// (destruction completes at the end of the frame); keep a Ref<T> across frames.
  template <class T>
  T* GetComponent() const;
  /// The number of this object's class (see ComponentType); 0 when it was made outside AddComponent.
  uint32_t typeId() const { return _typeId; }
  /// False for the transform, which gets no frame callbacks.
  bool updates() const { return _updates; }

protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The empty frame callbacks tell the world that this class needs no call (see ComponentType::MarkIdle).
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

private:
  friend class Entity;
  friend class World;
  using Copier = std::unique_ptr<Component> (*)(const Component&);

  Entity* _entity = nullptr;
  Copier _copier = nullptr;
  size_t _worldIndex = 0;
  uint32_t _typeId = 0;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _updates = true; ///< false for the transform, which gets no frame callbacks
};

} // namespace vb
