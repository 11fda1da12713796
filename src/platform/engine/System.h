#pragma once
// A world-wide service stepped by the frame loop (physics, tweens, rendering). Systems run in the
// order they were added.
namespace qv {

struct TimeState;

class System {
 public:
  virtual ~System() = default;
  virtual void FixedStep(float /*stepSeconds*/) {}  // after the components' fixed steps
  virtual void Frame(const TimeState& /*time*/) {}  // after per-frame steps and routines
  virtual void Render() {}                          // after late steps and end-of-frame work
};

}  // namespace qv
