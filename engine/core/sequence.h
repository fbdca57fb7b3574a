// Sequences: timed steps written as C++20 coroutines and started on a behaviour.
//
//   engine::Sequence Blink(Light& light) {
//     light.on = false;
//     co_await engine::waitSeconds(0.5f);   // game time: stands still while the time scale is 0
//     light.on = true;
//   }
//   behaviour.startSequence(Blink(light));
//
// The first step runs at once; every wait lets at least one frame pass. A sequence stops
// when its behaviour's object is destroyed or deactivated. Parameters are kept in the
// coroutine frame: take them by value.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Engine;

struct SequenceWait {
  enum class Kind { None, GameSeconds, RealSeconds, Frame, Until };
  Kind kind = Kind::None;
  double until = 0.0;           // game or real time at which the wait runs out
  std::int64_t afterFrame = 0;  // the wait ends in a later frame than this one
  std::function<bool()> condition;
};

class Sequence {
 public:
  struct promise_type {
    Engine* engine = nullptr;
    SequenceWait wait;
    std::exception_ptr error;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle handle) : handle_(handle) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct WaitAwaiter {
  SequenceWait::Kind kind;
  double seconds = 0.0;
  std::function<bool()> condition;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle);
  void await_resume() const noexcept {}
};

// Waits this many seconds of game time (scaled; at least one frame).
inline WaitAwaiter waitSeconds(double seconds) {
  return {SequenceWait::Kind::GameSeconds, seconds, {}};
}
// Waits this many seconds of real time, whatever the time scale.
inline WaitAwaiter waitRealSeconds(double seconds) {
  return {SequenceWait::Kind::RealSeconds, seconds, {}};
}
// Waits for the next frame.
inline WaitAwaiter nextFrame() { return {SequenceWait::Kind::Frame, 0.0, {}}; }
// Waits until the condition holds, checked once a frame from the next frame on.
inline WaitAwaiter waitUntil(std::function<bool()> condition) {
  return {SequenceWait::Kind::Until, 0.0, std::move(condition)};
}

}  // namespace engine
