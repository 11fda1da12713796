#pragma once
// The meshes, materials, textures and particle effects that scene files name, shared so that every
// user of one name holds the same object.
//
// Meshes are the procedural shapes: the shape, then its sizes in world units separated by spaces.
// Sizes left out keep the defaults, which match the colliders' defaults where there is one:
//   "Box"           size 1 1 1, bevel radius 0       "Box 2 1 4", "Box 2 1 4 0.1"
//   "Sphere"        radius 0.5, segments 24, rings 16  "Sphere 1", "Sphere 1 32 24"
//   "Capsule"       radius 0.5, height 2 (caps included), segments 24   "Capsule 0.4 1.6"
//   "Cylinder"      radius 0.5, height 2, segments 24                  "Cylinder 3 0.5"
//   "Cone"          radius 0.5, height 1, segments 24
//   "HexagonPrism"  radius 0.5 (centre to corner), height 1
//   "Ring"          inner radius 0.4, outer radius 0.5, height 0.1, segments 48   "Ring 3 4 0.2"
//   "Plane"         size 1 1 in the xz plane, subdivisions 1           "Plane 10 10"
// Materials: a material made by code under the name (a skin) is used as it is; otherwise
// assets/materials/<Name>.json makes it, every key optional (white, opaque, untextured):
//   {"color": "#FFC04D", "transparent": false, "texture": "Checker", "textureScale": [4, 4],
//    "alphaCutoff": 0}
// Textures and interface sprites: a sprite painted by code (SpriteLibrary), else
// assets/textures/<Name>.png, repeating (materials tile them).
// Particle effects: assets/effects/<Name>.json, one effect written as a ParticlePlayer's "effect".
// Animator controllers: assets/animators/<Name>.json, in AnimatorController::FromJson's form.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/AssetFolder.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshCache.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/scene/UiScreenWriter.h"

namespace qv {

class RenderAssets {
 public:
  explicit RenderAssets(std::filesystem::path assetsFolder);

  // Null for a name with no file; a broken file, or a mesh name that is no shape with sizes, throws
  // SceneError.
  std::shared_ptr<const Mesh> FindMesh(const std::string& name);
  std::shared_ptr<Material> FindMaterial(const std::string& name);
  std::shared_ptr<const Texture> FindTexture(std::string_view name);
  std::shared_ptr<const ParticleEffect> FindEffect(const std::string& name);

  // Materials made by code join the ones files name here.
  MaterialLibrary& materials() { return materials_; }
  // Interface sprites by name, for RenderSystem::DrawInterface; an unknown or broken one is null.
  UiScreenWriter::SpriteLookup Sprites();

 private:
  std::filesystem::path root_;
  AssetFolder folder_;
  MeshCache meshes_;
  MaterialLibrary materials_;
  std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures_;  // null: no such file, or unreadable
  std::set<std::string, std::less<>> unreadableTextures_;
  std::map<std::string, std::shared_ptr<const ParticleEffect>> effects_;
};

// Makes scene files resolve meshes, materials, textures, particle effects and animator controllers
// from this assets folder. The app calls it once before loading scenes; a later call replaces the
// assets of the earlier one. Returns the assets the resolvers now use, which live until that next
// call (objects already handed out live on).
RenderAssets& InstallAssetResolvers(const std::filesystem::path& assetsFolder);

}  // namespace qv
