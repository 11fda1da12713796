/*
 * Reads the list of scenes from the build file, then checks and builds single scenes on request.
 * The constructor fixes their order, and a build index is a position in names_, prepared_ and
 * reserved_ alike. Prepare parses and checks a scene once and keeps the document. Build calls
 * Prepare itself, so preparing ahead is optional and only moves the cost earlier.
 */
#include "platform/engine/JsonSceneSource.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/AssetFolder.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/PrefabCatalog.h"
#include "platform/engine/PrefabLibrary.h"
#include "platform/engine/SceneBuilder.h"
#include "platform/engine/SceneDocument.h"
#include "platform/engine/World.h"

namespace qv {

JsonSceneSource::JsonSceneSource(const std::filesystem::path& assetsFolder)
    : prefabs_(std::make_shared<PrefabCatalog>(AssetFolder(assetsFolder), ComponentRegistry::Global())) {
  const AssetFolder& folder = prefabs_->folder();
  std::string file = folder.DisplayName("scenes", "build");
  nlohmann::json build = folder.ReadJson("scenes", "build");
  const bool hasReserved = build.is_object() && build.contains("reserved");
  // The size test refuses unknown keys: without "reserved" the object must hold "scenes" alone, so
  // {"scenes": [], "other": 1} fails with size 2. The order matters, as a key may be looked up
  // only once the value is known to be an object that has it.
  if (!build.is_object() || build.size() != (hasReserved ? 2u : 1u) || !build.contains("scenes") ||
      !build["scenes"].is_array() || (hasReserved && !build["reserved"].is_array())) {
    throw SceneError(file + ": expected {\"scenes\": [\"Name\", ...], \"reserved\": [\"Name\", ...]}");
  }
  for (const nlohmann::json& entry : build["scenes"]) {
    // Each accepted entry adds one name, so names_.size() is the index of the current entry.
    std::string where = file + ": scenes[" + std::to_string(names_.size()) + "]";
    if (!entry.is_string() || !AssetFolder::IsAssetName(entry.get_ref<const std::string&>())) {
      throw SceneError(where + ": expected a scene name (" + AssetFolder::AssetNameRule() + "), got " +
                       FieldReader::Describe(entry));
    }
    if (std::find(names_.begin(), names_.end(), entry.get<std::string>()) != names_.end()) {
      throw SceneError(where + ": the scene \"" + entry.get<std::string>() + "\" is listed twice");
    }
    names_.push_back(entry.get<std::string>());
  }
  prepared_.resize(names_.size());
  reserved_.resize(names_.size());
  if (!hasReserved) return;
  for (const nlohmann::json& entry : build["reserved"]) {
    // An entry that is not a string counts as not found, so one message covers both cases.
    const auto listed = entry.is_string() ? std::find(names_.begin(), names_.end(), entry.get<std::string>()) : names_.end();
    if (listed == names_.end()) {
      throw SceneError(file + ": reserved: " + FieldReader::Describe(entry) + " is not one of the scenes");
    }
    reserved_[listed - names_.begin()] = true;
  }
}

bool JsonSceneSource::IsReserved(int buildIndex) const {
  CheckIndex(buildIndex);
  return reserved_[buildIndex];
}

JsonSceneSource::~JsonSceneSource() = default;

void JsonSceneSource::CheckIndex(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= SceneCount()) {
    throw SceneError("no scene at build index " + std::to_string(buildIndex) + " in " +
                     prefabs_->folder().DisplayName("scenes", "build"));
  }
}

std::string JsonSceneSource::SceneName(int buildIndex) const {
  CheckIndex(buildIndex);
  return names_[buildIndex];
}

void JsonSceneSource::Prepare(int buildIndex) {
  CheckIndex(buildIndex);
  if (prepared_[buildIndex]) return;
  if (reserved_[buildIndex]) {
    throw SceneError("the scene \"" + names_[buildIndex] + "\" (build index " + std::to_string(buildIndex) +
                     ") is reserved: it is not in this build yet");
  }
  auto scene = std::make_unique<const SceneDocument>(
      SceneDocument::ReadScene(prefabs_->folder(), names_[buildIndex], prefabs_->registry()));
  SceneBuilder builder(*prefabs_);
  builder.AddScene(*scene);
  builder.Check();
  // Stored only after Check has passed, so a scene that fails is read again on the next call.
  prepared_[buildIndex] = std::move(scene);
}

// All objects are created before references are resolved, since a reference can point at an object
// created later. On a SceneError, DestroyCreated runs while the construction scope is still open,
// and the error then goes on to the caller.
void JsonSceneSource::Build(int buildIndex, World& world) {
  Prepare(buildIndex);
  World::ConstructionScope scope(world);
  SceneBuilder builder(*prefabs_);
  builder.AddScene(*prepared_[buildIndex]);
  try {
    builder.CreateObjects(world, nullptr);
    builder.ResolveReferences(
        [&world](const std::string& prefab) -> GameObject& { return PrefabLibrary::Of(world).Template(prefab); });
  } catch (const SceneError&) {
    builder.DestroyCreated(world);
    throw;
  }
}

}  // namespace qv
