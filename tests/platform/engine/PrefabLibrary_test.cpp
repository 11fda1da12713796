/*
 * Checks how prefab templates are built from JSON files, kept, copied and reported when broken. A
 * test first gives the world a file-based scene source, then asks PrefabLibrary for a template by
 * name, which builds it on first use and returns the same object afterwards. Templates sit under
 * an inactive root, so they stay dormant until World::Instantiate makes a live copy. Some tests
 * read the shared fixture assets, others write small files into a scratch folder of their own.
 */
#include "platform/engine/PrefabLibrary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneTestTypes.h"
#include "platform/engine/JsonSceneSource.h"
#include "platform/engine/PrefabCatalog.h"

namespace qv::scenetest {
namespace {

using ::testing::HasSubstr;

class PrefabLibraryTest : public ::testing::Test {
 protected:
  // The journal and the sound resolver are global. The resolver is installed again for every test
  // because one of them takes it away.
  void SetUp() override {
    journal.clear();
    InstallSoundResolver();
  }
  // Must come before the first request for a template, since the files are found through the
  // world's scene source.
  void UseFiles(const std::filesystem::path& assets) {
    world.scenes().SetSource(std::make_unique<JsonSceneSource>(assets));
  }

  World world;
};

TEST_F(PrefabLibraryTest, TemplatesAreBuiltOnceUnderAnInactiveKeptAliveRoot) {
  UseFiles(kFixtureAssets);
  GameObject& tile = PrefabLibrary::Get("Tile");
  // Comparing addresses proves that the second request and the one through Of(world) reach the
  // same template instead of building another.
  EXPECT_EQ(&PrefabLibrary::Get("Tile"), &tile);
  EXPECT_EQ(&PrefabLibrary::Of(world).Template("Tile"), &tile);
  ASSERT_NE(tile.transform().parent(), nullptr);
  GameObject& root = tile.transform().parent()->gameObject();
  EXPECT_EQ(root.name(), "Prefabs");
  EXPECT_FALSE(root.activeSelf());
  EXPECT_TRUE(tile.activeSelf());  // so that copies come out active
  EXPECT_FALSE(tile.activeInHierarchy());
  // Lying in the kept-alive scene is what lets the templates survive a scene load.
  EXPECT_EQ(root.scene(), &world.scenes().keptAliveScene());
  EXPECT_EQ(tile.GetComponent<Tile>()->top.Get(), &tile.transform().GetChild(0).gameObject());

  for (int frame = 0; frame < 3; ++frame) world.Step(0.02f);
  // The template's own flag is active but its root is not, so three frames pass without an Awake.
  // Find skips it for the same reason.
  EXPECT_EQ(tile.GetComponent<Tile>()->awakenings, 0);
  EXPECT_FALSE(tile.GetComponent<Tile>()->isActiveAndEnabled());
  EXPECT_EQ(world.Find("Tile"), nullptr);
}

TEST_F(PrefabLibraryTest, InstantiateMakesALiveCopyPointingAtItsOwnParts) {
  UseFiles(kFixtureAssets);
  GameObject& copy = world.Instantiate(PrefabLibrary::Get("Character"), {3, 0, 0}, kIdentity);
  EXPECT_TRUE(copy.activeInHierarchy());
  // The template has a parent, yet the copy has none and belongs to the active scene, so neither
  // the inactive root nor the kept-alive scene carries over.
  EXPECT_EQ(copy.transform().parent(), nullptr);
  EXPECT_EQ(copy.scene(), &world.scenes().activeScene());
  Character& character = *copy.GetComponent<Character>();
  EXPECT_EQ(character.head.Get(), copy.transform().Find("Body/Head"));
  Gadget& hat = *copy.transform().Find("Body/Hat")->gameObject().GetComponent<Gadget>();
  EXPECT_EQ(character.hatGadget.Get(), &hat);
  // The partner must be the hat object of this copy. A reference left at the template would lead
  // to an object that never becomes active.
  EXPECT_EQ(hat.partner.Get(), &copy.transform().Find("Body/Hat")->gameObject());
  EXPECT_TRUE(hat.isActiveAndEnabled());

  GameObject& tile = world.Instantiate(PrefabLibrary::Get("Tile"));
  // The template was never awake, so the copy starts from zero and counts its own first Awake.
  EXPECT_EQ(tile.GetComponent<Tile>()->awakenings, 1);
  EXPECT_EQ(tile.GetComponent<Tile>()->top.Get(), &tile.transform().GetChild(0).gameObject());
}

TEST_F(PrefabLibraryTest, TemplatesOutliveTheSceneThatFirstUsedThem) {
  UseFiles(kFixtureAssets);
  world.scenes().LoadScene("Sandbox");
  world.Step(0.02f);
  GameObject* tile = &PrefabLibrary::Get("Tile");
  world.scenes().LoadScene("Arena");
  world.Step(0.02f);
  // The same address after a second scene load shows that the template was kept, not rebuilt.
  EXPECT_EQ(&PrefabLibrary::Get("Tile"), tile);
  EXPECT_EQ(world.Find("Player"), nullptr);
  EXPECT_EQ(world.FindObjectsOfType<Character>(true).size(), 0u);
}

TEST_F(PrefabLibraryTest, TemplatesMayReferToEachOther) {
  ScratchAssets assets;
  assets.Write("scenes/build.json", R"({"scenes": []})");
  assets.Write("prefabs/Ping.json", R"({"components": [{"type": "Gadget", "spawn": {"prefab": "Pong"}}]})");
  assets.Write("prefabs/Pong.json", R"({"components": [{"type": "Gadget", "spawn": {"prefab": "Ping"}}]})");
  UseFiles(assets.root());
  // Ping needs Pong, and Pong needs Ping again. The cycle has to end without a second copy of
  // either, so both spawn fields must equal the addresses that Get returns.
  GameObject& ping = PrefabLibrary::Get("Ping");
  GameObject& pong = PrefabLibrary::Get("Pong");
  EXPECT_EQ(ping.GetComponent<Gadget>()->spawn.Get(), &pong);
  EXPECT_EQ(pong.GetComponent<Gadget>()->spawn.Get(), &ping);
}

TEST_F(PrefabLibraryTest, AFailedBuildLeavesNoHalfTemplate) {
  ScratchAssets assets;
  assets.Write("scenes/build.json", R"({"scenes": []})");
  assets.Write("prefabs/Noisy.json",
               R"({"children": [{"name": "Horn", "components": [{"type": "Gadget", "sound": "boom"}]}]})");
  // Checking with the resolver present and then removing it lets the file pass the check but makes
  // the build fail midway, at the sound of the child Horn.
  UseFiles(assets.root());
  // Checked while sounds resolve, built after their resolver went away.
  dynamic_cast<JsonSceneSource&>(*world.scenes().source()).prefabs()->Check("Noisy");
  ComponentRegistry::Global().SetAssetResolver<Sound>(nullptr);
  EXPECT_THROW(PrefabLibrary::Get("Noisy"), SceneError);
  // Restored before the checks, because the registry is global and the second Get below needs it.
  InstallSoundResolver();
  // Destroyed objects go at the end of a frame, so one step is run before counting what is left.
  world.Step(0.02f);
  EXPECT_EQ(world.FindObjectsOfType<Gadget>(true).size(), 0u);
  // The empty root may remain, but nothing of the failed prefab may, neither its top object nor
  // Horn.
  for (GameObject* object : world.objects()) EXPECT_EQ(object->name(), "Prefabs");

  // A failure must not be remembered: the same name builds normally once the sound can be
  // resolved.
  GameObject& noisy = PrefabLibrary::Get("Noisy");
  EXPECT_EQ(noisy.transform().GetChild(0).gameObject().GetComponent<Gadget>()->sound->name, "boom");
}

TEST_F(PrefabLibraryTest, UnknownAndBrokenPrefabsAreSceneErrors) {
  ScratchAssets assets;
  assets.Write("scenes/build.json", R"({"scenes": []})");
  assets.Write("prefabs/Bad.json", R"({"components": [{"type": "Gadget", "count": "many"}]})");
  UseFiles(assets.root());
  // EXPECT_THROW checks only the type. The inner catch examines the text and rethrows, so the
  // outer macro still sees the exception. The file gives no name, so the message calls the object
  // "Bad" after the file.
  EXPECT_THROW(
      {
        try {
          PrefabLibrary::Get("Bad");
        } catch (const SceneError& error) {
          EXPECT_THAT(error.what(),
                      HasSubstr("assets/prefabs/Bad.json: object \"Bad\", component Gadget, field \"count\""));
          throw;
        }
      },
      SceneError);
  EXPECT_THROW(PrefabLibrary::Get("Nowhere"), SceneError);

  World bare;  // scenes from code: no prefab files to take templates from
  EXPECT_THROW(PrefabLibrary::Get("Tile"), SceneError);
}

}  // namespace
}  // namespace qv::scenetest
