/*
 * Loads the shipped KnockOut and GameFinish scenes and checks that their summary and result
 * components arrive fully wired. A plain test first runs the scene checker over the assets and
 * keeps the problems that concern these screens. The other tests share a fixture whose Load
 * connects a real JSON scene source to a fresh world, collects load errors and steps one frame.
 * Each then asserts that no error was collected, finds the screen's main component by type and
 * follows its references.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BoxPool.h"
#include "core/EndSceneScript.h"
#include "core/Seat.h"
#include "core/SpinnerDialog.h"
#include "platform/engine/JsonSceneSource.h"
#include "platform/engine/SceneChecker.h"
#include "platform/engine/World.h"
#include "platform/render/scene/ParticlePlayer.h"
#include "platform/render/scene/RenderAssets.h"
#include "platform/render/scene/SceneCamera.h"
#include "platform/render/scene/WorldLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace quorvix::test {
namespace {

using ::testing::IsEmpty;

const std::string kAssets = std::string(QV_SOURCE_DIR) + "/assets";

TEST(ScreenScenes, ReadWithoutProblems) {
  qv::InstallAssetResolvers(kAssets);
  std::vector<std::string> ours;
  // CheckScenes reports on the whole asset folder. Problems whose text mentions neither of the two
  // scenes nor the screen prefabs are dropped, so a fault elsewhere does not fail this test.
  for (const std::string& problem : qv::CheckScenes(kAssets)) {
    if (problem.find("KnockOut") != std::string::npos || problem.find("GameFinish") != std::string::npos ||
        problem.find("prefabs/screens") != std::string::npos) {
      ours.push_back(problem);
    }
  }
  EXPECT_THAT(ours, IsEmpty());
}

class ScreenScene : public ::testing::Test {
 protected:
  void Load(const char* name) {
    qv::InstallAssetResolvers(kAssets);
    // The handler must be in place before LoadScene, or messages raised during the load would not
    // reach errors and the emptiness checks in the tests would prove nothing.
    world.scenes().SetErrorHandler([this](const std::string& message) { errors.push_back(message); });
    world.scenes().SetSource(std::make_unique<qv::JsonSceneSource>(kAssets));
    world.scenes().LoadScene(name);
    world.Step(0.02f);
  }

  qv::World world;
  std::vector<std::string> errors;
};

TEST_F(ScreenScene, SummarySeatsStandOnTheirTiles) {
  Load("KnockOut");
  ASSERT_THAT(errors, IsEmpty());
  BoxPool* summary = world.FindObjectOfType<BoxPool>();
  ASSERT_NE(summary, nullptr);
  EXPECT_TRUE(summary->mainCamera && summary->rectRank && summary->txtRank && summary->btnNextRound);
  ASSERT_TRUE(summary->seatTemplate);
  qv::GameObject& seatObject = world.Instantiate(*summary->seatTemplate);
  seatObject.SetActive(true);
  const Seat* seat = seatObject.GetComponent<Seat>();
  ASSERT_NE(seat, nullptr);
  // The expected tile is the first child of the new instance. A reference still pointing into the
  // template after Instantiate would fail here.
  EXPECT_EQ(seat->tile.Get(), &seatObject.transform().GetChild(0).gameObject());
  EXPECT_TRUE(seat->character && seat->nameText && seat->tileDisappearFX && seat->winFX);
}

TEST_F(ScreenScene, ResultScreenHoldsEveryReferenceAndAFairWheel) {
  Load("GameFinish");
  ASSERT_THAT(errors, IsEmpty());
  EndSceneScript* result = world.FindObjectOfType<EndSceneScript>();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->listGoCharacterTop.size(), 3u);
  EXPECT_EQ(result->listTxtNameTop.size(), 3u);
  for (const auto& model : result->listGoCharacterTop) EXPECT_TRUE(model);
  for (const auto& label : result->listTxtNameTop) EXPECT_TRUE(label);
  EXPECT_TRUE(result->rectTop3Winner && result->rectRadiantGradient && result->goLoser && result->txtRankLose &&
              result->txtNameLose && result->rectUIPart && result->txtGoldAmount && result->txtExpAmount &&
              result->GoldTextHolder && result->ExpTextHolder && result->txtTrophyResult && result->txtRankResult);
  EXPECT_TRUE(result->btnTwiceReward && result->btnMenu && result->btnLoadNextGame && result->rectSpinner &&
              result->goUIClaimer && result->goGoldClaimer && result->goExpClaimer && result->txtFatorReward &&
              result->btnClaimReward && result->btnDismissReward && result->goUINextGame);
  EXPECT_TRUE(result->LevelUpPan && result->StarRotate && result->txtLevelUp && result->txtLevelUpGoldReward &&
              result->txtLevelUpExpReward && result->OkBtn && result->LoadMenuBtn);
  // Hidden until the chain, a spin or a level reaches them.
  EXPECT_FALSE(result->goUIClaimer->activeSelf());
  EXPECT_FALSE(result->goUINextGame->activeSelf());
  EXPECT_FALSE(result->LevelUpPan->activeSelf());

  ASSERT_TRUE(result->spinnerDialog);
  const SpinnerDialog& spinner = *result->spinnerDialog;
  EXPECT_EQ(spinner.endSceneScript.Get(), result);
  EXPECT_TRUE(spinner.btnSpin && spinner.wheelSpinner);
  ASSERT_FALSE(spinner.animationCurves.empty());
  // A curve worth 1 at time 1 finishes at full progress, so a spin that follows it ends on its
  // whole angle.
  EXPECT_FLOAT_EQ(spinner.animationCurves.front().Evaluate(1), 1);
  // One wedge per item, each at the angle that brings it under the pointer.
  ASSERT_EQ(spinner.listItemSpinner.size(), spinner.wheelSpinner->childCount() - 2u);
  // Six wedges of 60 degrees fill the full 360.
  EXPECT_FLOAT_EQ(spinner.anglePerItem, 60);
  EXPECT_FALSE(spinner.listItemWithRate.empty());
}

}  // namespace
}  // namespace quorvix::test
