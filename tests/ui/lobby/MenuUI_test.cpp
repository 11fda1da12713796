/*
 * Tests the lobby's main screen in a small scene built by hand: the slide into a match, the gold
 * counter, the statistics, the switch to the wardrobe and the change of ranking season. The scene
 * source only records names, so a test can see what a press loads without building it. CreateLobby
 * wires the menu but runs no frame; the balance and months a test wants at the start are set
 * before it, and the first Step comes after. The season fixture adds English texts, a trophy count
 * and the panel that announces a season.
 */
#include "ui/lobby/MenuUI.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ui/UiFixture.h"
#include "core/PlayerDataManager.h"
#include "core/ScenesManager.h"
#include "online/LeaderboardController.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/locale/LocalizationTable.h"
#include "profile/KeyGame.h"
#include "profile/PlayerPrefX.h"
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
  // The world takes ownership of this source, so the names go into the fixture's vector, where the
  // tests can still read them.
  explicit LobbyBuild(std::vector<std::string>& loads) : loads(loads) {}
  // The count and the name table belong together: six names for indices 0 to 5. A scene added to
  // one needs the other changed too, as SceneName does no range check.
  int SceneCount() const override { return 6; }
  std::string SceneName(int buildIndex) const override {
    static const char* names[] = {"Startup", "Menu", "LoadingScreen", "KnockOut", "GameFinish", "Race1"};
    return names[buildIndex];
  }
  void Build(int buildIndex, qv::World&) override { loads.push_back(SceneName(buildIndex)); }

 private:
  std::vector<std::string>& loads;
};

// Initial is left empty so that the base class's version does not run and the roster holds what
// the fixture puts into it.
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
    // Index 5 is Race1 in LobbyBuild. As the only entry it fixes the choice of the first round, so
    // a test can expect exactly 5 in sceneToLoad.
    roster->listSceneRound1 = {5};
    roster->DinoList.emplace_back(nullptr, false, 0, "Bot");
    world.CreateObject("ScenesManager").AddComponent<ScenesManager>();
    coins = &world.CreateObject("CoinManager").AddComponent<CoinManager>();
  }

  // Each call builds another lobby and points the fixture's members at it; the previous one stays
  // in the world. No frame is run, so a caller can wire more fields before its first Step, as
  // LobbyStarts does.
  MenuUI& CreateLobby() {
    qv::World::ConstructionScope scope(world);
    hud = &Element("Hud", canvas.transform(), {0, 0}, {0, 0});
    hud->anchorMax = {1, 1};
    // The hud only carries the two elements that slide, so its own image takes no pointer hits.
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
    // The object stays inactive until its fields are set, so the menu comes alive with its
    // references in place.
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
  // The rank is spoiled only after the lobby has started, so finding it reset below shows that the
  // press did it and not the start-up.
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
  // Half the canvas is 480 pixels and 1.5 times that is 720, so the centres end at 480 - 720 =
  // -240 and 480 + 720 = 1200. Both elements are 200 pixels wide here and thus lie wholly outside
  // the range from 0 to 960.
  EXPECT_NEAR(CentreX(*right), kScreen.x / 2 + 1.5f * kScreen.x / 2, 1);

  Seconds(MenuUI::kSinkSeconds);
  EXPECT_NEAR(character->transform().position().y, MenuUI::kSinkHeight, 1e-3);
  EXPECT_TRUE(loads.empty()) << "the match waits 0.8 s more";

  // The load comes last in the chain: 0.5 s of sliding, then the sinking, then this delay. The
  // frames run so far add up to the whole of it.
  Seconds(MenuUI::kLoadDelaySeconds);
  ASSERT_EQ(loads, std::vector<std::string>{"LoadingScreen"});
  EXPECT_EQ(world.scenes().activeScene().name, "LoadingScreen");
  EXPECT_TRUE(roster->DinoList[0].Alive) << "the roster is restored for the new match";
  EXPECT_EQ(roster->DinoList[0].Rank, Properties::kNotPlaced);
  // LoadingScreen is what loads now, while sceneToLoad holds the round that is to follow it.
  EXPECT_EQ(ScenesManager::sceneToLoad, 5);

  // The second press came right after the first, so a second match would have loaded within these
  // 2 seconds.
  Seconds(2);
  EXPECT_EQ(loads.size(), 1u) << "two presses start one match";
}

