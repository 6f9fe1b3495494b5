#pragma once

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

#include <memory>
#include <vector>

namespace vb {

class Component;

/// The scheduler's record of one started sequence.
struct SequenceState {
  SequenceHandle handle;
  ObjectId owner;        ///< the component that started it; the sequence ends with it
  Sequence root;         ///< the outermost coroutine
  Sequence::Handle leaf; ///< the innermost coroutine, the one suspended on `wait`
  SequenceWait wait;
  bool finished = false;
  bool resuming = false;
};

/// Runs the sequences of a world: starts them, resumes them at the frame loop's two resume points and
/// ends them with their owner. A sequence stopped while it is being resumed is freed once it suspends.
class SequenceScheduler {
public:
  SequenceScheduler() = default;
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;
  ~SequenceScheduler();

  /// Takes the sequence, runs it to its first wait and returns its handle.
  SequenceHandle Start(Component& owner, Sequence sequence);
  /// Ends one sequence; nothing happens for an ended or unknown handle.
  void Stop(SequenceHandle handle);
  /// Ends every sequence the component started.
  void StopAllOf(const Component& owner);
  /// True while the sequence has not ended.
  bool IsRunning(SequenceHandle handle) const;
  /// Resumes every sequence whose wait (other than end of frame) is over.
  void ResumeFrameWaits(uint64_t frame, double gameTime, double realTime);
  /// Resumes every sequence waiting for the end of the frame.
  void ResumeEndOfFrame(uint64_t frame);
  /// Number of running sequences.
  size_t count() const;

private:
  bool IsReady(const SequenceState& state, uint64_t frame, double gameTime, double realTime) const;
  void Resume(SequenceState& state);
  void RemoveFinished();
  SequenceState* Find(SequenceHandle handle) const;

  std::vector<std::unique_ptr<SequenceState>> _states;
  uint64_t _nextId = 1;
  int _resumeDepth = 0;
};

} // namespace vb
