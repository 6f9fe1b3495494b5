#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"

#include <string>
#include <vector>

namespace vb::test {

/// One shared journal of callbacks, in the order they ran.
struct Journal {
  std::vector<std::string> entries;
  void Add(const std::string& entry) { entries.push_back(entry); }
  /// Entries that start with a prefix, in order.
  std::vector<std::string> With(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& e : entries)
      if (e.rfind(prefix, 0) == 0) found.push_back(e);
    return found;
  }
  /// Index of the first entry equal to `entry`, or -1.
  int IndexOf(const std::string& entry) const {
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i] == entry) return static_cast<int>(i);
    return -1;
  }
};

/// Writes "<label>.<Callback>" for every lifecycle callback.
class RecordingComponent : public Component {
public:
  Journal* journal = nullptr;
  std::string label;

protected:
  void Awake() override { Write("Awake"); }
  void OnEnable() override { Write("OnEnable"); }
  void Start() override { Write("Start"); }
  void FixedUpdate() override { Write("FixedUpdate"); }
  void Update() override { Write("Update"); }
  void LateUpdate() override { Write("LateUpdate"); }
  void OnDisable() override { Write("OnDisable"); }
  void OnDestroy() override { Write("OnDestroy"); }

private:
  void Write(const char* callback) {
    if (journal) journal->Add(label + "." + callback);
  }
};

/// Writes "system.<Phase>" for every frame phase.
class RecordingSystem : public EngineSystem {
public:
  explicit RecordingSystem(Journal& j) : journal(j) {}
  Journal& journal;
  void PollInput() override { journal.Add("system.PollInput"); }
  void PhysicsStep(float) override { journal.Add("system.PhysicsStep"); }
  void AfterFrame() override { journal.Add("system.AfterFrame"); }
  void Draw() override { journal.Add("system.Draw"); }
  void Present() override { journal.Add("system.Present"); }
};

} // namespace vb::test
