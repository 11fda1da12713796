#include "ui/lobby/MenuUI.h"

#include <memory>
#include <string>
#include <vector>

#include "ui/UiFixture.h"
#include "core/PlayerDataManager.h"
#include "core/ScenesManager.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/scene/BlobShadowCaster.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/CoinManager.h"
#include "ui/RotateShowCse.h"
#include "ui/lobby/StatVisual.h"

namespace quorvix::testing {
namespace {

// The lobby, the matchmaking screen and one round scene; builds nothing, counts what loads.
class LobbyBuild : public qv::SceneSource {
 public:
  explicit LobbyBuild(std::vector<std::string>& loads) : loads(loads) {}
  int SceneCount() const override { return 6; }
  std::string SceneName(int buildIndex) const override {
    static const char* names[] = {"Startup", "Menu", "LoadingScreen", "KnockOut", "GameFinish", "Race1"};
    return names[buildIndex];
  }
  void Build(int buildIndex, qv::World&) override { loads.push_back(SceneName(buildIndex)); }

 private:
  std::vector<std::string>& loads;
};

class BareRoster : public PlayerDataManager {
 protected:
  void Initial() override {}
};

class MenuUITest : public UiFixture {
 protected:
  static constexpr qv::Vec2 kScreen{960, 540};  // half the reference size: one unit is half a pixel

  MenuUITest() {
    ui.SetScreenSize(kScreen);
    world.scenes().SetSource(std::make_unique<LobbyBuild>(loads));
    qv::World::ConstructionScope scope(world);
    roster = &world.CreateObject("PlayerDataManager").AddComponent<BareRoster>();
    roster->listSceneRound1 = {5};
    roster->DinoList.emplace_back(nullptr, false, 0, "Bot");
    world.CreateObject("ScenesManager").AddComponent<ScenesManager>();
    coins = &world.CreateObject("CoinManager").AddComponent<CoinManager>();
  }

  MenuUI& CreateLobby() {
    qv::World::ConstructionScope scope(world);
    hud = &Element("Hud", canvas.transform(), {0, 0}, {0, 0});
    hud->anchorMax = {1, 1};
    hud->gameObject().GetComponent<qv::Image>()->raycastTarget = false;
    left = &Element("Stats", hud->transform(), {300, 900}, {400, 120});
    right = &Element("Play", hud->transform(), {1500, 200}, {400, 160});
    right->gameObject().AddComponent<qv::Button>();
    shadow = &world.CreateObject("Shadow");
    shadow->AddComponent<qv::BlobShadowCaster>();
    changeName = &world.CreateObject("ChangeName");
    character = &world.CreateObject("Character").AddComponent<RotateShowCse>();
    character->isAutoSetSkin = false;
    gold = &world.CreateObject("Gold", &hud->transform()).AddComponent<qv::Text>();

    qv::GameObject& object = world.CreateObject("Menu");
    object.SetActive(false);
    MenuUI& menu = object.AddComponent<MenuUI>();
    menu.Parent = &hud->transform();
    menu.playerRotateScript = character;
    menu.goShadow = shadow;
    menu.StartBtn = right->gameObject().GetComponent<qv::Button>();
    menu.CanvasR = hud;
    menu.goBtnChangeName = changeName;
    menu.txtGoldAmount = gold;
    object.SetActive(true);
    return menu;
  }

  static float CentreX(const qv::RectTransform& rect) { return rect.ScreenRect().center().x; }
  // The play button's centre in screen pixels (the input's origin is bottom-left too).
  qv::Vec2 PlayPoint() const { return right->ScreenRect().center(); }

