#include "engine/core/Sequence.h"

#include "engine/core/Log.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/core/World.h"

#include <exception>

namespace vb {
namespace {

SequenceState& StateOf(Sequence::Handle h) { return *h.promise().state; }

/// Marks the coroutine as the one waiting and returns its fresh wait record to fill.
SequenceWait& BeginWait(Sequence::Handle h, SequenceWait::Kind kind) {
  SequenceState& state = StateOf(h);
  state.leaf = h;
  state.wait = SequenceWait{};
  state.wait.kind = kind;
  state.wait.frame = World::Current().time().frameCount;
  return state.wait;
}

} // namespace

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle finished) noexcept {
  promise_type& promise = finished.promise();
  SequenceState& state = *promise.state;
  if (promise.continuation && !state.finished) {
    state.leaf = promise.continuation;
    return promise.continuation;
  }
  state.finished = true;
  return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
  // A sequence that throws ends, with every sequence nested in it; the frame goes on.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("Sequence", std::string("a sequence ended with an exception: ") + e.what());
  } catch (...) {
    Log::Error("Sequence", "a sequence ended with an unknown exception");
  }
  if (state) state->finished = true;
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (_handle) _handle.destroy();
    _handle = std::exchange(other._handle, {});
  }
  return *this;
}

Sequence::~Sequence() {
  if (_handle) _handle.destroy();
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
  promise_type& child = _handle.promise();
  child.state = parent.promise().state;
  child.continuation = parent;
  child.state->leaf = _handle;
  return _handle;
}

void NextFrame::await_suspend(Sequence::Handle h) const noexcept { BeginWait(h, SequenceWait::Kind::NextFrame); }

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
  // From the time the caller sees (a physics step's own), so a wait begun in a step ends on time.
  BeginWait(h, SequenceWait::Kind::GameTime).until = World::Current().time().now() + seconds;
}

void WaitRealSeconds::await_suspend(Sequence::Handle h) const noexcept {
  BeginWait(h, SequenceWait::Kind::RealTime).until = World::Current().time().realTime + seconds;
}

void WaitUntil::await_suspend(Sequence::Handle h) noexcept {
  BeginWait(h, SequenceWait::Kind::Condition).condition = std::move(condition);
}

void EndOfFrame::await_suspend(Sequence::Handle h) const noexcept { BeginWait(h, SequenceWait::Kind::EndOfFrame); }

bool WaitForSequence::await_ready() const noexcept { return !World::Current().sequences().IsRunning(other); }

void WaitForSequence::await_suspend(Sequence::Handle h) const noexcept {
  BeginWait(h, SequenceWait::Kind::Sequence).other = other;
}

} // namespace vb
