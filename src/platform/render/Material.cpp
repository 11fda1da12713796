/*
 * Numbers materials and reaches their single colour by property name. An unknown name is logged; a
 * read then still returns the base colour, and a write changes nothing.
 */
#include "platform/render/Material.h"

#include <atomic>

#include "platform/log/Log.h"

namespace qv {
namespace {
// Atomic, so materials made on different threads get different ids.
std::atomic<uint64_t> nextMaterialId{1};
}

Material::Material(std::string name, Color baseColor)
    : name(std::move(name)), id(nextMaterialId++), baseColor(baseColor) {}

Color Material::GetColor(std::string_view property) const {
  if (!HasColor(property)) log::Warning("material ", name, " has no colour ", property);
  return baseColor;
}

void Material::SetColor(std::string_view property, Color color) {
  if (!HasColor(property)) {
    log::Warning("material ", name, " has no colour ", property);
    return;
  }
  baseColor = color;
}

}  // namespace qv
