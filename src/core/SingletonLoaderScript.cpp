/*
 * Instantiates each listed template and, while the copy's creation is still held back, fills its
 * skin tables and name roster from JSON catalogues. Each kind of data is read only if the copy
 * carries the component for it and no instance of that service is running yet. The construction
 * scope closes at the end of each pass, so one service is finished before the next template is
 * copied.
 */
#include "core/SingletonLoaderScript.h"

#include <nlohmann/json.hpp>

#include "core/GameAssets.h"
#include "core/PlayerDataManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "profile/SkinCatalog.h"
#include "profile/SkinTextureMapper.h"

namespace quorvix {

QV_COMPONENT(SingletonLoaderScript, fields.Add("listSingletonTemplates", &SingletonLoaderScript::listSingletonTemplates)
                                        .Add("skinCatalog", &SingletonLoaderScript::skinCatalog)
                                        .Add("nameCatalog", &SingletonLoaderScript::nameCatalog));

namespace {
constexpr const char* kCatalogKind = "catalog";
}  // namespace

void SingletonLoaderScript::Awake() {
  for (const qv::Ref<qv::GameObject>& serviceTemplate : listSingletonTemplates) {
    // An empty slot in the list is skipped and the later services are still created.
    if (!serviceTemplate) continue;
    // The scope holds back the copy's creation steps until it has its catalogues.
    qv::World::ConstructionScope construction(world());
    HandCatalogues(world().Instantiate(*serviceTemplate));
  }
}

void SingletonLoaderScript::HandCatalogues(qv::GameObject& service) const {
  auto* skinTables = service.GetComponentInChildren<SkinTextureMapper>(true);
  // Instance() can't be this copy, whose creation is held back, so a non-null result means an
  // earlier service exists and parsing for a duplicate would be wasted.
  if (skinTables && !SkinTextureMapper::Instance()) {
    const qv::AssetFolder& assets = GameAssets::Folder();
    if (auto catalog = SkinCatalog::Parse(assets.ReadJson(kCatalogKind, skinCatalog).dump())) {
      skinTables->Load(*catalog);
    } else {
      // A catalogue that does not parse is only logged; the service is still created, without
      // loaded tables.
      qv::log::Error(assets.DisplayName(kCatalogKind, skinCatalog), " is no skins catalogue");
    }
  }
  auto* roster = service.GetComponentInChildren<PlayerDataManager>(true);
  // Text already present in the template wins over the catalogue file.
  if (roster && !PlayerDataManager::Instance() && roster->EditorStuff.empty()) {
    roster->EditorStuff = GameAssets::Folder().ReadJson(kCatalogKind, nameCatalog).dump();
  }
}

}  // namespace quorvix