  std::vector<std::string> loads;
  BareRoster* roster = nullptr;
  CoinManager* coins = nullptr;
  qv::RectTransform* hud = nullptr;
  qv::RectTransform* left = nullptr;
  qv::RectTransform* right = nullptr;
  qv::GameObject* shadow = nullptr;
  qv::GameObject* changeName = nullptr;
  RotateShowCse* character = nullptr;
  qv::Text* gold = nullptr;
};

TEST_F(MenuUITest, PlaySlidesTheLobbyAwaySinksTheCharacterAndStartsOneMatch) {
  MenuUI& menu = CreateLobby();
  Step();
  ASSERT_FALSE(menu.starting);
  roster->DinoList[0].Rank = 3;

  Click(PlayPoint());
  Click(PlayPoint());  // a second press while starting is ignored
  EXPECT_TRUE(menu.starting);
  EXPECT_FALSE(shadow->activeSelf());
  EXPECT_FALSE(changeName->activeSelf());

  Seconds(0.4);
  EXPECT_EQ(character->transform().position().y, 0) << "the character waits 0.5 s before it sinks";
  Seconds(0.1);
  // Centres 1.5 half-widths from the canvas centre, on the side each element stood.
  EXPECT_NEAR(CentreX(*left), kScreen.x / 2 - 1.5f * kScreen.x / 2, 1);
  EXPECT_NEAR(CentreX(*right), kScreen.x / 2 + 1.5f * kScreen.x / 2, 1);

  Seconds(MenuUI::kSinkSeconds);
  EXPECT_NEAR(character->transform().position().y, MenuUI::kSinkHeight, 1e-3);
  EXPECT_TRUE(loads.empty()) << "the match waits 0.8 s more";

  Seconds(MenuUI::kLoadDelaySeconds);
  ASSERT_EQ(loads, std::vector<std::string>{"LoadingScreen"});
  EXPECT_EQ(world.scenes().activeScene().name, "LoadingScreen");
  EXPECT_TRUE(roster->DinoList[0].Alive) << "the roster is restored for the new match";
  EXPECT_EQ(roster->DinoList[0].Rank, Properties::kNotPlaced);
  EXPECT_EQ(ScenesManager::sceneToLoad, 5);

  Seconds(2);
  EXPECT_EQ(loads.size(), 1u) << "two presses start one match";
}

TEST_F(MenuUITest, GoldCountsUpToTheNewBalanceInOneSecondThenChimes) {
  CreateAudio();
  coins->PlusCoin(100 - coins->TotalCoin());
  CreateLobby();
  Step();
  EXPECT_EQ(gold->text, "100") << "the counter starts at the balance";

  coins->PlusCoin(100);
  Seconds(0.5);
  EXPECT_NEAR(std::stoi(gold->text), 150, 3) << "linear";
  EXPECT_TRUE(PlayedEffects().empty());
  Seconds(0.55);
  EXPECT_EQ(gold->text, "200");
  EXPECT_EQ(PlayedEffects(), std::vector<std::string>{"fx7"}) << "GoldCount at the end";
}

TEST_F(MenuUITest, StatsShowLevelExperienceTrophiesAndGold) {
  roster->PlayerData.Level = 4;
  roster->PlayerData.Exp = 30;
  roster->PlayerData.ReqExp = 120;
  roster->PlayerData.Trophy = 17;
  coins->PlusCoin(250 - coins->TotalCoin());
  StatVisual* stats = nullptr;
  {
    qv::World::ConstructionScope scope(world);
    stats = &world.CreateObject("Stats").AddComponent<StatVisual>();
    stats->txtLevel = &world.CreateObject("Level").AddComponent<qv::Text>();
    stats->txtExp = &world.CreateObject("Exp").AddComponent<qv::Text>();
    stats->imgExpFill = &world.CreateObject("Fill").AddComponent<qv::Image>();
    stats->txtTrophy = &world.CreateObject("Trophy").AddComponent<qv::Text>();
    stats->txtGold = &world.CreateObject("Gold").AddComponent<qv::Text>();
  }
  Step();
  EXPECT_EQ(stats->txtLevel->text, "4");
  EXPECT_EQ(stats->txtExp->text, "30/120");
  EXPECT_FLOAT_EQ(stats->imgExpFill->fillAmount, 0.25f);
  EXPECT_EQ(stats->txtTrophy->text, "17");
  EXPECT_EQ(stats->txtGold->text, "250");
}

}  // namespace
}  // namespace quorvix::testing
