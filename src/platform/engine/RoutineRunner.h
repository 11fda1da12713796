#pragma once
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace qv {

class Component;
struct TimeState;

// Resumes routines whose wait is over, once per frame after the per-frame steps.
class RoutineRunner {
 public:
  RoutineRunner() = default;
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;
  ~RoutineRunner();

  RoutineId Start(Component& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component& owner);
  void ResumeDue(const TimeState& time);
  size_t runningCount() const;

 private:
  struct Entry {
    RoutineId id;
    Ref<Component> owner;
    Routine::Handle handle;
  };
  // Runs the routine's innermost step until it waits again; false once it has finished.
  bool Advance(Entry& entry);
  void StopEntry(Entry& entry);
  void Discard(Entry& entry);

  std::vector<Entry> entries_;
  RoutineId nextId_ = 1;
  std::vector<RoutineId> running_;        // innermost last
  std::vector<RoutineId> stopRequested_;  // running routines asked to stop
};

}  // namespace qv
