#pragma once
// Lays out the objects of a scene or prefab file as they will exist: prefab instances expanded
// (nested ones too, refusing cycles), overrides applied on top, and every value tied to the file
// that wrote it, so that its references resolve among that file's objects and its messages name
// that file. Check() reads every value into loose component instances and resolves every
// reference without a world; CreateObjects() and ResolveReferences() build the same in one.
//
// Reference paths are names separated by '/': in a scene from one of its root objects
// ("Course/Spinner 3"), in a prefab from below its root object ("Body/Head"; "" is the root).
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/SceneDocument.h"

namespace qv {

class PrefabCatalog;
class World;

class SceneBuilder {
 public:
  explicit SceneBuilder(PrefabCatalog& catalog);
  SceneBuilder(const SceneBuilder&) = delete;
  SceneBuilder& operator=(const SceneBuilder&) = delete;

  // Throw SceneError.
  void AddScene(const SceneDocument& scene);
  void AddPrefab(const std::string& name);
  void Check();

  // Creation steps wait for the construction scope the caller holds open around both calls, so
  // that they run once every object exists and every reference is set.
  std::vector<GameObject*> CreateObjects(World& world, Transform* parent);
  void ResolveReferences(const std::function<GameObject&(const std::string& prefab)>& prefabTemplate);
  // Takes back a build that failed half-way.
  void DestroyCreated(World& world);

 private:
  struct Scope;
  struct Origin {
    std::string location;  // `file: object "path"` as that file names the object
    const Scope* scope;
  };
  struct FieldValue {
    const FieldBinding* field;
    const nlohmann::json* value;
    const Origin* origin;
  };
  struct NodeComponent {
    const ComponentRegistry::ComponentType* type;
    bool enabled = true;
    std::vector<FieldValue> values;  // one per field: an override replaces the prefab's value
  };
  struct Node {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{0};
    Quat rotation = kIdentity;
    Vec3 scale{1};
    std::vector<NodeComponent> components;
    std::vector<Node*> children;
    GameObject* built = nullptr;
    std::vector<std::unique_ptr<Component>> loose;  // while checking
  };
  // The objects one file (a scene, or one prefab instance) can name.
  struct Scope {
    std::vector<Node*> roots;
    bool prefab = false;
    std::unordered_map<std::string, Node*> ids;
  };
  struct PendingReference {
    FieldReader::Reference reference;
    const Scope* scope;
  };

  Node& Expand(const SceneDocument& document, const SceneDocument::ObjectEntry& entry, Scope& scope);
  Node& ExpandInstance(const SceneDocument& document, const SceneDocument::ObjectEntry& entry, Scope& scope);
  // Name, tag, layer, active flag, transform and id: an instance's replace its prefab root's.
  static void ApplyProperties(const SceneDocument::ObjectEntry& entry, Node& node, Scope& scope);
  Node& ExpandPrefab(const std::string& name, const std::string& where);
  void ApplyOverride(const SceneDocument& document, const SceneDocument::ObjectEntry& instance,
                     const SceneDocument::OverrideEntry& override, Node& root, Scope& scope);
  // The component becomes one of `type`, which must know every field the prefab sets.
  static void Replace(NodeComponent& component, const ComponentRegistry::ComponentType& type, const std::string& where);
  static void AddValues(NodeComponent& component, const SceneDocument::ComponentEntry& entry, const Origin& origin);
  static std::vector<Node*> Below(Node& root, const std::string& path);
  static std::vector<Node*> Matching(const std::vector<Node*>& candidates, const std::string& path);
  void ReadValues(NodeComponent& component, void* owner);
  Node& Target(const PendingReference& pending) const;
  void CheckReference(const PendingReference& pending);
  GameObject& Build(Node& node, World& world, Transform* parent);
  static Object* Pick(const FieldReader::Reference& reference, GameObject& object);

  PrefabCatalog& catalog_;
  const ComponentRegistry& registry_;
  std::deque<Node> nodes_;  // deques keep addresses while growing
  std::deque<Scope> scopes_;
  std::deque<Origin> origins_;
  std::vector<Node*> tops_;
  std::vector<std::string> expanding_;  // prefabs being expanded, outermost first
  std::vector<PendingReference> pending_;
  std::vector<Ref<GameObject>> created_;
};

}  // namespace qv
