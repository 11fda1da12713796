/*
 * Sets up a round in one pass from Start: GetMap fills uniformPos with start places and, on some
 * maps, startRotations with matching facings. GenerateEnemies creates switched-off bots for living
 * roster entries and adds the player to allDinoPool. The pool is then shuffled and
 * ActivateAllPoolObj gives character i place i before switching it on. The round controller starts
 * after that, when the characters are in position.
 */
#include "core/Pooler.h"

#include <cmath>

#include "characters/destination/DestinationManager.h"
#include "core/CharacterSpawning.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "core/ScenesManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "profile/HelperFunction.h"

namespace quorvix {

QV_COMPONENT(Pooler, fields.Add("DinoTemplate", &Pooler::DinoTemplate)
                         .Add("DinoPlayerController", &Pooler::DinoPlayerController)
                         .Add("DinoPlayer", &Pooler::DinoPlayer));

namespace {

// In GetSpawnPositions this is an offset from the bottom of the bound; on the maps laid out by
// rows and columns in GetMap it is a world height.
constexpr float kGridHeight = 1.5f;
constexpr float kRowSpacing = 1.3f;
constexpr int kRows = 5;
constexpr int kColumns = 10;
constexpr int kCrownStealPlaces = 40;
constexpr float kSoccerRadius = 12;
constexpr int kSoccerPlaces = 10;

struct GridSize {
  int n;
  int numColumn;
};

// In round 1 the place count matches the roster left by GenerateEnemies: 40 for MemoryMatching,
// where ten entries are taken out, and 50 for the others. Rounds other than 1 and 2 get 10 places.
GridSize GridFor(Map map, int round) {
  if (round == 1) {
    if (map == Map::MemoryMatching) return {40, 8};
    if (map == Map::StatuesGame) return {50, 17};
    return {50, 8};
  }
  if (round == 2) return map == Map::StatuesGame ? GridSize{20, 10} : GridSize{20, 5};
  return {10, 4};
}

// Can give null, so callers test the result.
CharacterSpawning* ControllerOf(qv::GameObject& character) {
  return character.GetComponentInChildren<CharacterSpawning>(true);
}

}  // namespace

// The cached spawner is reused unless its object is already marked for destruction, as it may be
// during a scene change. A spawner created here has no template or player set.
Pooler* Pooler::Instance() {
  if (Pooler* existing = _instance.Get(); existing && !existing->gameObject().IsDestroyRequested()) return existing;
  qv::World& world = qv::World::Current();
  Pooler* found = world.FindObjectOfType<Pooler>();
  if (!found) found = &world.CreateObject("Pooler").AddComponent<Pooler>();
  _instance = found;
  return found;
}

bool Pooler::IsMap40Character(Map map) {
  return map == Map::BlockParty || map == Map::MemoryMatching || map == Map::CrownSteal;
}

std::vector<qv::GameObject*> Pooler::GetAllAlivePlayer() const {
  std::vector<qv::GameObject*> alive;
  for (const auto& character : allDinoPool) {
    if (character && character->activeSelf()) alive.push_back(character.Get());
  }
  return alive;
}

std::vector<qv::Vec3> Pooler::GetSpawnPositions(int n, int numColumn, const qv::Bounds& bound, float yOffset) {
  std::vector<qv::Vec3> places;
  if (n <= 0 || numColumn <= 0) return places;
  const int rows = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(numColumn)));
  const qv::Vec3 size = bound.Size();
  const qv::Vec3 min = bound.Min();
  // One column or one row has no gap to spread over: it stands on the minimum edge.
  const float columnGap = numColumn > 1 ? size.x / static_cast<float>(numColumn - 1) : 0;
  const float rowGap = rows > 1 ? size.z / static_cast<float>(rows - 1) : 0;
  // A remainder of 0 means the front row is full and takes the normal branch. For n = 20 and 8
  // columns there are 3 rows: two full ones and a front row of 4, whose step is a fifth of the
  // width, so its places stand at 4/5, 3/5, 2/5 and 1/5.
  const int frontCount = n % numColumn;
  for (int r = rows - 1; r >= 0; --r) {
    if (r == 0 && frontCount != 0) {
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
  // Without a ScenesManager, as when the scene is run alone, the round counts as the first.
  const int round = scenes ? scenes->currentRound : 1;

  Player = DinoPlayerController;
  if (DinoPlayer) DinoPlayer->SetActive(true);
  allDinoPool.clear();
  GetMap(map, round);
  GenerateEnemies(map, round);
  // Shuffling the characters and not the places keeps each facing in startRotations beside its own
  // place.
  HelperFunction::Shuffle(allDinoPool);
  ActivateAllPoolObj(map);
  GameManager::Instance()->StartGame();
  // Set after StartGame returns, so code running inside that call does not see it set by this
  // method.
  isSpawnAllEnemy = true;
}

// On failure bound keeps its earlier value and GetMap leaves with no places; ActivateAllPoolObj
// then logs the shortage and switches nobody on.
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
  // An empty list is also the sign for ActivateAllPoolObj that this map sets no facings.
  startRotations.clear();
  switch (map) {
    case Map::MemoryMatching:
    case Map::Race1:
    case Map::Race2:
    case Map::Race3:
    case Map::TileFall:
    case Map::StatuesGame:
    case Map::Race4: {
      if (!ReadStartingGround()) return;
      const GridSize grid = GridFor(map, round);
      uniformPos = GetSpawnPositions(grid.n, grid.numColumn, bound, kGridHeight);
      return;
    }
    case Map::Hexagon: {
      qv::GameObject* ground = world().FindWithTag("StartingGround");
      if (!ground) return;
      // Each child of the ground marks one place, raised by one unit.
      for (qv::Transform* place : ground->transform().children()) uniformPos.push_back(place->position() + qv::Vec3(0, 1, 0));
      return;
    }
    case Map::Planet:
      for (qv::GameObject* point : world().FindGameObjectsWithTag("StartingPoint")) {
        uniformPos.push_back(point->transform().position());
      }
      return;
    case Map::CrownSteal: {
      std::vector<qv::GameObject*> candidates = world().FindGameObjectsWithTag("StartingPoint");
      for (int k = 0; k < kCrownStealPlaces && !candidates.empty(); ++k) {
        const int pick = qv::Random::Range(0, static_cast<int>(candidates.size()));
        const qv::Vec3 position = candidates[pick]->transform().position();
        uniformPos.push_back(position);
        // The direction from the point to the world origin, so characters face the centre.
        startRotations.push_back(qv::LookRotation(-position, qv::axis::up));
        // Removing the pick keeps two characters from getting the same point. With fewer than 40
        // points the loop ends early.
        candidates.erase(candidates.begin() + pick);
      }
      return;
    }
    case Map::Soccer:
      for (int k = 0; k < kSoccerPlaces; ++k) {
        // Starts at 18 degrees and moves on by 36, so no place lies on z = 0: k = 0 to 4 (18 to
        // 162 degrees) have positive z and k = 5 to 9 negative z. The team split in
        // ActivateAllPoolObj depends on this for five a side.
        const float angle = 0.31415927f + static_cast<float>(k) * 0.62831855f;
        const qv::Vec3 place(kSoccerRadius * std::cos(angle), 1.0f, kSoccerRadius * std::sin(angle));
        uniformPos.push_back(place);
        startRotations.push_back(qv::LookRotation(qv::Vec3(-place.x, -1, -place.z), qv::axis::up));
      }
      return;
    case Map::DoorDash:
    case Map::SeeSaw:
    case Map::BlockParty:
    case Map::JumpClub: {
      if (!ReadStartingGround()) return;
      const qv::Vec3 min = bound.Min();
      const qv::Vec3 max = bound.Max();
      // On DoorDash the ten columns run from min.x + 2 to min.x + 47 and the five rows from min.z
      // + 4 to min.z + 9.2. BlockParty uses neither value.
      const float spacing = map == Map::DoorDash ? 5.f : map == Map::SeeSaw ? 4.3f : 5.f;
      const float depth = map == Map::DoorDash ? 4.f : map == Map::SeeSaw ? 6.f : 2.f;
      for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
          if (map == Map::BlockParty) {
            // Independent random draws, kept 4 units inside each edge; r and c only count to 50
            // here.
            uniformPos.emplace_back(qv::Random::Range(min.x + 4, max.x - 4), kGridHeight,
                                    qv::Random::Range(min.z + 4, max.z - 4));
          } else {
            uniformPos.emplace_back(min.x + 2 + spacing * c, kGridHeight, min.z + depth + kRowSpacing * r);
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
    const int takenOut = map == Map::Soccer ? 40 : IsMap40Character(map) ? 10 : 0;
    // Written to the roster itself, so these entries stay dead after this scene. Soccer leaves
    // indices 40 to 49, nine bots and the player, for its ten places; the 40-character maps leave
    // 10 to 49.
    for (int i = 0; i < takenOut && i < static_cast<int>(dinoList.size()); ++i) dinoList[i].Alive = false;
  }
  if (DinoTemplate) {
    for (Properties& entry : dinoList) {
      if (entry.index >= PlayerDataManager::kPlayerIndex || !entry.Alive) continue;
      qv::GameObject& bot = world().Instantiate(*DinoTemplate, qv::Vec3(0), qv::kIdentity, &transform());
      // Kept off until ActivateAllPoolObj has set the start place.
      bot.SetActive(false);
      allDinoPool.emplace_back(&bot);
      if (CharacterSpawning* controller = ControllerOf(bot)) {
        controller->SetIndex(entry.index);
        // Points into DinoList, so the roster must not be reallocated while the bot exists.
        controller->properties = &entry;
      }
    }
  }
  // The player joins whatever its Alive flag says, and last, which the shuffle then hides.
  if (Player) {
    allDinoPool.emplace_back(Player);
    if (CharacterSpawning* controller = ControllerOf(*Player)) controller->SetIndex(PlayerDataManager::kPlayerIndex);
  }
}

void Pooler::ActivateAllPoolObj(Map map) {
  if (uniformPos.size() < allDinoPool.size()) {
    qv::log::Error("Pooler: ", uniformPos.size(), " start places for ", allDinoPool.size(), " characters");
  }
  // Characters beyond the last place are left as they are, so surplus bots stay switched off.
  for (size_t i = 0; i < allDinoPool.size() && i < uniformPos.size(); ++i) {
    qv::GameObject& character = *allDinoPool[i];
    CharacterSpawning* controller = ControllerOf(character);
    if (controller) controller->SetStartPosition(uniformPos[i]);
    if (!startRotations.empty()) {
      // Indexing by i holds because GetMap adds a facing with each place on the maps that use
      // them.
      if (controller) controller->SetStartRotation(startRotations[i]);
      if (map == Map::Soccer) {
        if (auto* member = character.GetComponentInChildren<TeamMember>(true)) member->teamId = uniformPos[i].z < 0 ? 0 : 1;
      }
    }
    if (!character.activeSelf()) character.SetActive(true);
  }
}

}  // namespace quorvix
