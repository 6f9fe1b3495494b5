#pragma once

#include <cstdint>

namespace vb {

/// Identity of a live engine object: a slot in the object table and the generation of its occupant.
struct ObjectId {
  uint32_t slot = 0;
  uint32_t generation = 0; ///< 0 never names a live object
  bool operator==(const ObjectId&) const = default;
};

/// Base of entities and components: gives each object an identity that handles resolve through.
/// A copy is a new object with an identity of its own.
class Object {
public:
  Object();
  Object(const Object&);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  /// This object's identity; valid for its whole life, never reused after it.
  ObjectId objectId() const { return _id; }
  /// True once destruction was requested; the object still exists until the end of the frame.
  bool isDestroying() const { return _destroying; }

  /// The live object with this identity, or null when it is gone.
  static Object* Resolve(ObjectId id);

private:
  friend class World;
  ObjectId _id;
  bool _destroying = false;
};

} // namespace vb
