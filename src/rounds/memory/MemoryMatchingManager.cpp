/*
 * Runs the round's unending turn loop and answers the bots' questions about the board. Awake
 * builds the tiles and, after a delay, starts Turns, which steps through the four states in order
 * and switches floor, faces and texts to match. Bots poll the state, pick tiles through
 * GetListAnswer and places through ClaimStandingSpot; the first rests on rightType, the second on
 * the claim counters, and Turns renews both during Wait, before bots may use them. The turn number
 * lowers the bots' accuracy but never ends the loop.
 */
#include "rounds/memory/MemoryMatchingManager.h"

#include <algorithm>

#include "core/ScenesManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/tween/TweenService.h"
#include "profile/ToolUtils.h"
#include "ui/AudioManager.h"

namespace quorvix {

QV_COMPONENT(MemoryMatchingManager,
             fields.Add("goQuestionHolder", &MemoryMatchingManager::goQuestionHolder)
                 .Add("imgQuestion", &MemoryMatchingManager::imgQuestion)
                 .Add("txtCountTimeCanvas", &MemoryMatchingManager::txtCountTimeCanvas)
                 .Add("goFloor", &MemoryMatchingManager::goFloor)
                 .Add("listMemoryTileWall", &MemoryMatchingManager::listMemoryTileWall)
                 .Add("listTxtCountTime", &MemoryMatchingManager::listTxtCountTime)
                 .Add("listFXConfetti", &MemoryMatchingManager::listFXConfetti)
                 .Add("trfGridHolder", &MemoryMatchingManager::trfGridHolder)
                 .Add("memoryTileTemplate", &MemoryMatchingManager::memoryTileTemplate)
                 .Add("listMemoryTypeTex", &MemoryMatchingManager::listMemoryTypeTex)
                 .Add("listMemoryTypeSprite", &MemoryMatchingManager::listMemoryTypeSprite)
                 .Add("psTileDisappear", &MemoryMatchingManager::psTileDisappear));

namespace {

void PlaySound(SoundFX sound) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundFX(sound);
}

}  // namespace

void MemoryMatchingManager::Awake() {
  // The upper bound is exclusive: 5 or 6 here, 4 to 6 for the other two. GetRateAnswerTrue takes
  // the number as the turn from which no bot aims for a right tile.
  maxTurnPlayRound1 = qv::Random::Range(5, 7);
  maxTurnPlayRound2 = qv::Random::Range(4, 7);
  maxTurnPlayRound3 = qv::Random::Range(4, 7);
  nextAmountTypeInLevel = 2;
  for (const auto& label : listTxtCountTime) {
    if (label) label->text.clear();
  }
  if (goQuestionHolder) goQuestionHolder->SetActive(false);
  if (goFloor) goFloor->SetActive(true);
  for (const auto& tile : listMemoryTileWall) {
    if (!tile) continue;
    tile->memoryMatchingManager = this;
    tile->SetActiveFace(false);
  }
  // Whatever the holder already contains goes first, so that it keeps only the tiles built below,
  // the ones arrayMemoryTile knows.
  if (trfGridHolder) {
    for (qv::Transform* child : trfGridHolder->children()) world().Destroy(child->gameObject());
  }
  for (int x = 0; x < GridSize && memoryTileTemplate; ++x) {
    for (int z = 0; z < GridSize; ++z) {
      // A tile is 5 units wide, so x and z each take -7.5, -2.5, 2.5 and 7.5, which centres the
      // board on the origin.
      const qv::Vec3 position(x * TileRadius * 2 - 7.5f, 0, z * TileRadius * 2 - 7.5f);
      qv::GameObject& object = world().Instantiate(*memoryTileTemplate, position, qv::kIdentity, trfGridHolder.Get());
      object.SetActive(true);
      object.SetName("Tile (" + std::to_string(x) + " , " + std::to_string(z) + ")");
      MemoryTile* tile = object.GetComponent<MemoryTile>();
      arrayMemoryTile[x][z] = tile;
      if (!tile) continue;
      // SetMemoryType reaches the picture list through this link, so it has to be set before the
      // first turn deals the pictures.
      tile->memoryMatchingManager = this;
      tile->SetActiveFace(false);
    }
  }
  qv::TweenService& tweens = qv::TweenService::Get();
  for (const auto& tile : listMemoryTileWall) {
    if (!tile) continue;
    // Only the height differs from the tile's present position, so a wall tile bobs straight up
    // and down.
    qv::Vec3 top = tile->transform().position();
    top.y = kWallBobHeight;
    tweens.Move(tile->transform(), top, kWallBobSeconds).SetLoops(-1, qv::LoopType::Yoyo);
  }
  currentState_ = State::Wait;
  currentTurn_ = 0;
  ToolUtils::DelayFunction(*this, [this] { StartRoutine(Turns()); }, kFirstTurnDelay);
}

