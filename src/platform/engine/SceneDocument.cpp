/*
 * Parses the JSON of a scene or prefab into a tree of entries and stops at the first structural
 * mistake by throwing SceneError with a readable location. The two public readers load the file,
 * then hand each top-level object to ReadObject, which calls itself for children and passes
 * transforms, components and overrides to helpers. A ReadState travels through the recursion with
 * the registry, the file name and the ids met so far. Entries point at component types and fields
 * in the registry, so the registry must outlive the document.
 */
#include "platform/engine/SceneDocument.h"

#include <algorithm>
#include <initializer_list>
#include <set>

#include "platform/engine/AssetFolder.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/SceneManager.h"

namespace qv {

namespace {

using nlohmann::json;

constexpr int kLayerCount = 32;

// Shared by one whole read. ReadObject takes it as non-const because it adds to ids; the helpers
// use just the registry.
struct ReadState {
  const ComponentRegistry& registry;
  std::string file;
  // Ids written in this one file at any depth. A prefab instance adds its own id, not those inside
  // the prefab, which is not opened here.
  std::set<std::string> ids;
};

// Being noreturn lets callers dereference a pointer right after "if (!type) Fail(...)" without an
// else branch.
[[noreturn]] void Fail(const std::string& where, const std::string& problem) {
  throw SceneError(where + ": " + problem);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Expects an object, so callers check the kind first. The message lists the accepted keys, for
// example "(keys: position, rotation, scale)", which makes a misspelt key easy to correct.
void CheckKeys(const json& value, std::initializer_list<std::string_view> allowed, const std::string& where,
               std::string_view what) {
  for (const auto& [key, element] : value.items()) {
    if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
    std::string names;
    for (std::string_view name : allowed) names += (names.empty() ? "" : ", ") + std::string(name);
    Fail(where, "unknown key " + Quoted(key) + " in " + std::string(what) + " (keys: " + names + ")");
  }
}

// Returns the same value it was given, so a check can be chained with get<>() or bound to a
// reference. The reference is valid as long as the JSON it came from.
const json& ExpectKind(const json& value, bool (json::*is)() const noexcept, const std::string& where,
                       std::string_view expected) {
  if (!(value.*is)()) Fail(where, "expected " + std::string(expected) + ", got " + FieldReader::Describe(value));
  return value;
}

// Resolves each key against the given type but keeps the value as raw JSON. nlohmann::json objects
// iterate in key order, so fields come out sorted by name rather than in the order of the file.
SceneDocument::ComponentEntry ReadComponentBody(const json& body, const ComponentRegistry::ComponentType& type,
                                                const std::string& where) {
  SceneDocument::ComponentEntry entry;
  entry.type = &type;
  for (const auto& [key, value] : body.items()) {
    // The caller has already resolved "type" or rejected it, so it must not be looked up as a
    // field.
    if (key == "type") continue;
    // Handled before the field lookup, so this key means the component's switch even if a type has
    // a field of that name. Without the key the optional stays empty, which differs from an
    // explicit false.
    if (key == "enabled") {
      ExpectKind(value, &json::is_boolean, where + ", field \"enabled\"", "true or false");
      entry.enabled = value.get<bool>();
      continue;
    }
    const FieldBinding* field = type.FindField(key);
    if (!field) Fail(where, "unknown field " + Quoted(key) + " (fields: " + type.FieldNames() + ")");
    entry.fields.emplace_back(field, value);
  }
  return entry;
}

const ComponentRegistry::ComponentType& FindType(const ReadState& state, const json& name, const std::string& where) {
  ExpectKind(name, &json::is_string, where + ", \"type\"", "a component type name");
  const ComponentRegistry::ComponentType* type = state.registry.FindComponent(name.get<std::string>());
  if (!type) Fail(where, "unknown component type " + Quoted(name.get<std::string>()));
  return *type;
}

// Unlike component fields, these values are converted right away, so a bad number is reported
// while the file is being read.
void ReadTransform(const ReadState& state, const json& value, const std::string& where,
                   SceneDocument::ObjectEntry& entry) {
  ExpectKind(value, &json::is_object, where + ", \"transform\"", "an object {\"position\", \"rotation\", \"scale\"}");
  CheckKeys(value, {"position", "rotation", "scale"}, where, "\"transform\"");
  // The reader needs somewhere to put references; position, rotation and scale are plain values,
  // so the list is dropped on return.
  std::vector<FieldReader::Reference> none;
  FieldReader reader(state.registry, where + ", transform", none);
  // The contains() test is required, because operator[] on a const object must not be asked for a
  // missing key. emplace() runs just for keys that are present, so an omitted position stays empty
  // instead of becoming zero.
  if (value.contains("position")) reader.Read("position", value["position"], entry.position.emplace());
  if (value.contains("rotation")) reader.Read("rotation", value["rotation"], entry.rotation.emplace());
  if (value.contains("scale")) reader.Read("scale", value["scale"], entry.scale.emplace());
}

// Reads a map from target path to component type to fields. Target paths are stored without being
// looked up, since the prefab's own objects are not at hand here.
void ReadOverrides(const ReadState& state, const json& value, const std::string& where,
                   SceneDocument::ObjectEntry& entry) {
  ExpectKind(value, &json::is_object, where + ", \"overrides\"",
             "an object {\"path/to/child\": {\"ComponentType\": {fields}}}");
  for (const auto& [target, components] : value.items()) {
    std::string targetWhere = where + ", overrides " + Quoted(target);
    ExpectKind(components, &json::is_object, targetWhere, "an object {\"ComponentType\": {fields}}");
    SceneDocument::OverrideEntry override{target, {}};
    for (const auto& [typeName, body] : components.items()) {
      const ComponentRegistry::ComponentType& type = FindType(state, typeName, targetWhere);
      std::string componentWhere = targetWhere + ", component " + type.name;
      ExpectKind(body, &json::is_object, componentWhere, "an object of fields");
      // ReadComponentBody skips "type" silently, so without this test a stray one would be
      // ignored.
      if (body.contains("type")) Fail(componentWhere, "an override names its component by its key, not by \"type\"");
      if (!body.contains("replaceWith")) {
        override.components.push_back(ReadComponentBody(body, type, componentWhere));
        continue;
      }
      const ComponentRegistry::ComponentType& replacement = FindType(state, body["replaceWith"], componentWhere + ", \"replaceWith\"");
      // Works on a copy without "replaceWith", which ReadComponentBody would otherwise report as
      // an unknown field.
      json fields = body;
      fields.erase("replaceWith");
      SceneDocument::ComponentEntry entry = ReadComponentBody(fields, replacement, componentWhere + " as " + replacement.name);
      // The fields were resolved against the replacement, but type must name the component to be
      // found in the prefab. With "GameManager" replaced by "StatuesGameManager", type is the
      // former, replaceWith the latter, and the fields belong to the latter.
      entry.type = &type;
      entry.replaceWith = &replacement;
      override.components.push_back(std::move(entry));
    }
    entry.overrides.push_back(std::move(override));
  }
}

// Until the name is known, messages locate the object by slot, such as "objects[2]"; afterwards
// they use its path. Keys are checked once it is clear whether this is a prefab instance, since
// the two forms accept different keys.
SceneDocument::ObjectEntry ReadObject(ReadState& state, const json& value, const std::string& slot,
                                      const std::string& parentPath, const std::string& defaultName) {
  ExpectKind(value, &json::is_object, state.file + ": " + slot, "an object {...}");
  SceneDocument::ObjectEntry entry;
  bool instance = value.contains("prefab");
  if (instance) {
    const json& prefab = value["prefab"];
    std::string where = state.file + ": " + slot + ", \"prefab\"";
    ExpectKind(prefab, &json::is_string, where, "a prefab name");
    entry.prefab = prefab.get<std::string>();
    if (!AssetFolder::IsAssetName(entry.prefab)) {
      Fail(where, Quoted(entry.prefab) + " is not a prefab name (" + AssetFolder::AssetNameRule() + ")");
    }
  }
  entry.name = instance ? AssetFolder::BaseName(entry.prefab) : defaultName;
  if (value.contains("name")) {
    ExpectKind(value["name"], &json::is_string, state.file + ": " + slot + ", \"name\"", "a name");
    entry.name = value["name"].get<std::string>();
    if (entry.name.find('/') != std::string::npos) {
      Fail(state.file + ": " + slot,
           "the name " + Quoted(entry.name) + " contains '/', which separates names in paths");
    }
  }
  // An object "Lamp" under "Room" gets "Room/Lamp". Siblings may share a name, so a path is not a
  // unique key.
  entry.path = parentPath.empty() ? entry.name : parentPath + "/" + entry.name;
  std::string where = state.file + ": object " + Quoted(entry.path);

  // An instance changes its contents through overrides, and a plain object lists components and
  // children. Rejecting the other form's keys here is why the blocks below can test for a key
  // without asking which form this is.
  if (instance) {
    CheckKeys(value, {"prefab", "name", "id", "tag", "layer", "active", "transform", "overrides"}, where,
              "a prefab instance");
  } else {
    CheckKeys(value, {"name", "id", "tag", "layer", "active", "transform", "components", "children"}, where,
              "an object");
  }
  if (value.contains("id")) {
    const json& id = value["id"];
    // An empty id is refused because an empty entry.id stands for an object without one.
    if (!id.is_string() || id.get_ref<const std::string&>().empty()) {
      Fail(where + ", \"id\"", "expected a non-empty name, got " + FieldReader::Describe(id));
    }
    entry.id = id.get<std::string>();
    if (!state.ids.insert(entry.id).second) Fail(where, "the id " + Quoted(entry.id) + " is used twice in this file");
  }
  if (value.contains("tag")) {
    entry.tag = ExpectKind(value["tag"], &json::is_string, where + ", \"tag\"", "a tag").get<std::string>();
  }
  if (value.contains("layer")) {
    const json& layer = value["layer"];
    // The range is tested on 64 bits before narrowing to int; 4294967296 would otherwise become 0
    // and pass. A value written as 3.0 is refused too, as it parses as a floating-point number.
    if (!layer.is_number_integer() || layer.get<int64_t>() < 0 || layer.get<int64_t>() >= kLayerCount) {
      Fail(where + ", \"layer\"", "expected a layer number from 0 to 31, got " + FieldReader::Describe(layer));
    }
    entry.layer = layer.get<int>();
  }
  if (value.contains("active")) {
    entry.active = ExpectKind(value["active"], &json::is_boolean, where + ", \"active\"", "true or false").get<bool>();
  }
  if (value.contains("transform")) ReadTransform(state, value["transform"], where, entry);

  if (value.contains("components")) {
    const json& components =
        ExpectKind(value["components"], &json::is_array, where + ", \"components\"", "a list [...]");
    for (size_t i = 0; i < components.size(); ++i) {
      std::string slotWhere = where + ", components[" + std::to_string(i) + "]";
      const json& body = ExpectKind(components[i], &json::is_object, slotWhere, "an object {\"type\": ...}");
      if (!body.contains("type")) Fail(slotWhere, "missing \"type\"");
      const ComponentRegistry::ComponentType& type = FindType(state, body["type"], slotWhere);
      entry.components.push_back(ReadComponentBody(body, type, where + ", component " + type.name));
    }
  }
  if (value.contains("children")) {
    const json& children = ExpectKind(value["children"], &json::is_array, where + ", \"children\"", "a list [...]");
    for (size_t i = 0; i < children.size(); ++i) {
      std::string childSlot = "object " + Quoted(entry.path) + ", children[" + std::to_string(i) + "]";
      // The child's slot uses its index, so a nameless or malformed child can still be located.
      // Its path is built on this object's path, which is why the name has to be settled first.
      entry.children.push_back(ReadObject(state, children[i], childSlot, entry.path, "GameObject"));
    }
  }
  if (value.contains("overrides")) ReadOverrides(state, value["overrides"], where, entry);
  return entry;
}

}  // namespace

SceneDocument SceneDocument::ReadScene(const AssetFolder& folder, const std::string& name,
                                       const ComponentRegistry& registry) {
  SceneDocument document;
  document.file_ = folder.DisplayName("scenes", name);
  // The entries hold copies of the JSON values they need, so this parsed tree can go away on
  // return.
  json top = folder.ReadJson("scenes", name);
  ReadState state{registry, document.file_, {}};
  ExpectKind(top, &json::is_object, document.file_, "{\"objects\": [...]}");
  CheckKeys(top, {"objects"}, document.file_, "a scene file");
  if (!top.contains("objects")) Fail(document.file_, "missing \"objects\": [...]");
  const json& objects = ExpectKind(top["objects"], &json::is_array, document.file_ + ": \"objects\"", "a list [...]");
  for (size_t i = 0; i < objects.size(); ++i) {
    document.roots_.push_back(ReadObject(state, objects[i], "objects[" + std::to_string(i) + "]", "", "GameObject"));
  }
  return document;
}

SceneDocument SceneDocument::ReadPrefab(const AssetFolder& folder, const std::string& name,
                                        const ComponentRegistry& registry) {
  SceneDocument document;
  document.file_ = folder.DisplayName("prefabs", name);
  json top = folder.ReadJson("prefabs", name);
  ReadState state{registry, document.file_, {}};
  // The file's top value is itself the root object, without an "objects" list. It goes through the
  // same reader, so the root may be an instance of another prefab; without a "name" a plain root
  // is called after the file.
  document.roots_.push_back(ReadObject(state, top, "the root object", "", AssetFolder::BaseName(name)));
  return document;
}

}  // namespace qv
