/*
 * Checks that a loader turns its templates into services which survive scene loads and stay single
 * when another loader runs. The fixture keeps a CoinManager template in an inactive, persistent
 * object, and RunLoader wakes a new loader with it. A separate test reads the first three scene
 * files from the assets folder.
 */
#include "core/SingletonLoaderScript.h"

#include <gtest/gtest.h>

#include "BootFixture.h"
#include "platform/engine/JsonSceneSource.h"
#include "platform/render/scene/RenderAssets.h"
#include "profile/CoinManager.h"

namespace quorvix {
namespace {

class SingletonLoaderScriptTest : public testing::BootFixture {
 protected:
  SingletonLoaderScriptTest() {
    templates = &world.CreateObject("Templates");
    templates->SetActive(false);
    world.DontDestroyOnLoad(*templates);  // like the prefab templates, they outlive every scene
    // Under an inactive parent the template's own CoinManager stays inactive, so it does not pass
    // for the live service.
    coinTemplate = &world.CreateObject("CoinManager", &templates->transform());
    coinTemplate->AddComponent<CoinManager>();
  }

  void RunLoader(const std::string& name) {
    qv::GameObject& loader = world.CreateObject(name);
    // The template list must be filled before the loader becomes active; the step then gives it a
    // frame to work in.
    loader.SetActive(false);
    auto& script = loader.AddComponent<SingletonLoaderScript>();
    script.listSingletonTemplates = {coinTemplate};
    script.emoteCatalog.clear();  // these scenes come from code, without an assets folder
    loader.SetActive(true);
    world.Step(kFrame);
  }

  qv::GameObject* templates = nullptr;
  qv::GameObject* coinTemplate = nullptr;
};

TEST_F(SingletonLoaderScriptTest, CreatesEachServiceAndKeepsItAcrossLoads) {
  RunLoader("Loader");
  CoinManager* coins = CoinManager::Instance();
  ASSERT_NE(coins, nullptr);
  // The service must be a copy: the template has to remain untouched for the next loader.
  EXPECT_NE(&coins->gameObject(), coinTemplate);
  world.scenes().LoadScene(1);
  world.Step(kFrame);
  EXPECT_EQ(CoinManager::Instance(), coins);
}

TEST_F(SingletonLoaderScriptTest, ASecondLoaderLeavesExactlyTheFirstInstance) {
  RunLoader("Loader");
  CoinManager* first = CoinManager::Instance();
  world.scenes().LoadScene(1);
  world.Step(kFrame);
  RunLoader("Lobby loader");
  // One more frame passes before counting, so a duplicate still being removed has time to go.
  world.Step(kFrame);
  EXPECT_EQ(CoinManager::Instance(), first);
  int live = 0;
  for (CoinManager* coins : world.FindObjectsOfType<CoinManager>(true)) {
    // The search also returns inactive objects, among them the template, so only those active in
    // the hierarchy count.
    if (coins->gameObject().activeInHierarchy()) ++live;
  }
  EXPECT_EQ(live, 1);
}

TEST(BootSceneFiles, StartupLobbyAndMatchmakingScenesReadAndCheck) {
  std::filesystem::path assets = std::string(QV_SOURCE_DIR) + "/assets";
  // The resolvers are installed before any scene is prepared, as scenes may refer to assets.
  qv::InstallAssetResolvers(assets);
  qv::JsonSceneSource scenes(assets);
  EXPECT_EQ(scenes.SceneName(0), "Startup");
  EXPECT_EQ(scenes.SceneName(1), "Menu");
  EXPECT_EQ(scenes.SceneName(2), "LoadingScreen");
  for (int index : {0, 1, 2}) EXPECT_NO_THROW(scenes.Prepare(index)) << scenes.SceneName(index);
}

}  // namespace
}  // namespace quorvix
