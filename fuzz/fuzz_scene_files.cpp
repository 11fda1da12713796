// The scene and prefab loader: the input is read as a scene file and as a prefab file, each read
// and checked whole as a scene load would. A refusal is a SceneError; anything else is a finding.
#include <cstddef>
#include <cstdint>

#include "FuzzAssets.h"
#include "platform/engine/JsonSceneSource.h"
#include "platform/log/Log.h"
#include "platform/render/scene/RenderAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    qv::log::SetLevel(qv::LogLevel::Off);
    qv::InstallAssetResolvers(qv::fuzz::AssetsCopy());
    return true;
  }();
  (void)ready;
  const auto& assets = qv::fuzz::AssetsCopy();
  qv::fuzz::WriteFile(assets / "scenes" / "Fuzz.json", data, size);
  qv::fuzz::WriteFile(assets / "prefabs" / "Fuzz.json", data, size);
  for (int buildIndex : {0, 1}) {
    try {
      qv::JsonSceneSource scenes(assets);
      scenes.Prepare(buildIndex);
    } catch (const qv::SceneError&) {
    }
  }
  return 0;
}
