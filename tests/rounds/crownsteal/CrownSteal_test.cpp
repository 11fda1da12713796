/*
 * Plays Crown Steal rounds in a small hand-built world and checks how crowns change hands, how
 * live and final ranks come out, and where bots head. The fixture puts the round's controller,
 * rank manager and crown manager over a floor, and its helpers add bots and a player that are
 * wired into the manager by hand. A test adds its characters, starts a round, hands out crowns or
 * sets hold times itself, and then steps the world or calls the game manager directly. Results are
 * read from the components, from the roster, and from the events that a listener gathers in the
 * order they arrive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/CharacterController.h"
#include "characters/CourseFixture.h"
#include "core/CrownStealRankManager.h"
#include "core/NetworkChecking.h"
#include "core/ScenesManager.h"
#include "platform/physics/SphereCollider.h"
#include "platform/services/events/EventStream.h"
#include "rounds/crownsteal/Crown.h"
#include "rounds/crownsteal/CrownStealAI.h"
#include "rounds/crownsteal/CrownStealDestGetter.h"
#include "rounds/crownsteal/CrownStealGameManager.h"
#include "rounds/crownsteal/CrownStealManager.h"
#include "rounds/crownsteal/CrownStealPlayer.h"

namespace quorvix::test {
namespace {

constexpr int kPlayer = PlayerDataManager::kPlayerIndex;
constexpr float kHolderHeight = 1.55f;

// A Crown Steal round in a small world: the round's controller, qualification and manager over a
// floor, with a crown template as the scene's prefab has it. The countdown never ends, so nobody
// moves of their own and the tests place the characters.
class CrownStealRound : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed makes the random draws, such as who gets a crown or when a bot wanders, repeat
    // from run to run, so the bounds on counts further down do not pass or fail by luck.
    qv::Random::InitState(5);
    NetworkChecking::internetStatus = true;
    // The listener captures this fixture and appends to its list, so it must not outlive the test;
    // TearDown replaces it with an empty one.
    qv::EventStream::SetListener([this](const nlohmann::ordered_json& event) { events.push_back(event); });
    qv::PhysicsSystem::Of(world);
    qv::World::ConstructionScope scope(world);
    world.CreateObject("PlayerDataManager").AddComponent<TestRoster>();
    world.CreateObject("ScenesManager").AddComponent<ScenesManager>();
    qv::GameObject& floor = world.CreateObject("Floor");
    floor.SetTag("StartingGround");
  // The box is one unit thick, so lowering its centre by half a unit puts the walking surface at y
  // = 0, the height at which the tests place characters.
  floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<qv::BoxCollider>().size = {80, 1, 80};
    qv::GameObject& registry = world.CreateObject("DestinationGetter");
    registry.AddComponent<CrownStealDestGetter>();
    registry.AddComponent<DestinationManager>().currentMap = Map::CrownSteal;
    // In the round systems' order: the controller first, so the live rank it sets must stand.
    game = &world.CreateObject("GameManager").AddComponent<CrownStealGameManager>();
    ranks = &world.CreateObject("RankManager").AddComponent<CrownStealRankManager>();
    manager = &world.CreateObject("CrownStealManager").AddComponent<CrownStealManager>();
    qv::GameObject& crown = world.CreateObject("Crown");
    // Switched off before the components go on, so the template itself is not a crown in play that
    // characters could touch.
    crown.SetActive(false);
    crown.AddComponent<Crown>();
    auto& trigger = crown.AddComponent<qv::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 1.1f;
    // The centre lies half a unit under the crown's own origin, which moves the touch zone from
    // above the wearer's head down toward the body.
    trigger.center = {0, -0.5f, 0};
    manager->crownTemplate = crown.GetComponent<Crown>();
    manager->crownStealGameManager = game;
  }

  // Runs before the fixture's members are destroyed, so no event can reach the listener once the
  // list it writes to is gone.
  void TearDown() override { qv::EventStream::SetListener({}); }

  // The round as round `round` would start it, before the crowns: the players' live rank is set.
  void StartRound(int round) {
    // The round number has to be in place before the first step, since that step sets the totals
    // and the live rank that depend on it. Add the characters before calling this, as the tests
    // do, so that they are there when the round starts.
    ScenesManager::Instance()->currentRound = round;
    world.Step(kFrame);
    manager->StopAllRoutines();  // the tests hand out the crowns themselves
  }

  static qv::Transform& AddCrownHolder(qv::Transform& character) {
    qv::GameObject& holder = qv::World::Current().CreateObject("CrownHolder");
    holder.transform().SetParent(&character, false);
    // The parent was set without keeping the world position, so this offset counts from the
    // character's origin and the crown travels with the character.
    holder.transform().SetLocalPosition({0, kHolderHeight, 0});
    return holder.transform();
  }

  // Builds a bot with a roster index and enters it in the manager's list by hand. The brain sits
  // on the parent object of the controller, hence the step up through the transform, and it needs
  // a crown holder of its own because a stolen crown is parented there.
  CrownStealAI& AddBot(int index, qv::Vec3 position) {
    auto& controller =
        CharacterBuilder::BuildBot<CrownStealAIController, CrownStealAI>(world, CharacterAnimatorController());
    controller.SetIndex(index);
    controller.SetStartPosition(position);
    CrownStealAI& brain = *controller.transform().parent()->gameObject().GetComponent<CrownStealAI>();
    brain.crownHolderTransform = &AddCrownHolder(controller.transform());
    manager->listAI.emplace_back(&brain);
    return brain;
  }

  // Builds the ordinary example player, then adds the Crown Steal player to the same object and
  // lets it take over the character. Both the crown manager and the game manager need the
  // reference: the tests hand out crowns through one and work out ranks through the other.
  CrownStealPlayer& AddPlayer(qv::Vec3 position) {
    ExamplePlayer& built = CharacterBuilder::BuildPlayer(world, CharacterAnimatorController());
    built.Character->SetIndex(kPlayer);
    built.Character->SetStartPosition(position);
    qv::World::ConstructionScope scope(world);
    auto& player = built.gameObject().AddComponent<CrownStealPlayer>();
    player.Character = built.Character;
    player.crownHolderTransform = &AddCrownHolder(built.Character->transform());
    // Only one of the two player components on this object should be driving the shared character,
    // so the example one is turned off.
    built.SetEnabled(false);
    manager->player = &player;
    manager->playerControllerTransform = &built.Character->transform();
    game->player = &player;
    return player;
  }

  static void MoveTo(CrownStealAI& bot, qv::Vec3 position) { bot.Characters->Motor->SetPosition(position, true); }

  // Steps whole frames until the time is used up, so the time simulated can exceed the request by
  // part of a frame. Checks near a time limit therefore need a margin wider than one frame.
  void RunFor(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) world.Step(kFrame);
  }

  // (roster index, rank) of every placement reported.
  std::vector<std::pair<int, int>> Placements() const {
    std::vector<std::pair<int, int>> placed;
    for (const auto& event : events) {
      // Events are kept in order of arrival, so the result shows the order of reporting as well as
      // the ranks themselves.
      if (event["type"] == "rank") placed.emplace_back(event["index"], event["rank"]);
    }
    return placed;
  }

  // Returns a reference into the roster, so a test that reads it after a call sees what that call
  // wrote. The index is used unchecked and must lie within the list.
  Properties& Entry(int index) { return PlayerDataManager::Instance()->DinoList[index]; }

  qv::World world;
  // These pointers refer to components that belong to the world above; the fixture does not free
  // them.
  CrownStealRankManager* ranks = nullptr;
  CrownStealGameManager* game = nullptr;
  CrownStealManager* manager = nullptr;
  std::vector<nlohmann::ordered_json> events;
};

// Follows one crown through two thefts. After each, both sides must agree: the loser has let go,
// the new holder points at the crown, and the crown points back at its holder.
TEST_F(CrownStealRound, ATouchStealsTheCrownWhichThenCoolsDownBeforeItChangesHandsAgain) {
  CrownStealAI& holder = AddBot(0, {0, 0, 0});
  CrownStealAI& thief = AddBot(1, {8, 0, 0});
  CrownStealAI& late = AddBot(2, {-8, 0, 0});
  StartRound(1);
  Crown& crown = *manager->GiveCrown(&holder);
  RunFor(0.1f);
  ASSERT_TRUE(holder.HasCrown());

  // One unit from the holder brings the thief into the crown's trigger; from 8 units away it was
  // out of reach.
  MoveTo(thief, {1, 0, 0});
  RunFor(0.1f);
  EXPECT_FALSE(holder.HasCrown());
  EXPECT_EQ(holder.GetCrownEquiped(), nullptr);
  ASSERT_TRUE(thief.HasCrown());
  EXPECT_EQ(thief.GetCrownEquiped(), &crown);
  EXPECT_EQ(crown.crownStealAI.Get(), &thief);
  EXPECT_EQ(crown.curCharacterControllerHolding.Get(), &thief.Characters->transform());
  EXPECT_EQ(crown.transform().parent(), thief.crownHolderTransform.Get());
  EXPECT_FALSE(crown.canCollide);

  // Within the cool-down a touch takes nothing, and the touch goes on: no new contact begins.
  MoveTo(late, {2, 0, 0});
  RunFor(0.1f);
  EXPECT_TRUE(thief.HasCrown());
  EXPECT_FALSE(late.HasCrown());
  // By now about half a second has passed since the thief moved in. The crown can be taken again,
  // yet the bot standing beside it gains nothing, because a theft needs a contact that begins
  // after the cool-down.
  RunFor(0.3f);
  EXPECT_TRUE(crown.canCollide);
  EXPECT_TRUE(thief.HasCrown());

  // Leaving and coming back is what makes a new contact. The frames in between matter: without
  // them the physics would never see the two apart.
  MoveTo(late, {-8, 0, 0});
  RunFor(0.1f);
  // Measured from where the thief stands now, since bodies placed this close together may have
  // moved from the spots they were given.
  MoveTo(late, {thief.Characters->transform().position().x + 1, 0, 0});
  RunFor(0.1f);
  EXPECT_FALSE(thief.HasCrown());
  EXPECT_TRUE(late.HasCrown());
  EXPECT_EQ(crown.crownStealAI.Get(), &late);
}

TEST_F(CrownStealRound, AHolderCannotTakeASecondCrown) {
  CrownStealAI& first = AddBot(0, {0, 0, 0});
  CrownStealAI& second = AddBot(1, {8, 0, 0});
  StartRound(1);
  Crown& firstCrown = *manager->GiveCrown(&first);
  Crown& secondCrown = *manager->GiveCrown(&second);
  RunFor(0.1f);
  // Each bot now stands within reach of the other's crown, so an exchange in either direction
  // would show up in the four checks.
  MoveTo(second, {1, 0, 0});
  RunFor(0.2f);
  EXPECT_EQ(first.GetCrownEquiped(), &firstCrown);
  EXPECT_EQ(second.GetCrownEquiped(), &secondCrown);
  EXPECT_EQ(firstCrown.crownStealAI.Get(), &first);
  EXPECT_EQ(secondCrown.crownStealAI.Get(), &second);
}

TEST_F(CrownStealRound, ThePlayerStealsByTouchAndLosesTheCrownTheSameWay) {
  CrownStealAI& holder = AddBot(0, {0, 0, 0});
  CrownStealPlayer& player = AddPlayer({8, 0, 0});
  StartRound(1);
  Crown& crown = *manager->GiveCrown(&holder);
  RunFor(0.1f);
  player.Character->Motor->SetPosition({1, 0, 0}, true);
  RunFor(0.1f);
  ASSERT_TRUE(player.HasCrown());
  EXPECT_EQ(crown.crownStealPlayer.Get(), &player);
  EXPECT_EQ(crown.crownStealAI.Get(), nullptr);
  EXPECT_FALSE(holder.HasCrown());

  // Together with the 0.1 s already run, this outlasts the cool-down that the player's own theft
  // started; after that the bot steps away and returns to begin a fresh contact.
  RunFor(0.4f);
  MoveTo(holder, {-8, 0, 0});
  RunFor(0.1f);
  MoveTo(holder, {0, 0, 0});
  RunFor(0.1f);
  EXPECT_FALSE(player.HasCrown());
  EXPECT_EQ(player.GetCrownEquiped(), nullptr);
  EXPECT_EQ(crown.crownStealPlayer.Get(), nullptr);
  EXPECT_TRUE(holder.HasCrown());
}

TEST_F(CrownStealRound, EveryCrownGoesToADifferentHolderAndTheFirstToThePlayerHalfTheTime) {
  for (int i = 0; i < 12; ++i) AddBot(10 + i, {3.f * static_cast<float>(i) - 16, 0, 6});
  CrownStealPlayer& player = AddPlayer({0, 0, -6});
  StartRound(3);
  // Undoes one draw so that the next starts with nobody wearing a crown. The flags are reset by
  // hand, and the crown objects are destroyed before the list that leads to them is emptied.
  const auto clear = [&] {
    for (const qv::Ref<CrownStealAI>& bot : manager->listAI) bot->hasCrown = false;
    player.hasCrown = false;
    for (const qv::Ref<Crown>& crown : manager->listCrown) world.Destroy(crown->gameObject());
    manager->listCrown.clear();
  };
  int playerFirst = 0;
  constexpr int kDraws = 40;
  for (int draw = 0; draw < kDraws; ++draw) {
    manager->HandOutCrowns(CrownStealManager::CrownCount(3));
    ASSERT_EQ(manager->listCrown.size(), 1u);
    if (player.HasCrown()) ++playerFirst;
    clear();
  }
  // With 40 draws an even chance gives about 20. The checks accept 11 to 29, wide enough for
  // chance but narrow enough to catch a player who is always or never picked first.
  EXPECT_GT(playerFirst, kDraws / 4);
  EXPECT_LT(playerFirst, kDraws * 3 / 4);

  // Round 2's ten crowns among thirteen characters: ten wear one each.
  manager->HandOutCrowns(CrownStealManager::CrownCount(2));
  EXPECT_EQ(manager->listCrown.size(), 10u);
  const auto holders = std::count_if(manager->listAI.begin(), manager->listAI.end(),
                                     [](const qv::Ref<CrownStealAI>& bot) { return bot->HasCrown(); });
  // The manager made ten crowns, so ten separate wearers prove that nobody was given two.
  EXPECT_EQ(holders + (player.HasCrown() ? 1 : 0), 10);
}

struct LiveRankCase {
  bool holds;
  float seconds;
  int rank;
};

TEST_F(CrownStealRound, HoldersRankFirstEachGroupByHoldTimeAndEqualTimesShareARank) {
  const std::vector<std::pair<bool, float>> bots = {{true, 8}, {true, 5}, {true, 5}, {false, 12}, {false, 3}};
  for (size_t i = 0; i < bots.size(); ++i) {
    CrownStealAI& bot = AddBot(10 + static_cast<int>(i), {4.f * static_cast<float>(i), 0, 0});
    // Holding is set by flag, with no crown object made, because ranking looks at the flag and the
    // time alone.
    bot.hasCrown = bots[i].first;
    bot.timeHoldCrown = bots[i].second;
  }
  StartRound(2);
  // Three bots hold a crown, but the round has ten. The second group's ranks start after that
  // total and not after the number of present holders, which is why they begin at 11.
  ASSERT_EQ(game->totalCrown, 10);
  // A rank is one more than the number of group members with a strictly longer time. A holder at 5
  // s has only the 8 s bot ahead and gets 2, as does one at 6 s; at 1 s three are ahead, giving 4.
  // Without a crown the count starts from 10: 12 s ties with the longest and gets 11, 4 s gets 12,
  // and 0 s gets 13.
  for (const LiveRankCase& c : {LiveRankCase{true, 9, 1}, LiveRankCase{true, 5, 2}, LiveRankCase{true, 6, 2},
                                LiveRankCase{true, 1, 4}, LiveRankCase{false, 20, 11}, LiveRankCase{false, 12, 11},
                                LiveRankCase{false, 4, 12}, LiveRankCase{false, 0, 13}}) {
    EXPECT_EQ(game->GetCharacterRank(c.holds, c.seconds), c.rank) << c.holds << " " << c.seconds;
  }
  game->SetPlayerRank(12);
  EXPECT_EQ(ranks->PlayerRank, 12);
  EXPECT_EQ(Entry(kPlayer).Rank, 12);
}

// Round 1 at the clock: twenty holders. The player wears a crown with the shortest time of all and
// still goes on, reported last; the other holders come longest hold first.
TEST_F(CrownStealRound, AtTheClockTheHoldersAreReportedLongestHoldFirst) {
  std::vector<CrownStealAI*> bots;
  for (int i = 0; i < 25; ++i) bots.push_back(&AddBot(10 + i, {3.f * static_cast<float>(i % 5), 0, 3.f * static_cast<float>(i / 5)}));
  CrownStealPlayer& player = AddPlayer({-10, 0, -10});
  StartRound(1);
  EXPECT_EQ(ranks->PlayerRank, 40);
  // Crowns handed out in roster order; hold times 1 s apart, the first ones held shortest.
  for (int i = 0; i < 19; ++i) {
    manager->GiveCrown(bots[i]);
    // Times run from 2 s for the first bot to 20 s for the nineteenth, so the player's 1 s is
    // below every other holder's.
    bots[i]->timeHoldCrown = 2.f + static_cast<float>(i);
  }
  // A null bot stands for the player, who takes the twentieth and last crown.
  manager->GiveCrown(nullptr);
  player.timeHoldCrown = 1;
  for (int i = 19; i < 25; ++i) bots[i]->timeHoldCrown = 30;  // long ago, without a crown now
  game->SetPlayerRank(game->GetCharacterRank(true, player.timeHoldCrown));
  ASSERT_EQ(ranks->PlayerRank, 20);

  game->CheckGameResult();
  std::vector<std::pair<int, int>> expected;
  // Place 1 goes to index 28, the bot that held for 20 s, and place 19 to index 10, which held for
  // 2 s.
  for (int place = 1; place <= 19; ++place) expected.emplace_back(10 + 19 - place, place);
  expected.emplace_back(kPlayer, 20);
  EXPECT_EQ(Placements(), expected);
  EXPECT_TRUE(game->TimeOver);
  EXPECT_EQ(ranks->playerFinishRank, 20);
  EXPECT_TRUE(Entry(kPlayer).Alive);
  // Those without a crown rank after every holder, the player among them: 21 comes next.
  for (int i = 19; i < 25; ++i) EXPECT_EQ(Entry(10 + i).Rank, 21) << i;
}

TEST_F(CrownStealRound, WithoutACrownAtTheClockThePlayerLosesWithHisLiveRank) {
  CrownStealAI& holder = AddBot(10, {0, 0, 0});
  CrownStealAI& faster = AddBot(11, {4, 0, 0});
  CrownStealAI& slower = AddBot(12, {8, 0, 0});
  CrownStealPlayer& player = AddPlayer({-8, 0, 0});
  StartRound(3);
  manager->GiveCrown(&holder);
  holder.timeHoldCrown = 40;
  faster.timeHoldCrown = 12;
  slower.timeHoldCrown = 2;
  player.timeHoldCrown = 5;
  game->SetPlayerRank(game->GetCharacterRank(false, player.timeHoldCrown));
  // One crown in the round puts those without one at 2 or lower, and the 12 s bot is ahead of the
  // player's 5 s, which makes 3.
  ASSERT_EQ(ranks->PlayerRank, 3);

  game->CheckGameResult();
  EXPECT_TRUE(game->TimeOver);
  // Once the player is out, his is the only placement reported. The bots' ranks still go into the
  // roster, where the player's time counts too and pushes the 2 s bot to 4.
  EXPECT_EQ(Placements(), (std::vector<std::pair<int, int>>{{kPlayer, 3}}));
  EXPECT_FALSE(Entry(kPlayer).Alive);
  EXPECT_EQ(Entry(kPlayer).Rank, 3);
  EXPECT_EQ(Entry(10).Rank, 1);
  EXPECT_EQ(Entry(11).Rank, 2);
  EXPECT_EQ(Entry(12).Rank, 4);
  RunFor(0.1f);
  const auto over = std::find_if(events.begin(), events.end(), [](const auto& e) { return e["type"] == "round_over"; });
  ASSERT_NE(over, events.end());
  EXPECT_EQ((*over)["playerQualified"], false);
}

TEST_F(CrownStealRound, HoldersFleeInsideTheArenaAndHeadBackFromItsEdgeWhileTheOthersChase) {
  CrownStealAI& chaser = AddBot(0, {0, 0, 0});
  CrownStealAI& holder = AddBot(1, {10, 0, 0});
  CrownStealAI& farHolder = AddBot(2, {27, 0, 0});
  StartRound(1);
  holder.hasCrown = true;
  farHolder.hasCrown = true;
  world.Step(kFrame);

  const qv::Vec3 flee = manager->GetNewDestination(holder.Characters->transform(), true);
  // The nearest chaser is at x = 0 and the holder at x = 10, so fleeing leads ten units further
  // along the same line.
  EXPECT_NEAR(flee.x, 20, 1e-3f);
  EXPECT_NEAR(flee.z, 0, 1e-3f);
  // The way back from the edge is drawn at random, so the ring's limits are checked over many
  // draws instead of one exact point.
  for (int draw = 0; draw < 20; ++draw) {
    const qv::Vec3 back = manager->GetNewDestination(farHolder.Characters->transform(), true);
    const float radius = std::hypot(back.x, back.z);
    EXPECT_GE(radius, CrownStealManager::kRingInner - 1e-3f);
    EXPECT_LE(radius, CrownStealManager::kRingOuter + 1e-3f);
    EXPECT_FLOAT_EQ(back.y, CrownStealManager::kRingHeight);
  }
  int chases = 0;
  for (int draw = 0; draw < 100; ++draw) {
    const qv::Vec3 step = manager->GetNewDestination(chaser.Characters->transform(), false);
    if (std::abs(step.x - 5) < 1e-3f && std::abs(step.z) < 1e-3f) ++chases;
  }
  EXPECT_GE(chases, 90);  // a step of 5 towards the nearest holder, but for the odd wander
  // Within 5 of the holder it runs right at it.
  MoveTo(chaser, {7, 0, 0});
  world.Step(kFrame);
  int atHolder = 0;
  for (int draw = 0; draw < 100; ++draw) {
    const qv::Vec3 target = manager->GetNewDestination(chaser.Characters->transform(), false);
    if (qv::Distance(target, holder.Characters->transform().position()) < 1e-3f) ++atHolder;
  }
  EXPECT_GE(atHolder, 90);
}

TEST_F(CrownStealRound, ABotOnOneSpotForMoreThanTwoSecondsJumpsOnce) {
  CrownStealAI& bot = AddBot(0, {0, 0, 0});
  StartRound(1);
  RunFor(1.8f);
  // Just under two seconds on one spot, so no jump yet; the next 0.4 s takes the wait past the
  // limit.
  EXPECT_FALSE(bot.Characters->ReadyToJump());
  RunFor(0.4f);
  EXPECT_TRUE(bot.Characters->ReadyToJump());
  // Asking consumes the jump, so a second question straight away gets no. Code that reads this
  // twice in a frame would lose it.
  EXPECT_FALSE(bot.Characters->ReadyToJump());
  // Moving a unit starts the wait again.
  MoveTo(bot, {1.2f, 0, 0});
  RunFor(1.8f);
  EXPECT_FALSE(bot.Characters->ReadyToJump());
}

}  // namespace
}  // namespace quorvix::test
