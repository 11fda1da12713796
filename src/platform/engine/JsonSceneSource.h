#pragma once
// Scenes from the scene files of an assets folder.
//
// assets/scenes/build.json lists the scenes in build-index order, and may name some of them as
// reserved: their indices are kept for scenes still to come, which have no file yet:
//   {"scenes": ["Startup", "Menu", "LoadingScreen", "Arena"], "reserved": ["Arena"]}
// assets/scenes/<Name>.json holds a scene's root objects:
//   {"objects": [ object, ... ]}
// An object (every key optional):
//   {"name": "Spinner 3", "id": "spinner3", "tag": "Obstacle", "layer": 3, "active": true,
//    "transform": {"position": [0, 1, 20], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//    "components": [{"type": "Spinner", "speed": 90, "enabled": true}],
//    "children": [ object, ... ]}
// Rotations are Euler degrees; the component keys other than "type" and "enabled" are the fields
// the component type registered (see ComponentRegistry and FieldReader for how values are written).
// A prefab instance copies assets/prefabs/<Prefab>.json, a file holding one object in the same
// form (which may itself contain prefab instances, but never itself):
//   {"prefab": "Character", "name": "Player", "id": "player", "tag": "Player", "layer": 8,
//    "active": true, "transform": {...},
//    "overrides": {"": {"Character": {"speed": 12}}, "Body/Hat": {"Renderer": {"enabled": false}}}}
// The instance's name defaults to the prefab's; its transform keys replace the prefab root's.
// Override keys are paths below the instance root ("" for the root itself), each naming the
// component types to change and the fields (or "enabled") to replace; a replaced list or struct
// is replaced whole.
// References: {"ref": "Course/Spinner 3"} (a path of names from a root of the scene, or from below
// the root of a prefab, "" naming the root), {"id": "spinner3"} (an id of the same file) or
// {"prefab": "Meteor"} (the prefab's template, see PrefabLibrary). A reference into a prefab
// instance continues its path inside it: {"ref": "Players/Player/Body"}.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/SceneManager.h"

namespace qv {

class PrefabCatalog;
class SceneDocument;

class JsonSceneSource : public SceneSource {
 public:
  // Reads the build list; throws SceneError.
  explicit JsonSceneSource(const std::filesystem::path& assetsFolder);
  ~JsonSceneSource() override;

  int SceneCount() const override { return static_cast<int>(names_.size()); }
  std::string SceneName(int buildIndex) const override;
  // Reads and checks the whole scene, prefabs included, once; later calls reuse it.
  void Prepare(int buildIndex) override;
  void Build(int buildIndex, World& world) override;
  bool IsReserved(int buildIndex) const override;

  const std::shared_ptr<PrefabCatalog>& prefabs() const { return prefabs_; }

 private:
  void CheckIndex(int buildIndex) const;

  std::shared_ptr<PrefabCatalog> prefabs_;
  std::vector<std::string> names_;
  std::vector<bool> reserved_;
  std::vector<std::unique_ptr<const SceneDocument>> prepared_;
};

}  // namespace qv
