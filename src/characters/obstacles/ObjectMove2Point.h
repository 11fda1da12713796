#pragma once
// A shuttle: it waits, moves to endPos, waits, moves back to startPos, forever. With the defaults
// one cycle takes 0.5 + 2.5 + 0.5 + 1.5 = 5 s.
#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/math/Math.h"
#include "platform/tween/Ease.h"

namespace quorvix {

class ObjectMove2Point : public qv::Component {
 public:
  qv::Vec3 startPos{0};  // local
  qv::Vec3 endPos{0};    // local
  float durationDelayStartMove = 0;
  float durationMove2Start = 1.5f;
  float timeDelayMove2Start = 0.5f;
  float durationMove2End = 2.5f;
  float timeDelayMove2End = 0.5f;
  qv::Ease ease = qv::Ease::OutCubic;

  // The scene-file fields, shared with the sledge.
  template <typename Owner>
  static void AddFields(qv::FieldSet<Owner>& fields) {
    fields.Add("startPos", &ObjectMove2Point::startPos)
        .Add("endPos", &ObjectMove2Point::endPos)
        .Add("durationDelayStartMove", &ObjectMove2Point::durationDelayStartMove)
        .Add("durationMove2Start", &ObjectMove2Point::durationMove2Start)
        .Add("timeDelayMove2Start", &ObjectMove2Point::timeDelayMove2Start)
        .Add("durationMove2End", &ObjectMove2Point::durationMove2End)
        .Add("timeDelayMove2End", &ObjectMove2Point::timeDelayMove2End)
        .Add("ease", &ObjectMove2Point::ease);
  }

 protected:
  void Start() override;
  // Runs as each cycle begins, before its first wait.
  virtual void OnCycleStart() {}

 private:
  void StartShuttle();
};

}  // namespace quorvix
