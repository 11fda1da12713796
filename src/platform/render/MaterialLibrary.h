#pragma once
// The registry of named shared materials: skins, tiles and props refer to materials by name and all
// users of one name share one object.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Material.h"

namespace qv {

class MaterialLibrary {
 public:
  // The material of that name; made with baseColor when there is none yet (an existing one is
  // returned unchanged).
  std::shared_ptr<Material> GetOrCreate(const std::string& name, Color baseColor = colors::white);
  std::shared_ptr<Material> Find(const std::string& name) const;  // null when unknown
  std::vector<std::string> Names() const;                         // sorted
  size_t Size() const { return materials.size(); }

 private:
  std::map<std::string, std::shared_ptr<Material>> materials;
};

}  // namespace qv
