#pragma once
// Creates the long-lived services from their templates, in list order. A service that already
// exists removes the new copy itself, so the loader may sit in more than one scene. Services that
// are built over a content catalogue are handed it before their creation step runs.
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

 protected:
  void Awake() override;

 private:
  void HandCatalogues(qv::GameObject& service) const;
};

}  // namespace quorvix
