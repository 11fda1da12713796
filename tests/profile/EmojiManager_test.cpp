/*
 * Drives the emoji manager in a world that is stepped by hand. ShowRandomEmoji moves an instance
 * from listEmojiFree to listEmojiUsed and hangs it under a holder; after 2.5 s of world time it is
 * switched off and listed as free again, still under that holder. ShowEmoji gives the caller's own
 * instance the same time on screen without drawing on the pool. The remaining tests cover looking
 * up templates by id and where the templates come from.
 */
#include "profile/EmojiManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/render/scene/ParticlePlayer.h"
#include "profile/EmojiCatalog.h"

namespace quorvix::testing {
namespace {

constexpr float kFrame = 1.f / 60;

class EmojiManagerTest : public ::testing::Test {
 protected:
  EmojiManagerTest() { qv::Random::InitState(99); }
  // The shipped catalogue is static state that outlives a test, so it is cleared here to keep the
  // last test's catalogue from reaching others.
  ~EmojiManagerTest() override { EmojiCatalog::SetShipped({}); }

  // A manager over templates with these ids (icons "icon" + id), made before its creation step.
  EmojiManager& CreateManager(const std::vector<std::string>& ids) {
    // The manager's creation step waits while this scope is open, so the loop can fill
    // listEmojiTemplates before the pool is built from it. Without the scope the manager would
    // find no templates and turn to the shipped catalogue, as in the last test.
    qv::World::ConstructionScope scope(world);
    qv::GameObject& object = world.CreateObject("EmojiManager");
    EmojiManager& manager = object.AddComponent<EmojiManager>();
    for (const std::string& id : ids) {
      qv::GameObject& effect = world.CreateObject("Effect" + id, &object.transform());
      effect.SetActive(false);
      manager.listEmojiTemplates.push_back({id, "icon" + id, &effect.AddComponent<qv::ParticlePlayer>()});
    }
    return manager;
  }

  // The holder stands away from the origin so that local and world placement differ. An instance
  // that kept a world position of (0, 0, 0) when moved under it would get the local position (-3,
  // -2, -1).
  qv::Transform& Holder(const std::string& name) {
    qv::GameObject& head = world.CreateObject(name);
    head.transform().SetPosition({3, 2, 1});
    return head.transform();
  }

  // Steps whole frames, so the wait can run over by up to one frame. The 1e-9 slack avoids an
  // extra frame when rounding leaves the clock a hair short of the end.
  void Seconds(double seconds) {
    const double end = world.time().time + seconds;
    while (world.time().time < end - 1e-9) world.Step(kFrame);
  }

  static std::vector<std::string> Ids(const std::vector<Emoji>& emojis) {
    std::vector<std::string> ids;
    for (const Emoji& emoji : emojis) ids.push_back(emoji.id);
    return ids;
  }

