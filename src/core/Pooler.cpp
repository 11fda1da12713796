/*
 * Sets up a round in one pass from Start. GetMap collects start places in uniformPos and, for some
 * layouts, matching startRotations; GenerateEnemies fills allDinoPool with inactive bots and the
 * player. A shuffle then decides who stands where, and ActivateAllPoolObj pairs pool and places by
 * index and switches the characters on. It reads what the earlier steps left in these members, so
 * it has to come after them and before the game starts.
 */
#include "core/Pooler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "characters/destination/DestinationManager.h"
#include "core/CharacterSpawning.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "core/ScenesManager.h"
#include "maps/RoundRules.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "profile/HelperFunction.h"
#include "ui/TextFollow.h"

namespace quorvix {

QV_COMPONENT(Pooler, fields.Add("DinoTemplate", &Pooler::DinoTemplate)
                         .Add("DinoPlayerController", &Pooler::DinoPlayerController)
                         .Add("DinoPlayer", &Pooler::DinoPlayer));

namespace {

constexpr float kGridHeight = 1.5f;
constexpr float kRowSpacing = 1.3f;
constexpr int kRows = 5;
constexpr int kColumns = 10;
// Scattered places keep this far in from the ground's edges, in units.
constexpr float kScatterInset = 4;
// Rows start this far in from the ground's side, in units.
constexpr float kRowsInset = 2;

CharacterSpawning* ControllerOf(qv::GameObject& character) {
  return character.GetComponentInChildren<CharacterSpawning>(true);
}

// The tag above a bot shows its roster entry's name (when names are shown at all); the player's
// name rides on its marker.
void NameTag(qv::GameObject& character, int index) {
  const PlayerDataManager* roster = PlayerDataManager::Instance();
  TextFollow* tag = character.GetComponentInChildren<TextFollow>(true);
  if (!roster || !tag) return;
  tag->showName = roster->showName;
  tag->name = roster->TagText(index);
}

}  // namespace

Pooler* Pooler::Instance() {
  // A cached pooler whose destruction was requested no longer counts; the world is searched again,
  // and a new object is made only if that finds none.
  if (Pooler* existing = _instance.Get(); existing && !existing->gameObject().IsDestroyRequested()) return existing;
  qv::World& world = qv::World::Current();
  Pooler* found = world.FindObjectOfType<Pooler>();
  if (!found) found = &world.CreateObject("Pooler").AddComponent<Pooler>();
  _instance = found;
  return found;
}

bool Pooler::IsMap40Character(Map map) { return RulesOf(map).characters[0] == 40; }

// Goes by the objects' active flags, not by Alive in the roster. The result is a snapshot and does
// not follow later changes.
std::vector<qv::GameObject*> Pooler::GetAllAlivePlayer() const {
  std::vector<qv::GameObject*> alive;
  for (const auto& character : allDinoPool) {
    if (character && character->activeSelf()) alive.push_back(character.Get());
  }
  return alive;
}

// Fills rows from the far z edge to the near one, each from high x to low. For n = 23 and 10
// columns there are 3 rows: two full ones, then a front row with the remaining 3, in all 23
// places.
std::vector<qv::Vec3> Pooler::GetSpawnPositions(int n, int numColumn, const qv::Bounds& bound, float yOffset) {
  std::vector<qv::Vec3> places;
  if (n <= 0 || numColumn <= 0) return places;
  const int rows = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(numColumn)));
  const qv::Vec3 size = bound.Size();
  const qv::Vec3 min = bound.Min();
  // One column or one row has no gap to spread over: it stands on the minimum edge.
  const float columnGap = numColumn > 1 ? size.x / static_cast<float>(numColumn - 1) : 0;
  const float rowGap = rows > 1 ? size.z / static_cast<float>(rows - 1) : 0;
  const int frontCount = n % numColumn;
  for (int r = rows - 1; r >= 0; --r) {
    if (r == 0 && frontCount != 0) {
      // One more gap than characters centres the short row: 3 characters on a width of 12 stand 3,
      // 6 and 9 from the minimum edge.
      const float step = size.x / static_cast<float>(frontCount + 1);
      for (int k = frontCount - 1; k >= 0; --k) places.emplace_back(min.x + step + step * k, min.y + yOffset, min.z);
    } else {
      for (int k = numColumn - 1; k >= 0; --k) {
        places.emplace_back(min.x + columnGap * k, min.y + yOffset, min.z + rowGap * r);
      }
    }
  }
  return places;
}

