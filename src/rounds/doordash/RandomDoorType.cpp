/*
 * Picks which doors of a row can be broken, spreading the draws over frames in a coroutine. Start
 * makes the whole row solid and zeroes the count before the routine begins, because the routine
 * counts only the doors it loosens itself.
 */
#include "rounds/doordash/RandomDoorType.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "rounds/doordash/DoorDash.h"

namespace quorvix {

QV_COMPONENT(RandomDoorType, fields.Add("maxLooseDoors", &RandomDoorType::maxLooseDoors));

std::vector<DoorDash*> RandomDoorType::Doors() const {
  std::vector<DoorDash*> doors;
  for (qv::Transform* child : transform().children()) {
    if (DoorDash* door = child->gameObject().GetComponent<DoorDash>()) doors.push_back(door);
  }
  return doors;
}

void RandomDoorType::Start() {
  looseDoors = 0;
  for (DoorDash* door : Doors()) door->isSolid = true;
  StartRoutine(ChooseLooseDoors());
}

// A row with fewer doors than maxLooseDoors never finishes: in time all its doors break.
qv::Routine RandomDoorType::ChooseLooseDoors() {
  const std::vector<DoorDash*> doors = Doors();
  while (!doors.empty()) {
    // Tested before each draw, so a limit of 0 loosens none. startSetKinematic is raised on the
    // row only once the choice is final.
    if (looseDoors >= maxLooseDoors) {
      for (DoorDash* door : doors) door->startSetKinematic = true;
      co_return;
    }
    if (index >= static_cast<int>(doors.size())) index = 0;
    // The draw must exceed 0.8. A door already loosened still uses up its frame but is not counted
    // twice.
    if (qv::Random::Value() > 1 - kLooseChance && doors[index]->isSolid) {
      doors[index]->isSolid = false;
      ++looseDoors;
    }
    ++index;
    co_await qv::NextFrame();
  }
}

}  // namespace quorvix
