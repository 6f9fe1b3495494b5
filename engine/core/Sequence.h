#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace vb {

struct SequenceState;

/// A routine that runs across frames (a C++20 coroutine). Lazy: nothing runs until a component starts
/// it with `StartSequence`, or another sequence awaits it (which runs it to its end in place).
/// Move-only; destroying an unstarted or finished sequence frees its frame.
class [[nodiscard]] Sequence {
public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    SequenceState* state = nullptr; ///< the scheduler entry of the outermost sequence
    Handle continuation;            ///< the sequence awaiting this one, if nested

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Sequence() = default;
  Sequence(Sequence&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  /// Awaiting a sequence runs it as part of the awaiting one, to its end.
  bool await_ready() const noexcept { return !_handle || _handle.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

  /// The coroutine frame (empty for a default-made sequence).
  Handle handle() const { return _handle; }

private:
  explicit Sequence(Handle handle) : _handle(handle) {}
  Handle _handle;
};

/// Names a started sequence; stays valid (and reads as not running) after the sequence ended.
struct SequenceHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const SequenceHandle&) const = default;
};

/// What a suspended sequence waits for.
struct SequenceWait {
  enum class Kind { None, NextFrame, GameTime, RealTime, Condition, EndOfFrame, Sequence };
  Kind kind = Kind::None;
  uint64_t frame = 0; ///< the frame in which the wait began; nothing resumes in that same frame
  double until = 0;   ///< for the two clocks
  std::function<bool()> condition;
  SequenceHandle other; ///< for waiting on another started sequence
};

/// Resumes on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Resumes in the first frame whose game time is at least `seconds` after the wait began (inside a physics
/// step, it begins at the step's time).
struct WaitSeconds {
  double seconds;
  explicit WaitSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Like WaitSeconds, on unscaled real time.
struct WaitRealSeconds {
  double seconds;
  explicit WaitRealSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Resumes in the first frame (after this one) in which the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) noexcept;
  void await_resume() const noexcept {}
};

/// Resumes after this frame was drawn, before it is presented (screenshots read the picture here).
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Waits until a started sequence has ended (at once if it is not running).
struct WaitForSequence {
  SequenceHandle other;
  explicit WaitForSequence(SequenceHandle h) : other(h) {}
  bool await_ready() const noexcept;
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

} // namespace vb