void Pooler::Start() {
  if (!_instance) _instance = this;
  const Map map = DestinationManager::Instance()->currentMap;
  ScenesManager* scenes = ScenesManager::Instance();
  const int round = scenes ? scenes->currentRound : 1;

  Player = DinoPlayerController;
  if (DinoPlayer) DinoPlayer->SetActive(true);
  allDinoPool.clear();
  GetMap(map, round);
  GenerateEnemies(map, round);
  // Only the pool is shuffled. Places and rotations must keep their common order, since entry i of
  // one belongs to entry i of the other.
  HelperFunction::Shuffle(allDinoPool);
  ActivateAllPoolObj(map);
  GameManager::Instance()->StartGame();
  isSpawnAllEnemy = true;
}

bool Pooler::ReadStartingGround() {
  qv::GameObject* ground = world().FindWithTag("StartingGround");
  qv::Collider* collider = ground ? ground->GetComponentInChildren<qv::Collider>(true) : nullptr;
  if (!collider) {
    qv::log::Error("Pooler: the round needs an object tagged \"StartingGround\" with a collider");
    return false;
  }
  bound = collider->bounds();
  return true;
}

void Pooler::GetMap(Map map, int round) {
  uniformPos.clear();
  startRotations.clear();
  const RoundRules& rules = RulesOf(map);
  // Rounds outside 1 to 3 use the nearest slot: round 5 reads slot 2, round 0 reads slot 0.
  const size_t roundSlot = static_cast<size_t>(std::clamp(round, 1, 3) - 1);
  switch (rules.spawn) {
    case SpawnLayout::Grid:
      // A failed read leaves uniformPos empty, so activation reports the shortage and places
      // nobody.
      if (!ReadStartingGround()) return;
      uniformPos = GetSpawnPositions(rules.characters[roundSlot], rules.gridColumns[roundSlot], bound, kGridHeight);
      return;
    case SpawnLayout::GroundChildren: {
      qv::GameObject* ground = world().FindWithTag("StartingGround");
      if (!ground) return;
      for (qv::Transform* place : ground->transform().children()) uniformPos.push_back(place->position() + qv::Vec3(0, 1, 0));
      return;
    }
    case SpawnLayout::TaggedPoints:
      for (qv::GameObject* point : world().FindGameObjectsWithTag("StartingPoint")) {
        uniformPos.push_back(point->transform().position());
      }
      return;
    case SpawnLayout::TaggedPointsFacingCentre: {
      std::vector<qv::GameObject*> candidates = world().FindGameObjectsWithTag("StartingPoint");
      for (int k = 0; k < rules.places && !candidates.empty(); ++k) {
        const int pick = qv::Random::Range(0, static_cast<int>(candidates.size()));
        const qv::Vec3 position = candidates[pick]->transform().position();
        uniformPos.push_back(position);
        // The centre is the world origin: the negated position points from the place straight at
        // it.
        startRotations.push_back(qv::LookRotation(-position, qv::axis::up));
        // Removing the point keeps two characters from sharing it. If the points run out before
        // rules.places is reached, the loop ends with fewer places.
        candidates.erase(candidates.begin() + pick);
      }
      return;
    }
    case SpawnLayout::Ring: {
      const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(rules.places);
      for (int k = 0; k < rules.places; ++k) {
        // The half step shifts the ring off the axes: 4 places stand at 45, 135, 225 and 315
        // degrees. With an even count none lies at z = 0, the line that divides the teams in
        // ActivateAllPoolObj.
        const float angle = step / 2 + static_cast<float>(k) * step;
        const qv::Vec3 place(rules.ringRadius * std::cos(angle), 1.0f, rules.ringRadius * std::sin(angle));
        uniformPos.push_back(place);
        // The -1 cancels the place's height of 1, so the character looks at the origin on the
        // ground.
        startRotations.push_back(qv::LookRotation(qv::Vec3(-place.x, -1, -place.z), qv::axis::up));
      }
      return;
    }
    case SpawnLayout::Rows:
    case SpawnLayout::Scattered: {
      if (!ReadStartingGround()) return;
      const qv::Vec3 min = bound.Min();
      const qv::Vec3 max = bound.Max();
      // 5 rows of 10 give 50 places, as many as the roster has entries, whatever the map's
      // character count.
      for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
          if (rules.spawn == SpawnLayout::Scattered) {
            uniformPos.emplace_back(qv::Random::Range(min.x + kScatterInset, max.x - kScatterInset), kGridHeight,
                                    qv::Random::Range(min.z + kScatterInset, max.z - kScatterInset));
          } else {
            uniformPos.emplace_back(min.x + kRowsInset + rules.rowSpacing * c, kGridHeight,
                                    min.z + rules.rowDepth + kRowSpacing * r);
          }
        }
      }
      return;
    }
  }
}

