#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

// A cooperative routine: a C++20 coroutine owned by a component. Write it as a
// member function returning Routine and start it with Component::StartRoutine;
// its first step runs inside that call.
//
//   Routine Panel::CountUp() { for (...) { ...; co_await WaitSeconds(0.02f); } }
class Routine {
 public:
  enum class Wait { None, Seconds, NextFrame, EndOfFrame, Until };

  struct promise_type {
    Wait wait = Wait::None;
    double resumeAt = 0;       // scaled time for Wait::Seconds
    int64_t suspendFrame = 0;  // frame in which it last suspended
    std::function<bool()> until;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // The scheduler takes the coroutine over.
  Handle Release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_{};
};

using RoutineId = uint64_t;

namespace detail {
// Shared by the awaitables: record the wait in the promise.
int64_t CurrentFrame();
double CurrentScaledTime();
}  // namespace detail

// Resume once this many seconds of scaled time have passed (in a later frame).
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::Wait::Seconds;
    p.resumeAt = detail::CurrentScaledTime() + seconds;
    p.suspendFrame = detail::CurrentFrame();
  }
  void await_resume() const noexcept {}
};

// Resume in the next frame, in the routine phase.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::Wait::NextFrame;
    h.promise().suspendFrame = detail::CurrentFrame();
  }
  void await_resume() const noexcept {}
};

// Resume at the end of this frame, after drawing.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::Wait::EndOfFrame;
    h.promise().suspendFrame = detail::CurrentFrame();
  }
  void await_resume() const noexcept {}
};

// Resume in the first later frame in which the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = Routine::Wait::Until;
    h.promise().until = std::move(condition);
    h.promise().suspendFrame = detail::CurrentFrame();
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
