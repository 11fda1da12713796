#pragma once
// The Memory Matching round: a 4 x 4 board of picture tiles. Each turn shows the pictures eight at a
// time, asks for one, drops the floor and keeps only the tiles with that picture; the next board
// has one picture more, up to six.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "characters/RoundGuide.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/ParticlePlayer.h"
#include "platform/render/scene/WorldLabel.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rounds/memory/MemoryTile.h"

namespace quorvix {

class MemoryMatchingManager : public RoundGuide {
 public:
  enum class State : int32_t { Wait = 0, Remember = 1, RunToAnswer = 2, ShowResult = 3 };

  static constexpr int GridSize = 4;
  static constexpr float TileRadius = 2.5f;
  static constexpr int maxMemoryTileType = 6;
  static constexpr int numberTileSuggest = 8;
  static constexpr float timeDelayEachRound = 1.5f;
  static constexpr int timeToRemember = 15;
  static constexpr float timePerHideSuggest = 1.0f;
  static constexpr int amountOfTimeShowSuggest = 6;
  static constexpr float timeShowSuggest = 1.5f;
  static constexpr float timeDelayShowQuestion = 1.5f;
  static constexpr int timeAnswerQuestion = 4;
  static constexpr float timeShowResult = 2.5f;
  static constexpr float kFirstTurnDelay = 5;
  static constexpr float kWallBobHeight = 5.5f;
  static constexpr float kWallBobSeconds = 2;
  static constexpr float kStandingSpacing = 1.2f;  // between the places of one tile

  qv::Ref<qv::GameObject> goQuestionHolder;
  qv::Ref<qv::Image> imgQuestion;
  qv::Ref<qv::Text> txtCountTimeCanvas;
  qv::Ref<qv::GameObject> goFloor;
  std::vector<qv::Ref<MemoryTile>> listMemoryTileWall;
  std::vector<qv::Ref<qv::WorldLabel>> listTxtCountTime;
  std::vector<qv::Ref<qv::ParticlePlayer>> listFXConfetti;
  qv::Ref<qv::Transform> trfGridHolder;
  qv::Ref<qv::GameObject> memoryTileTemplate;
  std::array<std::array<qv::Ref<MemoryTile>, GridSize>, GridSize> arrayMemoryTile;  // [x][z]
  std::vector<std::shared_ptr<const qv::Texture>> listMemoryTypeTex;
  std::vector<std::string> listMemoryTypeSprite;
  qv::Ref<qv::ParticlePlayer> psTileDisappear;
  int maxTurnPlayRound1 = 5;
  int maxTurnPlayRound2 = 5;
  int maxTurnPlayRound3 = 5;
  int nextAmountTypeInLevel = 2;
  MemoryTileType rightType = MemoryTileType::Chicken;

  State CurrentState() const { return currentState_; }
  int CurrentTurn() const { return currentTurn_; }

  // Board order: [0][0], [0][1], ..., [3][3].
  std::vector<MemoryTile*> GetListAnswer(bool isRightAnswer) const;
  MemoryTile* GetRandomTile() const;
  // A place to stand on the tile for this turn's answer. The first nine takers get nine places
  // 1.2 apart, middle first, so that a crowd spreads over its tile instead of shoving in the middle.
  qv::Vec3 ClaimStandingSpot(const MemoryTile& tile);
  // How many places of the tile were handed out this turn.
  int StandingClaims(const MemoryTile& tile) const;
  // How likely a bot is to run to a right tile this turn.
  float GetRateAnswerTrue() const;
  void PlayFXConfetti();
  void ResetGridTile();
  void SetupGridTileType();

  // While the result shows, the player's stick and jump do nothing.
  bool HoldsPlayerStill() const override { return currentState_ == State::ShowResult; }
  // From the question on: the middle of the nearest tile with the asked picture.
  std::optional<qv::Vec3> SafeSpot(qv::Vec3 from) const override;

 protected:
  void Awake() override;

 private:
  qv::Routine Turns();
  qv::Routine RememberCountDown();
  void ShowSuggestion();
  qv::Routine WrongTilesDisappear();
  void SetText(const std::string& text);

  // Board index of a tile, -1 for one not on the board.
  int BoardIndex(const MemoryTile& tile) const;

  State currentState_ = State::Wait;
  int currentTurn_ = 0;
  std::array<int, GridSize * GridSize> standingClaims_{};
};

}  // namespace quorvix
