#pragma once
// Timed sequences as C++20 coroutines. A component starts one with
// engine().StartCoroutine(*this, Sequence(...)); inside, `co_await WaitSeconds{0.5f}`
// waits game time, `co_await NextFrame{}` waits one frame and `co_await EndOfFrame{}`
// resumes after drawing, when the screen can be read back. A sequence ends with
// its component's object (destroyed or hidden) and with its scene.
#include "engine/Coroutine.h"
#include <exception>
#include <utility>

namespace eng {

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double seconds = 0;
};

class Task {
 public:
  struct promise_type {
    WaitRequest wait;
    std::exception_ptr error;
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

template <WaitKind K>
struct WaitAwaiter {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept { h.promise().wait = {K, seconds}; }
  void await_resume() const noexcept {}
};

struct WaitSeconds : WaitAwaiter<WaitKind::Seconds> {
  explicit WaitSeconds(double s) : WaitAwaiter<WaitKind::Seconds>{s} {}
};
struct NextFrame : WaitAwaiter<WaitKind::NextFrame> {};
struct EndOfFrame : WaitAwaiter<WaitKind::EndOfFrame> {};

}  // namespace eng
