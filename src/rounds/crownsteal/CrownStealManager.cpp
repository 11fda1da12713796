/*
 * Deals out the crowns once and then answers, on request, where a character should head. After the
 * delay, CollectCharacters fills listAI and the player fields, which HandOutCrowns needs and the
 * destination queries search. Those queries rest on NearestOpposite: the character it finds is
 * prey for a chaser and a threat to a holder. Crowns made by GiveCrown go into listCrown, which
 * the game manager reads at the end.
 */
#include "rounds/crownsteal/CrownStealManager.h"

#include <limits>

#include "core/ScenesManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "rounds/crownsteal/Crown.h"
#include "rounds/crownsteal/CrownStealAI.h"
#include "rounds/crownsteal/CrownStealGameManager.h"
#include "rounds/crownsteal/CrownStealPlayer.h"

namespace quorvix {

QV_COMPONENT(CrownStealManager, fields.Add("pooler", &CrownStealManager::pooler)
                                    .Add("crownTemplate", &CrownStealManager::crownTemplate)
                                    .Add("crownStealGameManager", &CrownStealManager::crownStealGameManager)
                                    .Add("distanceSquareCharacterEscape",
                                         &CrownStealManager::distanceSquareCharacterEscape)
                                    .Add("square5", &CrownStealManager::square5));

// Any round other than 1 or 2 gets a single crown.
int CrownStealManager::CrownCount(int round) {
  if (round == 1) return 20;
  if (round == 2) return 10;
  return 1;
}

void CrownStealManager::Start() {
  if (!pooler) pooler = Pooler::Instance();
  if (!crownStealGameManager) crownStealGameManager = world().FindObjectOfType<CrownStealGameManager>();
  StartRoutine(HandOutAfterDelay());
}

qv::Routine CrownStealManager::HandOutAfterDelay() {
  co_await qv::WaitSeconds{kHandOutDelay};
  CollectCharacters();
  const ScenesManager* scenes = ScenesManager::Instance();
  HandOutCrowns(CrownCount(scenes ? scenes->currentRound : 1));
}

// Rebuilds listAI from scratch. Bots are told apart by their tag, spelled exactly like this. The
// player's component sits on a parent object, whose first child is the transform used for his
// position.
void CrownStealManager::CollectCharacters() {
  listAI.clear();
  if (!pooler) return;
  for (qv::GameObject* character : pooler->GetAllAlivePlayer()) {
    if (character->CompareTag("DInos")) {
      if (auto* bot = character->GetComponent<CrownStealAI>()) listAI.emplace_back(bot);
    } else if (auto* own = character->GetComponent<CrownStealPlayer>()) {
      player = own;
      if (character->transform().childCount() > 0) playerControllerTransform = &character->transform().GetChild(0);
    }
  }
}

// The player's coin toss comes first and uses up one crown: of 20, he may take one and leave 19
// for the bots. In the last round his win leaves none.
void CrownStealManager::HandOutCrowns(int count) {
  int given = 0;
  if (player && count > 0 && qv::Random::Range(0, 2) == 0) {
    GiveCrown(nullptr);
    ++given;
  }
  int withoutCrown = 0;
  for (const qv::Ref<CrownStealAI>& bot : listAI) {
    if (bot && !bot->hasCrown) ++withoutCrown;
  }
  // Drawn again until a bot without a crown comes up; never more crowns than such bots.
  for (; given < count && withoutCrown > 0; ++given, --withoutCrown) {
    CrownStealAI* bot = nullptr;
    while (!bot) {
      CrownStealAI* drawn = listAI[qv::Random::Range(0, static_cast<int>(listAI.size()))].Get();
      if (drawn && !drawn->hasCrown) bot = drawn;
    }
    GiveCrown(bot);
  }
}

// Gives null without a template or a wearer. The crown is put on before Initial runs, and Initial
// receives either the bot or the player, not both.
Crown* CrownStealManager::GiveCrown(CrownStealAI* bot) {
  if (!crownTemplate || (!bot && !player)) return nullptr;
  qv::GameObject& copy = world().Instantiate(crownTemplate->gameObject());
  copy.SetActive(true);
  Crown* crown = copy.GetComponent<Crown>();
  listCrown.emplace_back(crown);
  if (bot) {
    bot->EquipCrown(*crown);
    crown->Initial(crownStealGameManager.Get(), bot->Characters ? &bot->Characters->transform() : nullptr, bot,
                   nullptr);
  } else {
    player->EquipCrown(*crown);
    crown->Initial(crownStealGameManager.Get(), playerControllerTransform.Get(), nullptr, player.Get());
  }
  return crown;
}

// Compares squared distances, which order the same as real ones and spare the roots. On a tie the
// first candidate stays, the player before the bots.
std::optional<qv::Vec3> CrownStealManager::NearestOpposite(qv::Vec3 position, bool own,
                                                          const qv::Transform* self) const {
  std::optional<qv::Vec3> nearest;
  float nearestSqr = std::numeric_limits<float>::max();
  const auto consider = [&](qv::Vec3 candidate) {
    const float distanceSqr = qv::SqrMagnitude(candidate - position);
    if (distanceSqr < nearestSqr) {
      nearestSqr = distanceSqr;
      nearest = candidate;
    }
  };
  if (player && playerControllerTransform && player->hasCrown != own) consider(playerControllerTransform->position());
  for (const qv::Ref<CrownStealAI>& bot : listAI) {
    if (!bot || !bot->Characters || bot->hasCrown == own || &bot->Characters->transform() == self) continue;
    consider(bot->Characters->transform().position());
  }
  return nearest;
}

qv::Vec3 CrownStealManager::RandomRingPoint() {
  qv::Vec2 direction = qv::Random::InsideUnitCircle();
  // A zero vector has no direction, so it is not divided by its length; the point is then the
  // centre itself.
  if (const float length = glm::length(direction); length > 0) direction /= length;
  const float radius = qv::Random::Range(kRingInner, kRingOuter);
  return {direction.x * radius, kRingHeight, direction.y * radius};
}

// A holder at (20, 0, 0) with a chaser at (17, 0, 0) has a squared distance of 400 from the
// centre, under 676, and flees to (30, 0, 0); at x = 27 it is 729 and he gets a ring point. A
// chaser 12 units off gets a point 5 units on, one 4 units off the holder's own position.
qv::Vec3 CrownStealManager::GetNewDestination(const qv::Transform& characterTransform, bool characterOwnCrown) {
  const qv::Vec3 position = characterTransform.position();
  if (const std::optional<qv::Vec3> threat = NearestOpposite(position, characterOwnCrown, &characterTransform)) {
    if (characterOwnCrown) {
      if (qv::SqrMagnitude(position) < distanceSquareCharacterEscape) {
        return position + qv::Normalized(position - *threat) * kFleeStep;
      }
    } else if (qv::Random::Range(0, 100) < kChaseChance) {
      if (qv::SqrMagnitude(*threat - position) > square5) return position + qv::Normalized(*threat - position) * kChaseStep;
      return *threat;
    }
  }
  // Reached by a holder too far out, a chaser on the odd pick in a hundred, or anyone with no
  // opposite to find.
  return RandomRingPoint();
}

// Draws no random numbers, so the same positions give the same spot. For a chaser at the origin, a
// holder at (10, 0, 0) yields (13, 0, 0).
std::optional<qv::Vec3> CrownStealManager::SafeSpot(qv::Vec3 from) const {
  if (!player) return std::nullopt;
  const std::optional<qv::Vec3> other = NearestOpposite(from, player->hasCrown, playerControllerTransform.Get());
  if (!other) return std::nullopt;
  // A chaser aims past the holder: the autopilot stops short of the spot it is given.
  if (!player->hasCrown) return *other + qv::Normalized(*other - from) * kChaseOvershoot;
  // Back towards the middle before the fence corners the player.
  if (qv::SqrMagnitude(from) >= distanceSquareCharacterEscape) return qv::Vec3(0, from.y, 0);
  return from + qv::Normalized(from - *other) * kFleeStep;
}

}  // namespace quorvix
