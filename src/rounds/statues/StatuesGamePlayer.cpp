/*
 * Measures the player's path during a red light and passes the watcher's signals on to an
 * autopilot, if the object has one.
 */
#include "rounds/statues/StatuesGamePlayer.h"

#include <algorithm>

#include "characters/CharacterController.h"
#include "characters/ExampleCharacterCamera.h"
#include "characters/PlayerAutopilot.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "profile/ToolUtils.h"

namespace quorvix {

QV_COMPONENT(StatuesGamePlayer, ExamplePlayer::AddFields(fields));

void StatuesGamePlayer::ResetDistanceMoveInRedLight() {
  distanceMoveInRedLight = 0;
  if (Character) lastPosInRedLight = Character->transform().position();
}

float StatuesGamePlayer::GetDistanceMoveInRedLight() {
  if (!Character) return distanceMoveInRedLight;
  const qv::Vec3 position = Character->transform().position();
  // Adds up the path between polls, so the sum must be reset as each red light begins.
  distanceMoveInRedLight += qv::Distance(lastPosInRedLight, position);
  lastPosInRedLight = position;
  return distanceMoveInRedLight;
}

void StatuesGamePlayer::ForeseeLight(bool green, float seconds) {
  PlayerAutopilot* autopilot = GetComponent<PlayerAutopilot>();
  if (!autopilot) return;
  // Red announced for 4.5 s stops the autopilot at 3.3 s, and green for 8 s starts it at 8.2 s; a
  // red less than 1.2 s away acts without delay.
  const float delay = std::max(0.f, green ? seconds + kAutopilotStartsLate : seconds - kAutopilotStopsEarly);
  qv::Ref<PlayerAutopilot> pilot = autopilot;
  ToolUtils::DelayFunction(*this, [pilot, green] {
    if (pilot) pilot->standStill = !green;
  }, delay);
}

}  // namespace quorvix
