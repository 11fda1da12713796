/*
 * Keeps the started routines and drives each one from wait to wait. Start runs a routine at once
 * up to its first wait, and ResumeDue later continues those whose wait is over. Both go through
 * Advance, which resumes the innermost nested step and climbs to its parent when that step
 * finishes. An ended entry keeps its place with an empty handle until ResumeDue sweeps the list,
 * so indices stay valid while routines run.
 */
#include "platform/engine/RoutineRunner.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

namespace qv {

namespace {

Routine::Handle Innermost(Routine::Handle handle) {
  while (handle.promise().child) handle = handle.promise().child;
  return handle;
}

bool WaitIsOver(const RoutineWait& wait, const TimeState& time) {
  switch (wait.kind) {
    case RoutineWait::Kind::None: return true;
    // The small tolerance keeps rounding in the clock sum from delaying a routine by a frame.
    case RoutineWait::Kind::GameSeconds: return time.time >= wait.seconds - 1e-5;
    case RoutineWait::Kind::RealSeconds: return time.realTime >= wait.seconds - 1e-5;
    case RoutineWait::Kind::Frames: return time.frameCount >= wait.frame;
    case RoutineWait::Kind::Condition: return wait.condition();
  }
  return true;
}

}  // namespace

RoutineRunner::~RoutineRunner() {
  for (Entry& entry : entries_) Discard(entry);
}

RoutineId RoutineRunner::Start(Component& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return 0;
  if (!owner.gameObject().activeInHierarchy()) {
    log::Warning("A routine could not start because '", owner.gameObject().name(), "' is inactive");
    handle.destroy();
    return 0;
  }
  entries_.push_back({nextId_++, Ref<Component>(&owner), handle});
  // Works on a copy, because the routine may start others and so move the entries; the original is
  // found again by its id.
  Entry started = entries_.back();
  if (!Advance(started)) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == started.id; });
    if (it != entries_.end()) it->handle = {};
  }
  return started.id;
}

bool RoutineRunner::Advance(Entry& entry) {
  running_.push_back(entry.id);
  Routine::Handle step = Innermost(entry.handle);
  bool alive = true;
  while (true) {
    // Clears the finished wait, so that only a wait set during this resume counts next time.
    step.promise().wait = {};
    step.resume();
    // A stop asked for while the routine ran takes effect here, even if the step has just
    // finished. Erasing removes repeated requests too.
    if (std::erase(stopRequested_, entry.id) > 0) {
      alive = false;
      break;
    }
    if (!step.done()) break;
    if (step.promise().error) {
      try {
        std::rethrow_exception(step.promise().error);
      } catch (const std::exception& error) {
        log::Error("A routine stopped with an error: ", error.what());
      }
      alive = false;
      break;
    }
    Routine::Handle parent = step.promise().parent;
    if (!parent) {
      alive = false;
      break;
    }
    // Unlinks the finished step before its parent runs on, or Innermost would return a step that
    // is already done.
    parent.promise().child = {};
    step = parent;
  }
  running_.pop_back();
  // Destroying the outermost frame also frees the nested routines whose Routine objects live in
  // it.
  if (!alive) entry.handle.destroy();
  return alive;
}

void RoutineRunner::StopEntry(Entry& entry) {
  if (!entry.handle) return;
  // A routine on the call stack cannot be freed under its own feet; it ends when it next waits.
  if (std::find(running_.begin(), running_.end(), entry.id) != running_.end()) {
    stopRequested_.push_back(entry.id);
  } else {
    Discard(entry);
  }
}

void RoutineRunner::Discard(Entry& entry) {
  if (entry.handle) entry.handle.destroy();
  entry.handle = {};
}

void RoutineRunner::Stop(RoutineId id) {
  if (id == 0) return;
  for (Entry& entry : entries_) {
    if (entry.id == id) StopEntry(entry);
  }
}

void RoutineRunner::StopAll(const Component& owner) {
  for (Entry& entry : entries_) {
    if (entry.owner.Get() == &owner) StopEntry(entry);
  }
}

void RoutineRunner::ResumeDue(const TimeState& time) {
  // Goes by index because resumed routines may append entries, which this same pass then reaches.
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].handle) continue;
    // A routine ends with its owner: once the component is freed, the routine is dropped without
    // being resumed.
    if (!entries_[i].owner) {
      Discard(entries_[i]);
      continue;
    }
    if (!WaitIsOver(Innermost(entries_[i].handle).promise().wait, time)) continue;
    Entry entry = entries_[i];
    bool alive = Advance(entry);
    if (!alive) entries_[i].handle = {};
  }
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

size_t RoutineRunner::runningCount() const {
  // Ended entries can still be in the list, so the size alone would count too many.
  return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return bool(e.handle); });
}

}  // namespace qv
