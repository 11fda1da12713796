#pragma once
// What characters and rounds tell the round systems, and the little they read of the round's
// state. The round systems live here and build on nothing of the characters; the characters and
// rounds above them include this header, not the managers.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/math/Math.h"

namespace quorvix {

// The character of roster index `index` is placed: it reached the goal on a race map, or it is out
// on a survival map. Returns its rank.
int32_t ReportPlaced(int32_t index);
// Before "GO!": nothing moves yet.
bool RoundStarting();
// The round is over (the clock ran out or the quota filled).
bool RoundFinished();

// What the round systems ask of the player's character: where it stands, and to stop when the
// player's round ends.
class RoundPlayer : public qv::Component {
 public:
  // The joystick and jump button go, and no input moves the character any more.
  virtual void TurnOffControls() = 0;
  // The player reached the goal of a race: the camera turns to the finish.
  virtual void OnQualifiedInRace() = 0;
  // Where the player last stood on the course: a player falling off it holds the place it fell
  // from, however far the fall carries it on under the course.
  virtual qv::Vec3 PlaceOnCourse() const = 0;
};

}  // namespace quorvix
