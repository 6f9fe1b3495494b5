#include "engine/core/Object.h"

#include <vector>

namespace vb {
namespace {

// Slot 0 is never handed out so that a zeroed id reads as empty.
struct ObjectTable {
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots{Slot{}};
  std::vector<uint32_t> freeSlots;

  ObjectId Add(Object* object) {
    uint32_t index;
    if (freeSlots.empty()) {
      index = static_cast<uint32_t>(slots.size());
      slots.push_back({});
    } else {
      index = freeSlots.back();
      freeSlots.pop_back();
    }
    slots[index].object = object;
    return {index, slots[index].generation};
  }

  void Remove(ObjectId id) {
    Slot& slot = slots[id.slot];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots.push_back(id.slot);
  }
};

ObjectTable& Table() {
  static ObjectTable table;
  return table;
}

} // namespace

Object::Object() : _id(Table().Add(this)) {}

Object::Object(const Object&) : Object() {}

Object::~Object() { Table().Remove(_id); }

Object* Object::Resolve(ObjectId id) {
  const ObjectTable& table = Table();
  if (id.slot == 0 || id.slot >= table.slots.size()) return nullptr;
  const ObjectTable::Slot& slot = table.slots[id.slot];
  return slot.generation == id.generation ? slot.object : nullptr;
}

} // namespace vb