TEST_F(MenuUITest, GoldCountsUpToTheNewBalanceInOneSecondThenChimes) {
  CreateAudio();
  // Adding the difference sets the balance to exactly 100, whatever the manager started with.
  coins->PlusCoin(100 - coins->TotalCoin());
  CreateLobby();
  Step();
  EXPECT_EQ(gold->text, "100") << "the counter starts at the balance";

  coins->PlusCoin(100);
  Seconds(0.5);
  // From 100 to 200 in one second is 100 gold a second, so half the time gives 150. The tolerance
  // of 3 allows for 0.03 s of frame timing.
  EXPECT_NEAR(std::stoi(gold->text), 150, 3) << "linear";
  EXPECT_TRUE(PlayedEffects().empty());
  // Together with the first half this makes 1.05 s, just past the end of the count, so the sound
  // has had time to play.
  Seconds(0.55);
  EXPECT_EQ(gold->text, "200");
  EXPECT_EQ(PlayedEffects(), std::vector<std::string>{"fx7"}) << "GoldCount at the end";
}

TEST_F(MenuUITest, StatsShowLevelExperienceTrophiesAndGold) {
  // The record is filled before the first Step, and no menu is created: StatVisual fills its texts
  // from the roster and the coins by itself.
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
  // 30 of the 120 points needed fill a quarter of the bar.
  EXPECT_FLOAT_EQ(stats->imgExpFill->fillAmount, 0.25f);
  EXPECT_EQ(stats->txtTrophy->text, "17");
  EXPECT_EQ(stats->txtGold->text, "250");
}

// The wardrobe button shows the wardrobe's panel and takes the turntable character and its shadow
// away while it shows; the panel closing itself brings them back. Without a panel it does nothing.
TEST_F(MenuUITest, TheWardrobeHidesTheTurntableWhileItShows) {
  MenuUI& menu = CreateLobby();
  Step();
  menu.OpenInventory();
  Step();
  EXPECT_TRUE(character->gameObject().activeSelf()) << "no wardrobe in the scene yet";

  qv::GameObject& wardrobe = world.CreateObject("Wardrobe");
  wardrobe.SetActive(false);
  menu.inventoryPanel = &wardrobe;
  menu.OpenInventory();
  Step();
  EXPECT_TRUE(wardrobe.activeSelf());
  EXPECT_FALSE(character->gameObject().activeSelf());
  EXPECT_FALSE(shadow->activeSelf());

  wardrobe.SetActive(false);
  // The menu is not told that the panel closed. It has to notice the inactive object during this
  // frame.
  Step();
  EXPECT_TRUE(character->gameObject().activeSelf());
  EXPECT_TRUE(shadow->activeSelf());
}

// The month of a season is its last two digits; anything that is not a month titles January.
TEST(MenuUISeason, TheLastTwoDigitsNameTheMonth) {
  // 202301 ends in 01 and 202212 in 12, while 13 and 00 lie outside 1 to 12 and fall back to
  // January. A bare 7 is expected to give January as well, not July.
  const struct {
    int64_t season;
    const char* key;
  } cases[] = {{202301, "SeasonRanking/JANUARY"}, {202212, "SeasonRanking/DECEMBER"}, {202205, "SeasonRanking/MAY"},
               {202313, "SeasonRanking/JANUARY"}, {202300, "SeasonRanking/JANUARY"}, {7, "SeasonRanking/JANUARY"}};
  for (const auto& c : cases) EXPECT_EQ(MenuUI::SeasonMonthKey(c.season), c.key) << c.season;
}

class MenuUISeasonTest : public MenuUITest {
 protected:
  MenuUISeasonTest() {
    qv::LocalizationTable::SetCurrent(
        qv::LocalizationTable::Load(std::filesystem::path(QV_SOURCE_DIR) / "assets" / "locale", "en"));
    qv::World::ConstructionScope scope(world);
    leaderboard = &world.CreateObject("LeaderboardController").AddComponent<LeaderboardController>();
    // A count other than 0 lets the tests tell a reset from trophies that were left alone.
    roster->PlayerData.SetTrophy(75);
  }

