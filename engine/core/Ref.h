#pragma once

#include "engine/core/Object.h"

#include <cstddef>
#include <type_traits>
#include <unordered_set>

namespace vb {

/// While an entity tree is being copied, every handle copied into the copy is recorded here so the
/// copy's references into the original tree can be pointed at the copy afterwards.
class RefCapture {
public:
  RefCapture();
  ~RefCapture();
  RefCapture(const RefCapture&) = delete;
  RefCapture& operator=(const RefCapture&) = delete;

  /// The capture in progress on this thread, or null.
  static RefCapture* active() { return _active; }
  void Add(ObjectId* id) { _ids.insert(id); }
  void Remove(ObjectId* id) { _ids.erase(id); }
  /// Every handle copied (and still alive) since the capture began.
  const std::unordered_set<ObjectId*>& ids() const { return _ids; }

private:
  static thread_local RefCapture* _active;
  RefCapture* _previous;
  std::unordered_set<ObjectId*> _ids;
};

/// A weak handle to an engine object: reads as empty once the object is destroyed. Keep these across
/// frames, never raw pointers.
template <class T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : _id(object ? object->objectId() : ObjectId{}) {}
  Ref(T& object) : _id(object.objectId()) {}
  template <class U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  Ref(const Ref& other) : _id(other._id) { Capture(); }
  Ref& operator=(const Ref& other) {
    _id = other._id;
    Capture();
    return *this;
  }
  ~Ref() {
    if (RefCapture* capture = RefCapture::active()) capture->Remove(&_id);
  }

  /// The object, or null when it is gone.
  T* get() const { return static_cast<T*>(Object::Resolve(_id)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return _id == other._id || (!get() && !other.get()); }
  bool operator==(const T* object) const { return get() == object; }
  /// The identity this handle names (live or not).
  ObjectId id() const { return _id; }

private:
  void Capture() {
    if (RefCapture* capture = RefCapture::active()) capture->Add(&_id);
  }
  ObjectId _id;
};

} // namespace vb
