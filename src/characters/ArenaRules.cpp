/*
 * Stateless helpers for bot controllers: eliminating a bot, by itself or after a fall, and raising
 * and taking a jump request through a flag the caller owns.
 */
#include "characters/ArenaRules.h"

#include "core/PlayerDataManager.h"
#include "core/RoundReports.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace quorvix {

void ArenaRules::Eliminate(BaseAIController& bot) {
  bot.rank = ReportPlaced(bot.index);
  // Once the round is decided (the report answers 0) a bot that falls has still survived it.
  if (PlayerDataManager* roster = PlayerDataManager::Instance();
      bot.rank != 0 && roster && bot.index >= 0 && bot.index < static_cast<int>(roster->DinoList.size())) {
    roster->DinoList[bot.index].Kill();
  }
  // The parent, where there is one, is switched off, which takes the whole character along and not
  // just the controller's object.
  qv::Transform* parent = bot.transform().parent();
  (parent ? parent->gameObject() : bot.gameObject()).SetActive(false);
}

void ArenaRules::FallOut(BaseAIController& bot) {
  if (bot.Motor->InitialSimulationPosition().y < bot.yRespawnCheck) Eliminate(bot);
}

bool ArenaRules::TakeJump(bool& forceJump) {
  if (!forceJump) return false;
  forceJump = false;
  return true;
}

void ArenaRules::JumpOnBumpingBot(const qv::Collider& collider, const qv::Component& bot, int percent,
                                  bool& forceJump) {
  // The tag is tested first, so other collisions draw no random number; swapping the tests would
  // shift the sequence a replay's seed must reproduce.
  if (collider.CompareTag(bot.tag()) && qv::Random::Range(0, 100) < percent) forceJump = true;
}

}  // namespace quorvix