// Comparing the match with the flag lets one test serve both lists: true collects the tiles with
// rightType, false all the others. Empty cells are skipped, so the result can be empty and callers
// must allow for that.
std::vector<MemoryTile*> MemoryMatchingManager::GetListAnswer(bool isRightAnswer) const {
  std::vector<MemoryTile*> answers;
  for (const auto& column : arrayMemoryTile) {
    for (const auto& tile : column) {
      if (tile && (tile->memoryTileType == rightType) == isRightAnswer) answers.push_back(tile.Get());
    }
  }
  return answers;
}

// Null when the drawn cell holds no tile, as on a board without a template.
MemoryTile* MemoryMatchingManager::GetRandomTile() const {
  const int x = qv::Random::Range(0, GridSize);
  const int z = qv::Random::Range(0, GridSize);
  return arrayMemoryTile[x][z].Get();
}

// Gives the slot in standingClaims_: the tile at [2][3] has index 2 * 4 + 3 = 11.
int MemoryMatchingManager::BoardIndex(const MemoryTile& tile) const {
  for (int x = 0; x < GridSize; ++x) {
    for (int z = 0; z < GridSize; ++z) {
      if (arrayMemoryTile[x][z].Get() == &tile) return x * GridSize + z;
    }
  }
  return -1;
}

qv::Vec3 MemoryMatchingManager::ClaimStandingSpot(const MemoryTile& tile) {
  // Middle, then the sides, then the corners: the places the earlier takers leave most room around.
  static constexpr std::array<std::array<int, 2>, 9> kPlaces = {
      {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}}};
  const int board = BoardIndex(tile);
  // The counter goes up after it is read, so the first taker gets place 0, the middle, and the
  // fourth place 3, 1.2 units along z. The tenth has claim 9, and 9 % 9 starts again at the
  // middle. A tile off the board always yields its middle and counts nothing.
  const int claim = board < 0 ? 0 : standingClaims_[static_cast<size_t>(board)]++;
  const auto& place = kPlaces[static_cast<size_t>(claim) % kPlaces.size()];
  const qv::Vec3 centre = tile.transform().position();
  return {centre.x + static_cast<float>(place[0]) * kStandingSpacing, centre.y,
          centre.z + static_cast<float>(place[1]) * kStandingSpacing};
}

int MemoryMatchingManager::StandingClaims(const MemoryTile& tile) const {
  const int board = BoardIndex(tile);
  return board < 0 ? 0 : standingClaims_[static_cast<size_t>(board)];
}

float MemoryMatchingManager::GetRateAnswerTrue() const {
  const ScenesManager* scenes = ScenesManager::Instance();
  const int round = scenes ? scenes->currentRound : 1;
  // Without a ScenesManager round 1 applies, and any round other than 1 or 2 uses the third
  // number.
  const int most = round == 1 ? maxTurnPlayRound1 : round == 2 ? maxTurnPlayRound2 : maxTurnPlayRound3;
  const float cap = round == 1 ? 0.95f : 0.99f;
  // The rate falls evenly with the turns: with most = 5 it is 1 on turn 0, capped at 0.95 in round
  // 1, then 0.8, 0.6 and so on to 0 from turn 5. The cap leaves some bots wrong even on the first
  // turn, and the clamp keeps later turns from going negative.
  return std::clamp(static_cast<float>(most - currentTurn_) / static_cast<float>(most), 0.f, cap);
}