  qv::World world;
};

TEST_F(EmojiManagerTest, PoolHoldsTwoIdleInstancesPerCatalogueEmote) {
  EmojiManager& manager = CreateManager({"00", "01", "02", "03"});
  // Four ids with two instances each make eight.
  ASSERT_EQ(manager.listEmojiFree.size(), 8u);
  EXPECT_TRUE(manager.listEmojiUsed.empty());
  std::set<const qv::ParticlePlayer*> distinct;
  for (const auto& ps : manager.listEmojiFree) {
    EXPECT_FALSE(ps->gameObject().activeSelf());
    EXPECT_EQ(ps->transform().parent(), &manager.transform());
    // Collecting addresses in a set shows that no instance is listed twice, which the size of the
    // list alone would not.
    distinct.insert(ps.Get());
  }
  EXPECT_EQ(distinct.size(), 8u);
}

TEST_F(EmojiManagerTest, AtMostThePoolPlaysAtOnce) {
  EmojiManager& manager = CreateManager({"00", "01", "02", "03"});
  std::vector<qv::Transform*> heads;
  // Ten requests meet eight instances, so the last two find the free list empty and must leave
  // their heads without a child.
  for (int bot = 0; bot < 10; ++bot) {
    heads.push_back(&Holder("Head" + std::to_string(bot)));
    manager.ShowRandomEmoji(*heads.back());
  }
  EXPECT_EQ(manager.listEmojiUsed.size(), 8u);
  EXPECT_TRUE(manager.listEmojiFree.empty());
  EXPECT_EQ(heads[8]->childCount(), 0) << "the exhausted pool shows nothing";
  EXPECT_EQ(heads[9]->childCount(), 0);
  for (int bot = 0; bot < 8; ++bot) {
    ASSERT_EQ(heads[bot]->childCount(), 1);
    const qv::GameObject& shown = heads[bot]->GetChild(0).gameObject();
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_TRUE(shown.GetComponent<qv::ParticlePlayer>()->IsAlive());
  }
}

TEST_F(EmojiManagerTest, ARandomEmoteIsIdleAgainTwoAndAHalfSecondsLater) {
  EmojiManager& manager = CreateManager({"00"});
  qv::Transform& head = Holder("Head");
  // Moves the clock off zero first. An end time counted from the start of the world instead of
  // from the call would already have passed and fail the check at 2.45 s.
  Seconds(10);
  manager.ShowRandomEmoji(head);
  manager.ShowRandomEmoji(head);
  EXPECT_TRUE(manager.listEmojiFree.empty());
  ASSERT_EQ(head.childCount(), 2);
  EXPECT_EQ(head.GetChild(0).localPosition(), (qv::Vec3{0, 0, 0})) << "keeps its local placement";
  // The two waits bracket the 2.5 s limit: still in use after 2.45 s, free again after about 2.55
  // s.
  Seconds(2.45);
  EXPECT_EQ(manager.listEmojiUsed.size(), 2u);
  Seconds(0.1);
  EXPECT_EQ(manager.listEmojiFree.size(), 2u);
  EXPECT_TRUE(manager.listEmojiUsed.empty());
  EXPECT_FALSE(head.GetChild(0).gameObject().activeSelf());
  EXPECT_EQ(head.childCount(), 2) << "it stays under its last holder";
  qv::Transform& other = Holder("Other");
  manager.ShowRandomEmoji(other);
  EXPECT_EQ(other.childCount(), 1) << "drawn again";
}

TEST_F(EmojiManagerTest, AnInstanceThatDiedWithItsHolderLeavesThePool) {
  EmojiManager& manager = CreateManager({"00"});
  qv::Transform& head = Holder("Head");
  manager.ShowRandomEmoji(head);
  // The shown instance is a child of the head and is destroyed with it, leaving its entry in the
  // used list without a live object.
  world.Destroy(head.gameObject());
  // Waits past the 2.5 s so that the manager comes to the dead entry, which must be dropped and
  // not returned to the free list.
  Seconds(3);
  EXPECT_TRUE(manager.listEmojiUsed.empty());
  EXPECT_EQ(manager.listEmojiFree.size(), 1u);
  // One instance is left, so the first call takes it and the second gets nothing; the used list
  // ends at 1, not 2.
  manager.ShowRandomEmoji(Holder("Next"));
  manager.ShowRandomEmoji(Holder("Last"));
  EXPECT_EQ(manager.listEmojiUsed.size(), 1u);
}

TEST_F(EmojiManagerTest, ShowEmojiPlaysTheGivenInstanceForTwoAndAHalfSeconds) {
  EmojiManager& manager = CreateManager({"00"});
  qv::Transform& head = Holder("PlayerHead");
  // This copy is made outside the pool, so both pooled instances must still be free after it is
  // shown.
  qv::GameObject& mine = world.Instantiate(manager.listEmojiTemplates[0].particleSystem->gameObject(), &head);
  qv::ParticlePlayer& ps = *mine.GetComponent<qv::ParticlePlayer>();
  manager.ShowEmoji(ps, head);
  EXPECT_TRUE(mine.activeSelf());
  EXPECT_EQ(manager.listEmojiFree.size(), 2u) << "the pool is not touched";
  Seconds(2.45);
  EXPECT_TRUE(mine.activeSelf());
  Seconds(0.1);
  EXPECT_FALSE(mine.activeSelf());
}

// With "05" at indexes 1 and 3 the later one wins, while "42" matches nothing and falls back to
// index 0. The record returned points at the template's own particle system, not at a copy, so a
// caller that wants its own must instantiate it.
TEST_F(EmojiManagerTest, NewInstanceTakesTheLastMatchOrElseTheFirstEmote) {
  EmojiManager& manager = CreateManager({"00", "05", "01", "05"});
  const Emoji five = manager.GetNewEmojiInstance("05");
  EXPECT_EQ(five.id, "05");
  EXPECT_EQ(five.particleSystem.Get(), manager.listEmojiTemplates[3].particleSystem.Get());
  const Emoji unknown = manager.GetNewEmojiInstance("42");
  EXPECT_EQ(unknown.id, "00");
  EXPECT_EQ(unknown.sprite, "icon00");
  EXPECT_EQ(unknown.particleSystem.Get(), manager.listEmojiTemplates[0].particleSystem.Get());
}

// With no templates there is no first emote to fall back on, and the pool is empty as well, so
// showing an emote must do nothing.
TEST_F(EmojiManagerTest, NewInstanceFromAnEmptyCatalogueIsAnEmptyRecord) {
  EmojiManager& manager = CreateManager({});
  const Emoji none = manager.GetNewEmojiInstance("00");
  EXPECT_TRUE(none.id.empty());
  EXPECT_FALSE(none.particleSystem);
  manager.ShowRandomEmoji(Holder("Head"));
  EXPECT_TRUE(manager.listEmojiUsed.empty());
}

// The result follows the order of the ids asked for, not that of the templates. An unknown id is
// left out instead of being replaced by the first emote as in GetNewEmojiInstance, so the result
// can be shorter than the request.
TEST_F(EmojiManagerTest, ListFollowsTheSlotsAndSkipsUnknownIds) {
  EmojiManager& manager = CreateManager({"00", "01", "02", "03", "05"});
  EXPECT_EQ(Ids(manager.GetListEmoji({"05", "01", "02", "03"})), (std::vector<std::string>{"05", "01", "02", "03"}));
  EXPECT_EQ(Ids(manager.GetListEmoji({"00", "99", "02"})), (std::vector<std::string>{"00", "02"}));
  EXPECT_TRUE(manager.GetListEmoji({}).empty());
}

TEST_F(EmojiManagerTest, WithoutAuthoredTemplatesTheShippedCatalogueServes) {
  const auto catalog = EmojiCatalog::LoadFile(std::filesystem::path(QV_SOURCE_DIR) / "assets/catalog/emotes.json");
  ASSERT_TRUE(catalog);
  // The catalogue must be set before the component is added: no construction scope is open here,
  // so the manager takes its templates and fills its pool during AddComponent.
  EmojiCatalog::SetShipped(*catalog);
  EmojiManager& manager = world.CreateObject("EmojiManager").AddComponent<EmojiManager>();
  EXPECT_EQ(manager.listEmojiTemplates.size(), catalog->entries.size());
  EXPECT_EQ(manager.listEmojiFree.size(), 2 * catalog->entries.size());
  EXPECT_EQ(manager.GetNewEmojiInstance("03").id, "03");
}

}  // namespace
}  // namespace quorvix::testing
