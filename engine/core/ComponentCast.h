#pragma once

#include "engine/core/Component.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vb {

/// A component class that exists only to be seen declares `static constexpr bool PRESENTATION = true;` (its
/// subclasses inherit it): a world without a view never calls its frame callbacks.
template <class T>
concept PresentationClass = T::PRESENTATION;

/// Numbers the component classes as they are first added to an entity, so a lookup by type can key on the
/// object's own class without asking the run-time type system.
class ComponentType {
public:
  /// The number of class T (the same for every object of exactly that class).
  template <class T>
  static uint32_t Of() {
    static const uint32_t id = Number<T>();
    return id;
  }

  /// The frame callbacks, as bits.
  enum Callback : uint8_t { FIXED_UPDATE = 1, UPDATE = 2, LATE_UPDATE = 4 };
  /// Notes that class `type` leaves `callback` to the base's empty one (it ran), so the world stops calling it.
  static void MarkIdle(uint32_t type, Callback callback);
  /// True once class `type` was seen to leave `callback` empty (never for type 0).
  static bool IsIdle(uint32_t type, Callback callback) { return type < _flags.size() && (_flags[type] & callback) != 0; }
  /// True for a class that declared itself presentation (never for type 0).
  static bool IsPresentation(uint32_t type) { return type < _flags.size() && (_flags[type] & PRESENTATION_BIT) != 0; }

private:
  static constexpr uint8_t PRESENTATION_BIT = 8;
  template <class T>
  static uint32_t Number() {
    const uint32_t id = Next();
    if constexpr (PresentationClass<T>) Mark(id, PRESENTATION_BIT);
    return id;
  }
  static uint32_t Next();
  static void Mark(uint32_t type, uint8_t bits);
  /// Per class number: the Callback bits known to be empty, and PRESENTATION_BIT. Main thread only, like the
  /// components.
  static inline std::vector<uint8_t> _flags;
};

/// Per target class T: for each component class number, the byte offset from the Component part to the T part,
/// or one of the marks below. Filled by ComponentCast as pairs of classes are met.
template <class T>
struct ComponentCastTable {
  static constexpr int32_t UNKNOWN = INT32_MIN, NO_MATCH = INT32_MIN + 1;
  static inline std::vector<int32_t> offsets;

  /// Works out (with dynamic_cast) and remembers the answer for `component`'s class.
  [[gnu::noinline]] static T* Learn(Component* component) {
    const uint32_t type = component->typeId();
    if (type == 0) return dynamic_cast<T*>(component);
    if (type >= offsets.size()) offsets.resize(type + 1, UNKNOWN);
    T* match = dynamic_cast<T*>(component);
    offsets[type] =
        match ? static_cast<int32_t>(reinterpret_cast<const char*>(match) - reinterpret_cast<const char*>(component)) : NO_MATCH;
    return match;
  }
};

/// `component` as a T (a base, the class itself, or another base of it), or null. dynamic_cast runs once per
/// pair of classes; every later lookup reads the remembered answer, so lookups by type cost no string compare.
/// Main thread only, like every use of components.
template <class T>
inline T* ComponentCast(Component* component) {
  using Table = ComponentCastTable<T>;
  if (!component) return nullptr;
  const uint32_t type = component->typeId();
  if (type < Table::offsets.size()) {
    const int32_t offset = Table::offsets[type];
    if (offset == Table::NO_MATCH) return nullptr;
    if (offset != Table::UNKNOWN) return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
  }
  return Table::Learn(component);
}

/// ComponentCast for a read-only component.
template <class T>
const T* ComponentCast(const Component* component) {
  return ComponentCast<T>(const_cast<Component*>(component));
}

} // namespace vb