std::optional<qv::Vec3> MemoryMatchingManager::SafeSpot(qv::Vec3 from) const {
  // rightType is already drawn during Wait, so answering earlier would give the picture away
  // before the question.
  if (currentState_ != State::RunToAnswer && currentState_ != State::ShowResult) return std::nullopt;
  auto flatSqr = [from](qv::Vec3 to) { return (to.x - from.x) * (to.x - from.x) + (to.z - from.z) * (to.z - from.z); };
  std::optional<qv::Vec3> nearest;
  for (const MemoryTile* tile : GetListAnswer(true)) {
    const qv::Vec3 centre = tile->transform().position();
    if (!nearest || flatSqr(centre) < flatSqr(*nearest)) nearest = centre;
  }
  return nearest;
}

void MemoryMatchingManager::PlayFXConfetti() {
  for (const auto& confetti : listFXConfetti) {
    if (confetti) confetti->Play();
  }
  PlaySound(SoundFX::MemoryNextLevel);
}

void MemoryMatchingManager::ResetGridTile() {
  for (const auto& column : arrayMemoryTile) {
    for (const auto& tile : column) {
      if (!tile) continue;
      tile->SetActiveFace(false);
      // Turns deactivates the wrong tiles whole when the result shows; hiding faces alone would
      // not bring them back.
      tile->gameObject().SetActive(true);
    }
  }
}

void MemoryMatchingManager::SetupGridTileType() {
  const int start = qv::Random::Range(0, maxMemoryTileType);
  const int kinds = nextAmountTypeInLevel;
  std::vector<int> pictures;
  // The numbers wrap: start 5 with three kinds gives 5, 0 and 1. They stay distinct because kinds
  // never exceeds maxMemoryTileType.
  for (int i = 0; i < kinds; ++i) pictures.push_back((start + i) % maxMemoryTileType);
  // Every picture of the level is on the board at least once; the rest repeat them at random.
  while (static_cast<int>(pictures.size()) < GridSize * GridSize) pictures.push_back(pictures[qv::Random::Range(0, kinds)]);
  // Pictures that come up more often are asked for more often.
  rightType = static_cast<MemoryTileType>(pictures[qv::Random::Range(0, static_cast<int>(pictures.size()))]);
  for (const auto& column : arrayMemoryTile) {
    for (const auto& tile : column) {
      // Dealing without replacement: sixteen entries for sixteen cells, each erased once used, so
      // the list runs out exactly at the last cell. An empty cell uses up its entry too. rightType
      // must be drawn before this loop, while the list is still full.
      const int pick = qv::Random::Range(0, static_cast<int>(pictures.size()));
      if (tile) tile->SetMemoryType(static_cast<MemoryTileType>(pictures[pick]));
      pictures.erase(pictures.begin() + pick);
    }
  }
}

void MemoryMatchingManager::SetText(const std::string& text) {
  if (txtCountTimeCanvas) txtCountTimeCanvas->text = text;
}