void Pooler::GenerateEnemies(Map map, int round) {
  PlayerDataManager* roster = PlayerDataManager::Instance();
  if (!roster) {
    qv::log::Error("Pooler: no roster to spawn from");
    return;
  }
  std::vector<Properties>& dinoList = roster->DinoList;
  if (round == 1) {
    // A map for 40 characters marks entries 0 to 9 dead before round 1. Later rounds skip this and
    // spawn whoever is still alive in the roster.
    const int takenOut = PlayerDataManager::kRosterSize - RulesOf(map).characters[0];
    for (int i = 0; i < takenOut && i < static_cast<int>(dinoList.size()); ++i) dinoList[i].Alive = false;
  }
  if (DinoTemplate) {
    for (Properties& entry : dinoList) {
      if (entry.index >= PlayerDataManager::kPlayerIndex || !entry.Alive) continue;
      qv::GameObject& bot = world().Instantiate(*DinoTemplate, qv::Vec3(0), qv::kIdentity, &transform());
      // Stays off until it has its index, its roster entry and a start position;
      // ActivateAllPoolObj switches it on.
      bot.SetActive(false);
      allDinoPool.emplace_back(&bot);
      if (CharacterSpawning* controller = ControllerOf(bot)) {
        controller->SetIndex(entry.index);
        // Points into DinoList, so the list must not be rebuilt or resized while the bot uses it.
        controller->properties = &entry;
      }
      NameTag(bot, entry.index);
    }
  }
  // The player joins the pool without a look at its Alive flag and takes a shuffled place like the
  // bots.
  if (Player) {
    allDinoPool.emplace_back(Player);
    if (CharacterSpawning* controller = ControllerOf(*Player)) controller->SetIndex(PlayerDataManager::kPlayerIndex);
  }
}

void Pooler::ActivateAllPoolObj(Map map) {
  if (uniformPos.size() < allDinoPool.size()) {
    qv::log::Error("Pooler: ", uniformPos.size(), " start places for ", allDinoPool.size(), " characters");
  }
  // Stops at the shorter list: with 38 places for 40 characters, the last two in the shuffled pool
  // are neither placed nor switched on here.
  for (size_t i = 0; i < allDinoPool.size() && i < uniformPos.size(); ++i) {
    qv::GameObject& character = *allDinoPool[i];
    CharacterSpawning* controller = ControllerOf(character);
    if (controller) controller->SetStartPosition(uniformPos[i]);
    // When filled, this list has one rotation for each place, so the same index fits both. Teams
    // are set only for such layouts: side 0 for negative z, side 1 otherwise.
    if (!startRotations.empty()) {
      if (controller) controller->SetStartRotation(startRotations[i]);
      if (RulesOf(map).twoTeams) {
        if (auto* member = character.GetComponentInChildren<TeamMember>(true)) member->teamId = uniformPos[i].z < 0 ? 0 : 1;
      }
    }
    if (!character.activeSelf()) character.SetActive(true);
  }
}

}  // namespace quorvix
