#include "game/text/DevicePrompt.h"

#include "engine/core/Entity.h"
#include "engine/input/InputBindings.h"
#include "engine/ui/Label.h"
#include "game/text/LocalizationUtil.h"

#include <vector>

namespace Tovi {
namespace {

// The keys of an action as "← / A" (its first key alone when the second slot is empty).
std::string CapsOf(vb::InputAction action) {
  const vb::InputBindings& bindings = vb::InputBindings::current();
  std::string caps;
  for (int slot = 0; slot < vb::InputBindings::KEY_SLOTS; ++slot) {
    const int key = bindings.key(action, slot);
    if (key == vb::InputBindings::NONE) continue;
    if (!caps.empty()) caps += " / ";
    caps += DevicePrompt::KeyCap(key);
  }
  return caps;
}

// The four steering keys as a player reads a layout: each slot's caps in the order up, left, down,
// right, the slots apart ("↑ ← ↓ → / W A S D"); a slot with no key bound is left out.
std::string SteeringCaps() {
  const vb::InputBindings& bindings = vb::InputBindings::current();
  constexpr vb::InputAction ORDER[] = {vb::InputAction::Up, vb::InputAction::Left, vb::InputAction::Down, vb::InputAction::Right};
  std::string caps;
  for (int slot = 0; slot < vb::InputBindings::KEY_SLOTS; ++slot) {
    std::string group;
    for (const vb::InputAction action : ORDER) {
      const int key = bindings.key(action, slot);
      if (key == vb::InputBindings::NONE) continue;
      if (!group.empty()) group += ' ';
      group += DevicePrompt::KeyCap(key);
    }
    if (group.empty()) continue;
    if (!caps.empty()) caps += " / ";
    caps += group;
  }
  return caps;
}

} // namespace

std::string DevicePrompt::KeyCap(int scancode) {
  const std::string name = vb::InputBindings::KeyName(scancode);
  if (name == "Left") return "\u2190";
  if (name == "Right") return "\u2192";
  if (name == "Up") return "\u2191";
  if (name == "Down") return "\u2193";
  return name;
}

std::string DevicePrompt::TextFor(vb::UiInput::Device device) const {
  using Device = vb::UiInput::Device;
  if (device == Device::Pointer) return LocalizationUtil::GetString(_key);
  if (device == Device::Pad) return LocalizationUtil::GetString(_key + "_PAD");
  const std::vector<std::string> caps = {CapsOf(vb::InputAction::Left), CapsOf(vb::InputAction::Right),
                                         CapsOf(vb::InputAction::Up), CapsOf(vb::InputAction::Down), SteeringCaps()};
  return LocalizationUtil::GetStringWithParams(_key + "_KEYS", caps);
}

void DevicePrompt::Update() {
  const vb::UiInput::Device device = vb::UiInput::current().lastDevice;
  if (_shownFor == device) return;
  vb::Label* label = GetComponent<vb::Label>();
  if (!label || !LocalizationUtil::isReady()) return;
  _shownFor = device;
  label->SetText(TextFor(device));
}

} // namespace Tovi
