#pragma once
// The skin services over the shipped catalogue, in the order start-up creates them: the mapper is
// filled before the manager reads the player's outfit.
#include <filesystem>

#include <gtest/gtest.h>

#include "MemoryStoreFixture.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "profile/SkinCatalog.h"
#include "profile/SkinManager.h"
#include "profile/SkinTextureMapper.h"

namespace quorvix::testing {

inline const std::filesystem::path kShippedSkins =
    std::filesystem::path(QV_SOURCE_DIR) / "assets" / "catalog" / "skins.json";

inline const SkinCatalog& ShippedCatalog() {
  static const SkinCatalog catalog = [] {
    auto loaded = SkinCatalog::LoadFile(kShippedSkins);
    if (!loaded) throw std::runtime_error("the shipped skins catalogue does not load");
    return *loaded;
  }();
  return catalog;
}

class SkinFixture : public ::testing::Test {
 protected:
  SkinFixture() { qv::Random::InitState(1234); }

  SkinTextureMapper& CreateMapper() {
    SkinTextureMapper& created = world.CreateObject("SkinTextureMapper").AddComponent<SkinTextureMapper>();
    created.Load(ShippedCatalog());
    return created;
  }
  SkinManager& CreateManager() { return world.CreateObject("SkinManager").AddComponent<SkinManager>(); }

  qv::MemoryPrefsStore& store = InstallMemoryStore();
  qv::World world;
};

}  // namespace quorvix::testing
