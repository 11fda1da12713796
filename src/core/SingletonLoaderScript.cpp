/*
 * Loads the process-wide emote catalogue first, then copies each template in turn and fills the
 * copy's skin tables and name roster from JSON assets. Each copy gets its own construction scope,
 * so one service has its data before the next template is copied. The fillings check for a live
 * singleton first, so a repeated load does not read those assets again.
 */
#include "core/SingletonLoaderScript.h"

#include <nlohmann/json.hpp>

#include "core/GameAssets.h"
#include "core/PlayerDataManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/World.h"
#include "profile/EmojiCatalog.h"
#include "profile/SkinCatalog.h"
#include "profile/SkinTextureMapper.h"

namespace quorvix {

QV_COMPONENT(SingletonLoaderScript, fields.Add("listSingletonTemplates", &SingletonLoaderScript::listSingletonTemplates)
                                        .Add("skinCatalog", &SingletonLoaderScript::skinCatalog)
                                        .Add("nameCatalog", &SingletonLoaderScript::nameCatalog)
                                        .Add("emoteCatalog", &SingletonLoaderScript::emoteCatalog));

namespace {
constexpr const char* kCatalogKind = "catalog";
}  // namespace

void SingletonLoaderScript::Awake() {
  LoadEmotes();
  for (const qv::Ref<qv::GameObject>& serviceTemplate : listSingletonTemplates) {
    if (!serviceTemplate) continue;
    // The scope holds back the copy's creation steps until it has its catalogues.
    qv::World::ConstructionScope construction(world());
    HandCatalogues(world().Instantiate(*serviceTemplate));
  }
}

void SingletonLoaderScript::HandCatalogues(qv::GameObject& service) const {
  auto* skinTables = service.GetComponentInChildren<SkinTextureMapper>(true);
  // With an instance already alive, the new copy is the one that goes, so no catalogue is parsed
  // for it.
  if (skinTables && !SkinTextureMapper::Instance()) {
    const qv::AssetFolder& assets = GameAssets::Folder();
    auto catalog = SkinCatalog::Parse(assets.ReadJson(kCatalogKind, skinCatalog).dump());
    if (!catalog) throw qv::SceneError(assets.DisplayName(kCatalogKind, skinCatalog) + ": not a skins catalogue (see the line above)");
    skinTables->Load(*catalog);
  }
  auto* roster = service.GetComponentInChildren<PlayerDataManager>(true);
  // A roster whose template already carries EditorStuff keeps it; the names asset fills an empty
  // one.
  if (roster && !PlayerDataManager::Instance() && roster->EditorStuff.empty()) {
    const qv::AssetFolder& assets = GameAssets::Folder();
    const nlohmann::json names = assets.ReadJson(kCatalogKind, nameCatalog);
    if (!names.is_object()) {
      throw qv::SceneError(assets.DisplayName(kCatalogKind, nameCatalog) +
                           ": expected an object of country codes to name lists");
    }
    // The roster takes its names as JSON text, hence the dump of the checked object.
    roster->EditorStuff = names.dump();
  }
}

void SingletonLoaderScript::LoadEmotes() const {
  // Entries already shipped are kept, so a loader in a later scene returns here without touching
  // the asset.
  if (emoteCatalog.empty() || !EmojiCatalog::Shipped().entries.empty()) return;
  const qv::AssetFolder& assets = GameAssets::Folder();
  auto catalog = EmojiCatalog::Parse(assets.ReadJson(kCatalogKind, emoteCatalog).dump());
  if (!catalog) throw qv::SceneError(assets.DisplayName(kCatalogKind, emoteCatalog) + ": not an emote catalogue (see the line above)");
  EmojiCatalog::SetShipped(std::move(*catalog));
}

}  // namespace quorvix
