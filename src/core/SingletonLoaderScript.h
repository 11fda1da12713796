#pragma once
// Creates the long-lived services from their templates, in list order. A service that already
// exists removes the new copy itself, so the loader may sit in more than one scene. Services that
// are built over a content catalogue are handed it before their creation step runs; the emote
// catalogue is loaded once for the process. A catalogue that is missing or does not read stops the
// load with a qv::SceneError naming its file.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace quorvix {

class SingletonLoaderScript : public qv::Component {
 public:
  std::vector<qv::Ref<qv::GameObject>> listSingletonTemplates;
  // Asset names in the assets' catalog folder.
  std::string skinCatalog = "skins";
  std::string nameCatalog = "names";
  std::string emoteCatalog = "emotes";  // empty: the process has no emotes

 protected:
  void Awake() override;

 private:
  void HandCatalogues(qv::GameObject& service) const;
  void LoadEmotes() const;
};

}  // namespace quorvix
