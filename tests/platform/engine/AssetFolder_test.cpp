/*
 * Checks how asset names turn into JSON files under one root folder, and that neither a name nor a
 * symbolic link can lead outside it. The tests read the fixture tree or write files into a scratch
 * folder, then compare the answers or the text of the SceneError, which carries the file's display
 * name.
 */
#include "platform/engine/AssetFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "SceneTestTypes.h"
#include "platform/engine/SceneManager.h"

namespace qv::scenetest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(AssetFolderTest, AssetNamesCannotLeaveTheirFolder) {
  for (const char* good : {"Race1", "Obstacles/Spinner", "Door Dash", "a_b-c", "x/y/z"}) {
    EXPECT_TRUE(AssetFolder::IsAssetName(good)) << good;
  }
  // The folder adds ".json" itself, so "a.json" is refused along with parent steps, absolute
  // paths, empty parts and outer spaces.
  for (const char* bad : {"", "..", "../x", "a/../b", "/etc/passwd", "a//b", "a/", " lead", "trail ", "a\\b", "a.json",
                          "C:x", "tab\t", "~/x", "./x"}) {
    EXPECT_FALSE(AssetFolder::IsAssetName(bad)) << bad;
  }
}

TEST(AssetFolderTest, AFileThatLinksOutsideTheFolderIsRefused) {
  ScratchAssets assets;
  // The file exists and holds valid JSON, so the refusal below can't come from a missing or broken
  // file.
  std::filesystem::path outside = assets.root().parent_path() / "outside.json";
  std::ofstream(outside) << R"({"name": "Secret"})";
  std::filesystem::create_directories(assets.root() / "prefabs");
  std::filesystem::create_symlink(outside, assets.root() / "prefabs" / "Link.json");

  AssetFolder folder(assets.root());
  EXPECT_FALSE(folder.Contains("prefabs", "Link"));
  try {
    folder.ReadJson("prefabs", "Link");
    FAIL() << "read a file outside the assets folder";
  } catch (const SceneError& error) {
    EXPECT_THAT(error.what(), HasSubstr("assets/prefabs/Link.json: the file lies outside the assets folder"));
  }
  EXPECT_THROW(folder.ReadJson("prefabs", "../outside"), SceneError);
}

TEST(AssetFolderTest, SyntaxErrorsNameTheLineAndColumn) {
  ScratchAssets assets;
  AssetFolder folder(assets.root());
  // Columns count from 1 and point at the place that breaks the parse. In {"a": tru} the closing
  // brace is character 10, where the literal should have gone on.
  const std::pair<const char*, const char*> cases[] = {
      {"{\"a\": tru}", "line 1, column 10: syntax error while parsing value - invalid literal"},
      {"{\n  \"a\": 1,\n  \"b\": [1, 2,]\n}", "line 3, column 14: "},
      {"{\n  \"a\": 1,\n", "line 3, column 1: syntax error while parsing object key - unexpected end of input"},
      {"{\"a\": \"\xff\"}", "line 1, column 8: "},
      {"[1, 1e400]", "number overflow parsing '1e400'"},
  };
  for (const auto& [text, words] : cases) {
    assets.Write("scenes/Broken.json", text);
    try {
      folder.ReadJson("scenes", "Broken");
      ADD_FAILURE() << text << ": read";
    } catch (const SceneError& error) {
      EXPECT_THAT(error.what(), HasSubstr(std::string("assets/scenes/Broken.json: ") + words)) << text;
    }
  }
}

TEST(AssetFolderTest, ListsTheNamesOfAKindAcrossFolders) {
  AssetFolder folder(kFixtureAssets);
  // Nested prefabs keep their folder in the name, and ElementsAre fixes the order too.
  EXPECT_THAT(folder.Names("prefabs"), ElementsAre("Character", "Props/Hat", "Tile"));
  EXPECT_TRUE(folder.Contains("prefabs", "Props/Hat"));
  EXPECT_FALSE(folder.Contains("prefabs", "Props"));
  EXPECT_EQ(folder.DisplayName("scenes", "Race1"), "assets/scenes/Race1.json");
}

}  // namespace
}  // namespace qv::scenetest
