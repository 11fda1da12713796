#pragma once
// Timed sequences as C++20 coroutines. A routine is a function returning Routine that awaits
// WaitSeconds, WaitRealSeconds, NextFrame, WaitUntil or another Routine:
//
//   Routine Intro() { co_await WaitSeconds(1); ShowLabel(); co_await NextFrame(); }
//   StartRoutine(Intro());
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace qv {

using RoutineId = uint64_t;

// What a suspended routine waits for before the world resumes it.
struct RoutineWait {
  enum class Kind { None, GameSeconds, RealSeconds, Frames, Condition };
  Kind kind = Kind::None;
  double seconds = 0;   // the clock value at which it resumes
  uint64_t frame = 0;   // the frame at which it resumes
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::coroutine_handle<promise_type> child;   // a nested routine being awaited
    std::coroutine_handle<promise_type> parent;  // set while this one is awaited
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle Release() {
    Handle handle = handle_;
    handle_ = {};
    return handle;
  }

  // Awaiting a routine runs it as a nested step of the awaiting one.
  bool await_ready() const noexcept { return !handle_; }
  bool await_suspend(Handle awaiting);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// Awaitables. Game seconds follow the time scale; real seconds do not.
// Constructors rather than aggregates, so WaitSeconds(x) also compiles where parenthesised
// aggregate initialisation is missing (clang before 16, which the fuzzing build uses).
struct WaitSeconds {
  explicit WaitSeconds(double seconds) : seconds(seconds) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

struct WaitRealSeconds {
  explicit WaitRealSeconds(double seconds) : seconds(seconds) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  explicit WaitUntil(std::function<bool()> condition) : condition(std::move(condition)) {}
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

}  // namespace qv