qv::Routine MemoryMatchingManager::Turns() {
  while (true) {
    currentState_ = State::Wait;
    // The floor returns before ResetGridTile switches off the tile colliders, and no wait lies
    // between, so those still on the board keep something to stand on.
    if (goFloor) goFloor->SetActive(true);
    for (const auto& tile : listMemoryTileWall) {
      if (tile) tile->SetActiveFace(false);
    }
    ResetGridTile();
    SetupGridTileType();
    // Places are counted per turn. Bots claim only in RunToAnswer, so clearing here comes before
    // the first claim of the turn.
    standingClaims_.fill(0);
    co_await qv::WaitSeconds{timeDelayEachRound};

    currentState_ = State::Remember;
    // Runs beside the shows: six of them at 1.5 + 1 s take 15 s, and the delay before the question
    // makes 16.5 s. The countdown displays 15 down to 0, 16 s in all, so its labels clear half a
    // second before the question.
    StartRoutine(RememberCountDown());
    for (int show = 0; show < amountOfTimeShowSuggest; ++show) {
      ShowSuggestion();
      co_await qv::WaitSeconds{timeShowSuggest};
      ResetGridTile();
      co_await qv::WaitSeconds{timePerHideSuggest};
    }
    co_await qv::WaitSeconds{timeDelayShowQuestion};

    currentState_ = State::RunToAnswer;
    for (const auto& tile : listMemoryTileWall) {
      if (!tile) continue;
      tile->SetMemoryType(rightType);
      tile->SetActiveFace(true);
    }
    if (goQuestionHolder) goQuestionHolder->SetActive(true);
    const auto picture = static_cast<size_t>(rightType);
    if (imgQuestion && picture < listMemoryTypeSprite.size()) imgQuestion->sprite = listMemoryTypeSprite[picture];
    co_await qv::WaitSeconds{1};
    // Counts 4 down to 0, five seconds; with the one before it, bots and player have 6 s before
    // the floor goes.
    for (int left = timeAnswerQuestion; left >= 0; --left) {
      SetText(std::to_string(left));
      co_await qv::WaitSeconds{1};
    }

    currentState_ = State::ShowResult;
    SetText("");
    if (goQuestionHolder) goQuestionHolder->SetActive(false);
    if (goFloor) goFloor->SetActive(false);
    for (const auto& column : arrayMemoryTile) {
      for (const auto& tile : column) {
        if (!tile) continue;
        // Showing the face also switches on the collider, so this must happen together with the
        // floor's removal, with no wait between, or those on right tiles would fall as well.
        if (tile->memoryTileType == rightType) {
          tile->SetActiveFace(true);
        } else {
          tile->gameObject().SetActive(false);
        }
      }
    }
    StartRoutine(WrongTilesDisappear());
    PlaySound(SoundFX::Disappear);
    co_await qv::WaitSeconds{timeShowResult};

    PlayFXConfetti();
    // Two pictures on the first turn, six from the fifth on.
    nextAmountTypeInLevel = std::min(nextAmountTypeInLevel + 1, maxMemoryTileType);
    // Raised last, so the rate and the bots' own turn count see one number through the whole turn.
    // A bot picks a new destination in RunToAnswer when its count lags behind this one.
    currentTurn_ += 1;
  }
}

qv::Routine MemoryMatchingManager::RememberCountDown() {
  for (int left = timeToRemember; left >= 0; --left) {
    for (const auto& label : listTxtCountTime) {
      if (label) label->text = std::to_string(left);
    }
    co_await qv::WaitSeconds{1};
  }
  for (const auto& label : listTxtCountTime) {
    if (label) label->text.clear();
  }
}

void MemoryMatchingManager::ShowSuggestion() {
  // Eight distinct tiles: positions already showing their face are drawn again.
  for (const auto& column : arrayMemoryTile) {
    for (const auto& tile : column) {
      if (!tile) return;  // a board that was never built
    }
  }
  int shown = 0;
  // Ends because ResetGridTile hides all faces between shows and only eight of sixteen are needed.
  // Each show draws afresh, so a given tile stays unseen through all six with a chance of 1 in 64.
  while (shown < numberTileSuggest) {
    MemoryTile* tile = GetRandomTile();
    if (!tile || tile->FaceShown()) continue;
    tile->SetActiveFace(true);
    ++shown;
  }
}

qv::Routine MemoryMatchingManager::WrongTilesDisappear() {
  for (const auto& column : arrayMemoryTile) {
    for (const auto& tile : column) {
      if (!tile || tile->memoryTileType == rightType) continue;
      if (psTileDisappear) {
        // One particle player serves all the wrong tiles, so it moves on to the next each frame.
        // The tiles are already inactive by then; only their positions are used.
        psTileDisappear->transform().SetPosition(tile->transform().position());
        psTileDisappear->Play();
      }
      co_await qv::NextFrame{};
    }
  }
}

}  // namespace quorvix
