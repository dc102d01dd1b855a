#pragma once
// Timed routines: sequences of steps written as C++20 coroutines.
//
//   engine::Routine StartAttack() {
//     co_await engine::waitSeconds(startTime);   // game seconds
//     hitBox->setEnabled(true);
//   }
//   ...
//   startRoutine(StartAttack());
//
// A routine runs its first step at once, inside startRoutine. After a wait it continues in the
// routine phase of a later frame, never in the frame that started the wait, even for zero
// seconds. It ends when its component's object is destroyed or switched off, and then its
// remaining steps never run.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace engine {

class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    // Suspended at the start so that the scheduler can attach the owner before the first step.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    double wakeTime = 0.0;             // game seconds at which the pending wait is over
    std::uint64_t wakeAfterFrame = 0;  // resume only in a frame after this one
    std::exception_ptr error;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  /// Gives up ownership of the coroutine (to the scheduler).
  Handle release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

/// Awaitable wait of a number of game seconds; see Routine.
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Waits `seconds` of game time (0 still waits for the next frame).
inline WaitSeconds waitSeconds(double seconds) { return WaitSeconds{seconds}; }

}  // namespace engine
