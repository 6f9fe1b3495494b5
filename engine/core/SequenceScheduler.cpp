#include "engine/core/SequenceScheduler.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace vb {

SequenceScheduler::~SequenceScheduler() {
  // Frames are freed outside the vector so that destructors running inside them see a consistent scheduler.
  std::vector<std::unique_ptr<SequenceState>> states = std::move(_states);
  for (auto& state : states) state->finished = true;
  states.clear();
}

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence) {
  if (!sequence.handle()) return {};
  auto state = std::make_unique<SequenceState>();
  state->handle = {_nextId++};
  state->owner = owner.objectId();
  state->root = std::move(sequence);
  state->leaf = state->root.handle();
  state->root.handle().promise().state = state.get();
  SequenceState& started = *state;
  _states.push_back(std::move(state));
  Resume(started);
  return started.handle;
}

void SequenceScheduler::Resume(SequenceState& state) {
  state.wait = {};
  state.resuming = true;
  ++_resumeDepth;
  state.leaf.resume();
  --_resumeDepth;
  state.resuming = false;
  if (state.root.handle().done()) state.finished = true;
  if (state.finished) state.root = Sequence{};
}

void SequenceScheduler::Stop(SequenceHandle handle) {
  SequenceState* state = Find(handle);
  if (!state || state->finished) return;
  state->finished = true;
  if (!state->resuming) state->root = Sequence{};
}

void SequenceScheduler::StopAllOf(const Component& owner) {
  const ObjectId id = owner.objectId();
  for (size_t i = 0; i < _states.size(); ++i)
    if (_states[i]->owner == id) Stop(_states[i]->handle);
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
  const SequenceState* state = Find(handle);
  return state && !state->finished;
}

size_t SequenceScheduler::count() const {
  return static_cast<size_t>(std::count_if(_states.begin(), _states.end(), [](const auto& s) { return !s->finished; }));
}

SequenceState* SequenceScheduler::Find(SequenceHandle handle) const {
  for (const auto& state : _states)
    if (state->handle == handle) return state.get();
  return nullptr;
}

bool SequenceScheduler::IsReady(const SequenceState& state, uint64_t frame, double gameTime, double realTime) const {
  const SequenceWait& wait = state.wait;
  if (wait.frame >= frame) return false;
  switch (wait.kind) {
  case SequenceWait::Kind::NextFrame:
    return true;
  case SequenceWait::Kind::GameTime:
    return gameTime >= wait.until;
  case SequenceWait::Kind::RealTime:
    return realTime >= wait.until;
  case SequenceWait::Kind::Condition:
    return !wait.condition || wait.condition();
  case SequenceWait::Kind::Sequence:
    return !IsRunning(wait.other);
  case SequenceWait::Kind::EndOfFrame:
  case SequenceWait::Kind::None:
    return false;
  }
  return false;
}

void SequenceScheduler::ResumeFrameWaits(uint64_t frame, double gameTime, double realTime) {
  // Sequences started during this pass wait for the next one.
  const size_t count = _states.size();
  for (size_t i = 0; i < count; ++i) {
    SequenceState& state = *_states[i];
    if (state.finished) continue;
    if (!Object::Resolve(state.owner)) {
      Stop(state.handle);
      continue;
    }
    if (IsReady(state, frame, gameTime, realTime)) Resume(state);
  }
  RemoveFinished();
}

void SequenceScheduler::ResumeEndOfFrame(uint64_t frame) {
  const size_t count = _states.size();
  for (size_t i = 0; i < count; ++i) {
    SequenceState& state = *_states[i];
    if (!state.finished && state.wait.kind == SequenceWait::Kind::EndOfFrame && state.wait.frame <= frame) Resume(state);
  }
  RemoveFinished();
}

void SequenceScheduler::RemoveFinished() {
  if (_resumeDepth > 0) return;
  std::erase_if(_states, [](const auto& state) { return state->finished && !state->resuming; });
}

} // namespace vb
