/*
 * Hands out shared materials by name from an ordered map, which keeps each one alive with the
 * library and yields the names sorted.
 */
#include "platform/render/MaterialLibrary.h"

namespace qv {

std::shared_ptr<Material> MaterialLibrary::GetOrCreate(const std::string& name, Color baseColor) {
  // A new name first gets a null pointer, replaced at once below.
  auto [it, inserted] = materials.try_emplace(name);
  if (inserted) it->second = std::make_shared<Material>(name, baseColor);
  return it->second;
}

std::shared_ptr<Material> MaterialLibrary::Find(const std::string& name) const {
  auto found = materials.find(name);
  return found == materials.end() ? nullptr : found->second;
}

std::vector<std::string> MaterialLibrary::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, material] : materials) names.push_back(name);
  return names;
}

}  // namespace qv