  // The lobby starts with the stored and the remote month.
  MenuUI& LobbyStarts(int64_t storedMonth, int64_t remoteMonth) {
    // Both months are in place before the menu exists, and the panel is wired before the first
    // Step, so the menu's first frame finds everything it compares and shows.
    PlayerPrefX::SetLong(KeyGame::CURRENT_MONTH_RANK, storedMonth);
    roster->rankingMonth = remoteMonth;
    MenuUI& menu = CreateLobby();
    {
      qv::World::ConstructionScope scope(world);
      seasonPanel = &world.CreateObject("NewSeason");
      seasonPanel->SetActive(false);
      menu.goNewSeasonPanel = seasonPanel;
      menu.txtNewSeasonLocalize = &world.CreateObject("Message").AddComponent<qv::Text>();
    }
    Step();
    return menu;
  }

  ~MenuUISeasonTest() override { qv::LocalizationTable::SetCurrent({}); }

  LeaderboardController* leaderboard = nullptr;
  qv::GameObject* seasonPanel = nullptr;
};

// The month falls from 12 to 1, but as whole numbers 202301 is above 202212, so the year makes
// this a newer season.
TEST_F(MenuUISeasonTest, AJanuaryAfterADecemberOpensANewSeasonTitledJanuary) {
  MenuUI& menu = LobbyStarts(202212, 202301);
  EXPECT_EQ(PlayerPrefX::GetLong(KeyGame::CURRENT_MONTH_RANK), 202301);
  EXPECT_EQ(roster->PlayerData.Trophy, 0);
  // The default is true, so a false here can only come from a value that was written.
  EXPECT_FALSE(PlayerPrefX::GetBool(KeyGame::OPENED_NEW_SEASON_RANKING, true)) << "the badge shows again";
  EXPECT_EQ(leaderboard->RootUserScoreDataPathkey, "202301");
  EXPECT_TRUE(seasonPanel->activeSelf());
  EXPECT_EQ(menu.txtNewSeasonLocalize->text, "The JANUARY season has begun!");

  menu.ReAnimatePopupLeaderboard();
  EXPECT_FALSE(seasonPanel->activeSelf());
  // The panel is hidden at once and comes back only after the delay. The extra 0.05 s leaves room
  // for the frame that shows it.
  Seconds(MenuUI::kReAnimateSeconds + 0.05);
  EXPECT_TRUE(seasonPanel->activeSelf()) << "shown again to replay its opening";
}

TEST_F(MenuUISeasonTest, AMonth13TitlesTheSeasonJanuary) {
  MenuUI& menu = LobbyStarts(202212, 202213);
  EXPECT_EQ(menu.txtNewSeasonLocalize->text, "The JANUARY season has begun!");
}

TEST_F(MenuUISeasonTest, AnOlderRemoteMonthChangesNothing) {
  LobbyStarts(202301, 202212);
  EXPECT_EQ(PlayerPrefX::GetLong(KeyGame::CURRENT_MONTH_RANK), 202301);
  EXPECT_EQ(roster->PlayerData.Trophy, 75);
  // With true as the default, this holds when nothing was written and fails only on a stored
  // false.
  EXPECT_TRUE(PlayerPrefX::GetBool(KeyGame::OPENED_NEW_SEASON_RANKING, true));
  EXPECT_FALSE(seasonPanel->activeSelf());
}

// The player's entry goes to the board only once the found flag exists: absent, nothing is
// written; false, the entry is added and the flag set.
TEST_F(MenuUISeasonTest, NoLeaderboardEntryWithoutTheFoundFlag) {
  // Counts log lines that mention AddUserScore, so it sees that an entry was attempted, not what a
  // board holds.
  const auto entries = [this] {
    return std::count_if(logLines.begin(), logLines.end(),
                         [](const std::string& line) { return line.find("AddUserScore") != std::string::npos; });
  };
  // Equal months keep a new season from starting, so only the entry logic is at work.
  LobbyStarts(202205, 202205);
  Seconds(1);
  // HasKey is asked because GetBool could not tell an absent flag from a stored false, and the two
  // lead to different results here.
  EXPECT_FALSE(qv::PrefsStore::Current().HasKey(LeaderboardController::IsFoundUserInRemoteKey));
  EXPECT_EQ(entries(), 0);

  PlayerPrefX::SetBool(LeaderboardController::IsFoundUserInRemoteKey, false);
  // A second lobby in the same world runs the start again, this time with the flag present.
  CreateLobby();
  Step();
  EXPECT_TRUE(PlayerPrefX::GetBool(LeaderboardController::IsFoundUserInRemoteKey));
}

}  // namespace
}  // namespace quorvix::testing
