#pragma once
// A row of Door Dash doors (its children): all start solid, then one door a frame is considered
// and made breakable by chance until the row holds maxLooseDoors breakable ones.
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace quorvix {

class DoorDash;

class RandomDoorType : public qv::Component {
 public:
  static constexpr float kLooseChance = 0.2f;  // per consideration of a solid door

  int index = 0;
  int looseDoors = 0;
  int maxLooseDoors = 3;

 protected:
  void Start() override;

 private:
  qv::Routine ChooseLooseDoors();
  std::vector<DoorDash*> Doors() const;
};

}  // namespace quorvix
