/*
 * Checks CheckScenes, which reads the build list, its scenes and the prefabs under an asset folder
 * and returns the problems as a list of messages. An empty list means that everything could be
 * read. The tests run it on the shared fixtures and on scratch folders with deliberate mistakes,
 * and ElementsAre fixes both the number and the order of the messages.
 */
#include "platform/engine/SceneChecker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneTestTypes.h"

namespace qv::scenetest {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(SceneCheckerTest, EveryFixtureSceneAndPrefabReads) {
  InstallSoundResolver();
  EXPECT_THAT(CheckScenes(kFixtureAssets), IsEmpty());
}

TEST(SceneCheckerTest, ReportsEveryProblemOnce) {
  InstallSoundResolver();
  ScratchAssets assets;
  // Good.json uses the Character prefab, so the fixture prefabs must be present or it would add a
  // problem of its own.
  assets.CopyFixturePrefabs();
  assets.Write("scenes/build.json", R"({"scenes": ["Good", "Typo", "Missing", "UsesBad", "AlsoUsesBad"]})");
  assets.Write("scenes/Good.json", R"({"objects": [{"prefab": "Character"}]})");
  assets.Write("scenes/Typo.json", R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "sped": 1}]}]})");
  assets.Write("scenes/UsesBad.json", R"({"objects": [{"prefab": "Bad"}]})");
  assets.Write("scenes/AlsoUsesBad.json", R"({"objects": [{"name": "Row", "children": [{"prefab": "Bad"}]}]})");
  // Two scenes use this prefab, one at the top level and one in a child, yet its fault is expected
  // once, under the prefab's own file.
  assets.Write("prefabs/Bad.json", R"({"components": [{"type": "Gadget", "mood": "Grumpy"}]})");
  // No scene mentions this prefab, so it is found only if the prefabs are checked in their own
  // right.
  assets.Write("prefabs/Unused.json", R"({"name": "Unused", "layer": -1})");

  EXPECT_THAT(CheckScenes(assets.root()),
              ElementsAre(HasSubstr("scenes/Typo.json: object \"A\", component Gadget: unknown field \"sped\""),
                          HasSubstr("scenes/Missing.json: no such file"),
                          HasSubstr("prefabs/Bad.json: object \"Bad\", component Gadget, field \"mood\""),
                          AllOf(HasSubstr("prefabs/Unused.json"), HasSubstr("layer"))));
}

TEST(SceneCheckerTest, ABrokenBuildListIsTheOneProblem) {
  ScratchAssets assets;
  assets.Write("scenes/build.json", R"({"scenes": ["Menu", "Menu"]})");
  // Neither listed scene has a file, but with an invalid list the check stops there and reports no
  // missing scenes. The index counts from zero, so scenes[1] is the second entry.
  EXPECT_THAT(CheckScenes(assets.root()),
              ElementsAre(HasSubstr("scenes/build.json: scenes[1]: the scene \"Menu\" is listed twice")));
  EXPECT_THAT(CheckScenes(assets.root() / "nowhere"), ElementsAre(HasSubstr("scenes/build.json: no such file")));
}

}  // namespace
}  // namespace qv::scenetest
