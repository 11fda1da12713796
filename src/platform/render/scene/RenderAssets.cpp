/*
 * Turns the names written in scene files into shared meshes, materials, textures, particle effects
 * and animator controllers. A mesh name is parsed as a shape and numbers; the other kinds are
 * looked up in memory first and then read from the assets folder, a material pulling in its
 * texture on the way. What a file gave is remembered by name, and so is a texture that was not
 * found, while other missing files are looked for again. InstallAssetResolvers hands these lookups
 * to the global component registry, whose resolvers share ownership of the caches.
 */
#include "platform/render/scene/RenderAssets.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteLibrary.h"

namespace qv {

namespace {

struct MaterialFile {
  Color color = colors::white;
  bool transparent = false;
  std::string texture;
  Vec2 textureScale{1, 1};
  float alphaCutoff = 0;
  float edgeBand = 0;
};

// Ties each JSON key to its field; a field added to the struct needs an entry here too before
// files can set it.
QV_STRUCT(MaterialFile, fields.Add("color", &MaterialFile::color)
                            .Add("transparent", &MaterialFile::transparent)
                            .Add("texture", &MaterialFile::texture)
                            .Add("textureScale", &MaterialFile::textureScale)
                            .Add("alphaCutoff", &MaterialFile::alphaCutoff)
                            .Add("edgeBand", &MaterialFile::edgeBand));

// Only for the error message, so a shape added to FindMesh has to be added here by hand.
constexpr const char* kShapeNames = "Box, Sphere, Capsule, Cylinder, Cone, HexagonPrism, Ring, Plane";

// A mesh parameter: sizes are lengths in units, counts are segments or subdivisions.
struct MeshField {
  // Shown in error messages only: the position in the list decides which word of the name a field
  // takes.
  const char* name;
  float value;  // the default
  bool count = false;
};

// Beyond these a mesh costs memory and time out of all proportion to anything a scene shows.
constexpr float kLargestMeshSize = 10000;
constexpr int kMostMeshSegments = 256;

// The values after the shape, each given one replacing its default, each within its limits.
std::vector<float> MeshSizes(const std::string& name, std::istringstream& words, std::vector<MeshField> fields) {
  // The list is the function's own copy, so defaults are overwritten in place. For "Box 2 1 4"
  // three words are read, the bevel keeps its default and the result is {2, 1, 4, 0}.
  std::string word;
  size_t given = 0;
  while (words >> word) {
    if (given == fields.size()) {
      throw SceneError("mesh \"" + name + "\" has more than " + std::to_string(fields.size()) + " sizes");
    }
    const MeshField& field = fields[given];
    float value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be a number, so "2x" fails although from_chars reads the 2; isfinite
    // turns away "inf" and "nan", which from_chars accepts.
    const bool number = error == std::errc() && end == word.data() + word.size() && std::isfinite(value);
    if (field.count && (!number || value < 1 || value > kMostMeshSegments)) {
      throw SceneError("mesh \"" + name + "\", " + field.name + ": \"" + word + "\" is not a count from 1 to " +
                       std::to_string(kMostMeshSegments));
    }
    if (!field.count && (!number || value < 0 || value > kLargestMeshSize)) {
      throw SceneError("mesh \"" + name + "\", " + field.name + ": \"" + word + "\" is not a size from 0 to " +
                       std::to_string(static_cast<int>(kLargestMeshSize)));
    }
    fields[given++].value = value;
  }
  std::vector<float> values;
  for (const MeshField& field : fields) values.push_back(field.value);
  return values;
}

// Counts are read as floats and may have a fraction: "24.4" gives 24 segments and "24.5" gives 25.
// The range check came before, so the result stays within 1 to kMostMeshSegments.
int Count(float value) { return static_cast<int>(std::lround(value)); }

template <typename T>
T ReadAssetFile(const AssetFolder& folder, std::string_view kind, const std::string& name) {
  nlohmann::json document = folder.ReadJson(kind, name);
  // The reader collects references to other objects here. An asset file belongs to no scene that
  // could resolve them, so finding even one is an error.
  std::vector<FieldReader::Reference> references;
  FieldReader reader(ComponentRegistry::Global(), folder.DisplayName(kind, name), references);
  T value;
  reader.ReadValue(document, value);
  if (!references.empty()) throw SceneError(folder.DisplayName(kind, name) + ": asset files hold no references");
  return value;
}

}  // namespace

// The path is copied into root_ before it is moved into folder_. This relies on root_ being
// declared first in the class; the other way round it would copy a moved-from path.
RenderAssets::RenderAssets(std::filesystem::path assetsFolder)
    : root_(assetsFolder), folder_(std::move(assetsFolder)) {}

// Reads the shape and leaves the stream at the first size for MeshSizes. The indices into s follow
// the order of the field list beside them, so the two must change together. An empty or unknown
// shape, or one in other letter case, falls through to the throw.
std::shared_ptr<const Mesh> RenderAssets::FindMesh(const std::string& name) {
  std::istringstream words(name);
  std::string shape;
  words >> shape;
  if (shape == "Box") {
    auto s = MeshSizes(name, words, {{"width", 1}, {"height", 1}, {"depth", 1}, {"bevel", 0}});
    return meshes_.Box({s[0], s[1], s[2]}, s[3]);
  }
  if (shape == "Sphere") {
    auto s = MeshSizes(name, words, {{"radius", 0.5f}, {"segments", 24, true}, {"rings", 16, true}});
    return meshes_.Sphere(s[0], Count(s[1]), Count(s[2]));
  }
  if (shape == "Capsule") {
    auto s = MeshSizes(name, words, {{"radius", 0.5f}, {"height", 2}, {"segments", 24, true}});
    return meshes_.Capsule(s[0], s[1], Count(s[2]));
  }
  if (shape == "Cylinder") {
    auto s = MeshSizes(name, words, {{"radius", 0.5f}, {"height", 2}, {"segments", 24, true}});
    return meshes_.Cylinder(s[0], s[1], Count(s[2]));
  }
  if (shape == "Cone") {
    auto s = MeshSizes(name, words, {{"radius", 0.5f}, {"height", 1}, {"segments", 24, true}});
    return meshes_.Cone(s[0], s[1], Count(s[2]));
  }
  if (shape == "HexagonPrism") {
    auto s = MeshSizes(name, words, {{"radius", 0.5f}, {"height", 1}});
    return meshes_.HexagonPrism(s[0], s[1]);
  }
  if (shape == "Ring") {
    auto s = MeshSizes(name, words, {{"inner radius", 0.4f}, {"outer radius", 0.5f}, {"height", 0.1f}, {"segments", 48, true}});
    return meshes_.Ring(s[0], s[1], s[2], Count(s[3]));
  }
  if (shape == "Plane") {
    auto s = MeshSizes(name, words, {{"width", 1}, {"depth", 1}, {"subdivisions", 1, true}});
    return meshes_.Plane({s[0], s[1]}, Count(s[2]));
  }
  throw SceneError("meshes are a shape (" + std::string(kShapeNames) + ") and its sizes, e.g. \"Box 2 1 4\"");
}

std::shared_ptr<Material> RenderAssets::FindMaterial(const std::string& name) {
  // Looked up before the file, so a material made by code wins over a file of the same name.
  if (auto known = materials_.Find(name)) return known;
  if (!folder_.Contains("materials", name)) return nullptr;
  auto file = ReadAssetFile<MaterialFile>(folder_, "materials", name);
  std::shared_ptr<const Texture> texture;
  if (!file.texture.empty()) {
    texture = FindTexture(file.texture);
    // A texture that does not exist stops the load, but one whose file is damaged was already
    // logged by FindTexture, so the material is made without it.
    if (!texture && !unreadableTextures_.contains(file.texture)) throw SceneError(folder_.DisplayName("materials", name) + ": no texture \"" + file.texture + "\"");
  }
  // Made only once the whole file has read, so a broken file leaves no half material behind.
  auto material = materials_.GetOrCreate(name, file.color);
  material->SetTransparent(file.transparent);
  material->SetMainTexture(std::move(texture));
  material->SetTextureScale(file.textureScale);
  material->SetAlphaCutoff(file.alphaCutoff);
  material->SetEdgeBand(file.edgeBand);
  return material;
}

std::shared_ptr<const Texture> RenderAssets::FindTexture(std::string_view name) {
  // Asked first each time and not stored in textures_, so a sprite painted by code hides a file of
  // that name, and a replaced painter shows at the next lookup.
  if (auto painted = SpriteLibrary::Find(name)) return painted;
  auto known = textures_.find(name);
  // May be a remembered null, which spares the disk and keeps a damaged picture from being logged
  // at every lookup.
  if (known != textures_.end()) return known->second;
  std::shared_ptr<const Texture> texture;
  std::filesystem::path file = root_ / "textures" / (std::string(name) + ".png");
  std::error_code error;
  // With the error code, a path that cannot be examined counts as no file instead of throwing.
  if (AssetFolder::IsAssetName(name) && std::filesystem::is_regular_file(file, error)) {
    std::optional<Bitmap> image = Bitmap::ReadPng(file);
    if (image) {
      texture = std::make_shared<Texture>(std::string(name), std::move(*image), TextureWrap::Repeat);
    } else {
      // A damaged picture costs its look, not the game.
      log::Error("assets/textures/", name, ".png cannot be read as PNG; what uses it is drawn without it");
      unreadableTextures_.emplace(name);
    }
  }
  textures_.emplace(std::string(name), texture);
  return texture;
}

std::shared_ptr<const ParticleEffect> RenderAssets::FindEffect(const std::string& name) {
  auto known = effects_.find(name);
  if (known != effects_.end()) return known->second;
  if (!folder_.Contains("effects", name)) return nullptr;
  // A broken file throws here before anything is stored, so the next lookup reads it again.
  auto effect = std::make_shared<const ParticleEffect>(ReadAssetFile<ParticleEffect>(folder_, "effects", name));
  effects_.emplace(name, effect);
  return effect;
}

UiScreenWriter::SpriteLookup RenderAssets::Sprites() {
  // Holds this, so the lookup must not outlive these assets. The raw pointer stays valid after the
  // temporary shared_ptr is gone because textures_ or SpriteLibrary still owns the texture;
  // replacing a painted sprite gives that ownership up.
  return [this](std::string_view name, int) -> const Texture* {
    try {
      return FindTexture(name).get();
    } catch (const SceneError&) {
      return nullptr;  // drawn as a plain rectangle, like any sprite not found
    }
  };
}

RenderAssets& InstallAssetResolvers(const std::filesystem::path& assetsFolder) {
  auto assets = std::make_shared<RenderAssets>(assetsFolder);
  auto folder = std::make_shared<AssetFolder>(assetsFolder);
  // On the heap because the resolver below changes the map from a lambda that is not mutable, and
  // so that copies of the resolver share one cache.
  auto controllers = std::make_shared<std::map<std::string, std::shared_ptr<const AnimatorController>>>();
  ComponentRegistry& registry = ComponentRegistry::Global();
  registry.SetAssetResolver<const Mesh>([assets](const std::string& name) { return assets->FindMesh(name); });
  registry.SetAssetResolver<Material>([assets](const std::string& name) { return assets->FindMaterial(name); });
  registry.SetAssetResolver<const Texture>([assets](const std::string& name) { return assets->FindTexture(name); });
  registry.SetAssetResolver<const ParticleEffect>(
      [assets](const std::string& name) { return assets->FindEffect(name); });
  registry.SetAssetResolver<const AnimatorController>(
      [folder, controllers](const std::string& name) -> std::shared_ptr<const AnimatorController> {
        auto known = controllers->find(name);
        if (known != controllers->end()) return known->second;
        if (!folder->Contains("animators", name)) return nullptr;
        std::shared_ptr<const AnimatorController> controller;
        try {
          controller = AnimatorController::FromJson(folder->ReadJson("animators", name));
        } catch (const SceneError&) {
          // Passed on unchanged, while other standard exceptions are turned into a SceneError that
          // names the file.
          throw;
        } catch (const std::exception& failure) {
          throw SceneError(folder->DisplayName("animators", name) + ": " + failure.what());
        }
        // Reached only when the controller was built, so a failed one is tried again at the next
        // lookup.
        controllers->emplace(name, controller);
        return controller;
      });
  // The local shared_ptr ends here; the copies held by the resolvers keep the returned object
  // alive.
  return *assets;
}

}  // namespace qv
