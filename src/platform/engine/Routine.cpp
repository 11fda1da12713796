/*
 * Connects coroutines to the runner: each awaitable writes what it waits for into the promise of
 * the suspended routine, and awaiting a routine links the two promises as parent and child.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/World.h"

namespace qv {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Runs the nested routine at once up to its first wait. If it finishes without waiting, returning
// false lets the awaiting routine continue without suspending, and an error is thrown into it.
bool Routine::await_suspend(Handle awaiting) {
  handle_.resume();
  if (handle_.done()) {
    if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    return false;
  }
  handle_.promise().parent = awaiting;
  awaiting.promise().child = handle_;
  return true;
}

void WaitSeconds::await_suspend(Routine::Handle handle) const {
  handle.promise().wait = {RoutineWait::Kind::GameSeconds, World::Current().time().time + seconds, 0, {}};
}

void WaitRealSeconds::await_suspend(Routine::Handle handle) const {
  handle.promise().wait = {RoutineWait::Kind::RealSeconds, World::Current().time().realTime + seconds, 0, {}};
}

void NextFrame::await_suspend(Routine::Handle handle) const {
  handle.promise().wait = {RoutineWait::Kind::Frames, 0, World::Current().time().frameCount + 1, {}};
}

void WaitUntil::await_suspend(Routine::Handle handle) const {
  handle.promise().wait = {RoutineWait::Kind::Condition, 0, 0, condition};
}

}  // namespace qv
