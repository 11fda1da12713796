/*
 * Turns the parsed entries of scene and prefab files into a tree of nodes, then either tests that
 * tree or makes live objects from it. AddScene and AddPrefab lay the nodes out through Expand,
 * which recurses into children and takes a detour through ExpandInstance and ExpandPrefab for
 * instances. Values stay pointers into the documents until ReadValues hands them to a FieldReader,
 * so the documents must outlive the builder. The references met while reading collect in pending_:
 * Check settles them itself, while CreateObjects leaves them for ResolveReferences, which
 * therefore has to come second.
 */
#include "platform/engine/SceneBuilder.h"

#include <algorithm>

#include "platform/engine/PrefabCatalog.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"

namespace qv {

namespace {

// An empty `where` drops the prefix, which is the case for a prefab asked for directly through
// AddPrefab rather than by an object in a file.
[[noreturn]] void Fail(const std::string& where, const std::string& problem) {
  throw SceneError(where.empty() ? problem : where + ": " + problem);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

SceneBuilder::SceneBuilder(PrefabCatalog& catalog) : catalog_(catalog), registry_(catalog.registry()) {}

void SceneBuilder::AddScene(const SceneDocument& scene) {
  Scope& scope = scopes_.emplace_back();
  for (const SceneDocument::ObjectEntry& entry : scene.roots()) {
    Node& root = Expand(scene, entry, scope);
    scope.roots.push_back(&root);
    tops_.push_back(&root);
  }
}

void SceneBuilder::AddPrefab(const std::string& name) {
  Node& root = ExpandPrefab(name, "");
  // No instance entry supplies a name here, so the root is called after the prefab itself,
  // whatever name its file gives it.
  root.name = AssetFolder::BaseName(name);
  tops_.push_back(&root);
}

SceneBuilder::Node& SceneBuilder::Expand(const SceneDocument& document, const SceneDocument::ObjectEntry& entry,
                                         Scope& scope) {
  // This also holds for the root object of a prefab file: a prefab may itself be an instance of
  // another one, with its own properties and overrides on top.
  if (!entry.prefab.empty()) return ExpandInstance(document, entry, scope);
  Node& node = nodes_.emplace_back();
  ApplyProperties(entry, node, scope);
  const Origin& origin = origins_.emplace_back(Origin{document.file() + ": object " + Quoted(entry.path), &scope});
  for (const SceneDocument::ComponentEntry& componentEntry : entry.components) {
    NodeComponent& component = node.components.emplace_back();
    component.type = componentEntry.type;
    AddValues(component, componentEntry, origin);
  }
  for (const SceneDocument::ObjectEntry& child : entry.children) {
    node.children.push_back(&Expand(document, child, scope));
  }
  return node;
}

SceneBuilder::Node& SceneBuilder::ExpandInstance(const SceneDocument& document, const SceneDocument::ObjectEntry& entry,
                                                 Scope& scope) {
  // The order decides who wins: the prefab is laid out completely, with the overrides of instances
  // nested in it, before this entry changes it, so the outermost file has the last word. The
  // prefab's nodes register in a scope of their own, while the instance's id goes into `scope`,
  // that of the file holding the instance.
  Node& root = ExpandPrefab(entry.prefab, document.file() + ": object " + Quoted(entry.path));
  ApplyProperties(entry, root, scope);
  for (const SceneDocument::OverrideEntry& override : entry.overrides) {
    ApplyOverride(document, entry, override, root, scope);
  }
  return root;
}

// Apart from the name, which is always assigned, a key the entry leaves out keeps what the node
// already has: the Node default for a plain object, the prefab root's value for an instance.
void SceneBuilder::ApplyProperties(const SceneDocument::ObjectEntry& entry, Node& node, Scope& scope) {
  node.name = entry.name;
  if (entry.tag) node.tag = *entry.tag;
  if (entry.layer) node.layer = *entry.layer;
  if (entry.active) node.active = *entry.active;
  if (entry.position) node.position = *entry.position;
  if (entry.rotation) node.rotation = *entry.rotation;
  if (entry.scale) node.scale = *entry.scale;
  if (!entry.id.empty()) scope.ids[entry.id] = &node;
}

SceneBuilder::Node& SceneBuilder::ExpandPrefab(const std::string& name, const std::string& where) {
  if (!catalog_.Contains(name)) {
    Fail(where, "unknown prefab " + Quoted(name) + " (no file " + catalog_.folder().DisplayName("prefabs", name) + ")");
  }
  // Only prefabs still open on the stack count, so two sibling instances of one prefab are fine.
  // If A holds B and B holds A, the stack is A, B when A comes up again, and the message shows "A
  // -> B -> A".
  if (std::find(expanding_.begin(), expanding_.end(), name) != expanding_.end()) {
    std::string chain;
    for (const std::string& outer : expanding_) chain += outer + " -> ";
    Fail(where, "the prefab " + Quoted(name) + " contains itself (" + chain + name + ")");
  }
  const SceneDocument& document = catalog_.Document(name);
  expanding_.push_back(name);
  // Each expansion gets a fresh scope, so two instances of the same prefab resolve the same id or
  // path to their own nodes.
  Scope& scope = scopes_.emplace_back();
  scope.prefab = true;
  Node& root = Expand(document, document.roots().front(), scope);
  scope.roots.push_back(&root);
  expanding_.pop_back();
  return root;
}

void SceneBuilder::ApplyOverride(const SceneDocument& document, const SceneDocument::ObjectEntry& instance,
                                 const SceneDocument::OverrideEntry& override, Node& root, Scope& scope) {
  std::string where = document.file() + ": object " + Quoted(instance.path) + ", overrides " + Quoted(override.target);
  std::vector<Node*> targets = Below(root, override.target);
  if (targets.empty()) Fail(where, "the prefab " + Quoted(instance.prefab) + " has no such object");
  if (targets.size() > 1) {
    Fail(where, "the path names " + std::to_string(targets.size()) + " objects of the prefab " +
                    Quoted(instance.prefab) + "; overrides need a path that names one");
  }
  Node& target = *targets.front();
  // With the instance at "Players/Player" and the target "Body/Hat", messages about the values
  // name "Players/Player/Body/Hat". The origin carries the overriding file's scope, so a reference
  // written in an override is looked up among that file's objects and not inside the prefab.
  std::string targetPath = override.target.empty() ? instance.path : instance.path + "/" + override.target;
  const Origin& origin = origins_.emplace_back(Origin{document.file() + ": object " + Quoted(targetPath), &scope});
  for (const SceneDocument::ComponentEntry& entry : override.components) {
    std::vector<NodeComponent*> matches;
    for (NodeComponent& component : target.components) {
      if (component.type == entry.type) matches.push_back(&component);
    }
    if (matches.empty()) Fail(where, "the object has no " + entry.type->name + " component");
    if (matches.size() > 1) {
      Fail(where, "the object has " + std::to_string(matches.size()) + " " + entry.type->name +
                      " components and an override cannot tell them apart");
    }
    // The type has to change first: AddValues recognises a field by the address of its binding,
    // and Replace moves the kept values onto the new type's bindings. The other way round, an
    // override could end up beside the old value instead of replacing it.
    if (entry.replaceWith) Replace(*matches.front(), *entry.replaceWith, where);
    AddValues(*matches.front(), entry, origin);
  }
}

// Values are carried over by field name; the enabled flag and the component's position in the list
// stay. The type is assigned last because the failure message still needs the old type's name.
void SceneBuilder::Replace(NodeComponent& component, const ComponentRegistry::ComponentType& type,
                           const std::string& where) {
  for (FieldValue& value : component.values) {
    const FieldBinding* field = type.FindField(value.field->name);
    if (!field) {
      Fail(where, type.name + " has no field " + Quoted(value.field->name) + " that the prefab's " +
                      component.type->name + " sets");
    }
    value.field = field;
  }
  component.type = &type;
}

// A field already present is overwritten in its place, together with its origin, so a later
// message or reference lookup goes to the file that wrote the winning value. Without an "enabled"
// key the flag stays as it was.
void SceneBuilder::AddValues(NodeComponent& component, const SceneDocument::ComponentEntry& entry,
                             const Origin& origin) {
  if (entry.enabled) component.enabled = *entry.enabled;
  for (const auto& [field, value] : entry.fields) {
    const FieldBinding* const binding = field;  // a structured binding cannot be captured before clang 16
    auto existing = std::find_if(component.values.begin(), component.values.end(),
                                 [&](const FieldValue& known) { return known.field == binding; });
    if (existing != component.values.end()) {
      *existing = {field, &value, &origin};
    } else {
      component.values.push_back({field, &value, &origin});
    }
  }
}

std::vector<SceneBuilder::Node*> SceneBuilder::Below(Node& root, const std::string& path) {
  if (path.empty()) return {&root};
  return Matching(root.children, path);
}

// Follows every candidate that bears the first name, so that callers can count ambiguous results.
// For "Course/Spinner 3" the head is "Course" and the search continues with "Spinner 3" among the
// children of each "Course"; two of those with one such child each give two results.
std::vector<SceneBuilder::Node*> SceneBuilder::Matching(const std::vector<Node*>& candidates, const std::string& path) {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  std::vector<Node*> found;
  for (Node* candidate : candidates) {
    if (candidate->name != head) continue;
    if (slash == std::string::npos) {
      found.push_back(candidate);
      continue;
    }
    std::vector<Node*> deeper = Matching(candidate->children, path.substr(slash + 1));
    found.insert(found.end(), deeper.begin(), deeper.end());
  }
  return found;
}

// A reference cannot be set yet, since its target may come later in the layout, so it is queued
// with the scope of the file that wrote the value. One component can thus queue references from
// several scopes.
void SceneBuilder::ReadValues(NodeComponent& component, void* owner) {
  for (const FieldValue& value : component.values) {
    std::vector<FieldReader::Reference> references;
    FieldReader reader(registry_, value.origin->location + ", component " + component.type->name, references);
    reader.Read(*value.field, *value.value, owner);
    for (FieldReader::Reference& reference : references) {
      pending_.push_back({std::move(reference), value.origin->scope});
    }
  }
}

void SceneBuilder::Check() {
  pending_.clear();
  // All loose components are made before the first reference is checked, because a reference may
  // need a component on a node further on. Clearing `loose` lets Check run again without doubling
  // them.
  for (Node& node : nodes_) {
    node.loose.clear();
    for (NodeComponent& component : node.components) {
      std::unique_ptr<Component> loose = component.type->create();
      ReadValues(component, component.type->fieldOwner(*loose));
      node.loose.push_back(std::move(loose));
    }
  }
  for (const PendingReference& pending : pending_) CheckReference(pending);
  pending_.clear();
}

// Succeeds only when exactly one object fits. An empty path means the root in a prefab scope, but
// finds nothing in a scene, which has no single root. Scope roots are filled in after expansion,
// so the layout must be finished before this runs.
SceneBuilder::Node& SceneBuilder::Target(const PendingReference& pending) const {
  const FieldReader::Reference& reference = pending.reference;
  if (reference.form == FieldReader::Reference::Form::Id) {
    auto found = pending.scope->ids.find(reference.name);
    if (found == pending.scope->ids.end()) Fail(reference.location, "no object has the id " + Quoted(reference.name));
    return *found->second;
  }
  std::vector<Node*> found;
  if (pending.scope->prefab) {
    found = Below(*pending.scope->roots.front(), reference.name);
  } else if (!reference.name.empty()) {
    found = Matching(pending.scope->roots, reference.name);
  }
  if (found.empty()) Fail(reference.location, "no object " + Quoted(reference.name));
  if (found.size() > 1) {
    Fail(reference.location,
         Quoted(reference.name) + " names " + std::to_string(found.size()) + " objects; give the one meant an \"id\"");
  }
  return *found.front();
}

void SceneBuilder::CheckReference(const PendingReference& pending) {
  const FieldReader::Reference& reference = pending.reference;
  bool wantsComponent = reference.kind == FieldReader::Reference::Kind::Component;
  if (reference.form == FieldReader::Reference::Form::Prefab) {
    if (!AssetFolder::IsAssetName(reference.name)) {
      Fail(reference.location, Quoted(reference.name) + " is not a prefab name (" + AssetFolder::AssetNameRule() + ")");
    }
    if (!catalog_.Contains(reference.name)) {
      Fail(reference.location, "unknown prefab " + Quoted(reference.name) + " (no file " +
                                   catalog_.folder().DisplayName("prefabs", reference.name) + ")");
    }
    catalog_.Check(reference.name);
    if (!wantsComponent) return;
    // Only the component types on the prefab's root matter here, so a separate builder lays it out
    // without reading values, and its nodes stay out of this layout.
    SceneBuilder probe(catalog_);
    probe.AddPrefab(reference.name);
    for (const NodeComponent& component : probe.tops_.front()->components) {
      if (reference.pick(*component.type->create())) return;
    }
    Fail(reference.location,
         "the root of the prefab " + Quoted(reference.name) + " has no " + reference.typeName + " component");
  }
  Node& target = Target(pending);
  // For a GameObject or Transform reference, finding the node is enough, as every built object has
  // a transform.
  if (!wantsComponent) return;
  for (const std::unique_ptr<Component>& loose : target.loose) {
    if (reference.pick(*loose)) return;
  }
  std::string named = reference.form == FieldReader::Reference::Form::Id ? "the object with the id " : "the object ";
  Fail(reference.location, named + Quoted(reference.name) + " has no " + reference.typeName + " component");
}

std::vector<GameObject*> SceneBuilder::CreateObjects(World& world, Transform* parent) {
  pending_.clear();
  std::vector<GameObject*> roots;
  for (Node* top : tops_) roots.push_back(&Build(*top, world, parent));
  return roots;
}

GameObject& SceneBuilder::Build(Node& node, World& world, Transform* parent) {
  GameObject& object = world.CreateObject(node.name, parent);
  // Recorded before any value is read, since ReadValues can throw and DestroyCreated must then
  // find this object too.
  created_.emplace_back(&object);
  node.built = &object;
  object.SetTag(node.tag);
  object.SetLayer(node.layer);
  object.transform().SetLocalPosition(node.position);
  object.transform().SetLocalRotation(node.rotation);
  object.transform().SetLocalScale(node.scale);
  for (NodeComponent& entry : node.components) {
    Component& component = entry.type->add(object);
    component.SetEnabled(entry.enabled);
    ReadValues(entry, entry.type->fieldOwner(component));
  }
  for (Node* child : node.children) Build(*child, world, &object.transform());
  object.SetActive(node.active);
  return object;
}

// With several fitting components the first in the object's order is taken. Null means that none
// fits, which ResolveReferences reports as an error.
Object* SceneBuilder::Pick(const FieldReader::Reference& reference, GameObject& object) {
  switch (reference.kind) {
    case FieldReader::Reference::Kind::GameObject:
      return &object;
    case FieldReader::Reference::Kind::Transform:
      return &object.transform();
    case FieldReader::Reference::Kind::Component:
      for (const std::unique_ptr<Component>& component : object.components()) {
        if (Object* picked = reference.pick(*component)) return picked;
      }
      return nullptr;
  }
  return nullptr;
}

void SceneBuilder::ResolveReferences(const std::function<GameObject&(const std::string& prefab)>& prefabTemplate) {
  // The list is taken out of the member before the loop, so the callback never runs while pending_
  // is being walked. The clear() is needed because a moved-from vector has no guaranteed content.
  std::vector<PendingReference> pending = std::move(pending_);
  pending_.clear();
  for (const PendingReference& entry : pending) {
    const FieldReader::Reference& reference = entry.reference;
    // A prefab reference gets the template that the callback returns, not a new copy. For the
    // other forms `built` is null until CreateObjects has run, and a null ends in the failure
    // below.
    GameObject* object =
        reference.form == FieldReader::Reference::Form::Prefab ? &prefabTemplate(reference.name) : Target(entry).built;
    Object* target = object ? Pick(reference, *object) : nullptr;
    if (!target) Fail(reference.location, "the object " + Quoted(reference.name) + " has no " + reference.typeName);
    reference.slot->Reset(target);
  }
}

void SceneBuilder::DestroyCreated(World& world) {
  // The list holds children as well as roots, so destroying a parent may already have freed later
  // entries; their Refs then read as null and are skipped.
  for (const Ref<GameObject>& object : created_) {
    if (object) world.Destroy(*object);
  }
  created_.clear();
}

}  // namespace qv
