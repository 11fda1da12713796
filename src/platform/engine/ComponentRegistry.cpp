/*
 * Stores the descriptions that the registration templates build and answers lookups by file name
 * or C++ type. Each Add method makes all its checks before it stores anything, so a refused
 * registration leaves the registry as it was. Components are owned by the name map, and the type
 * map only borrows them. Find methods return null for something unknown, and the pointers they
 * give point into the registry's own storage.
 */
#include "platform/engine/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <set>
#include <stdexcept>

namespace qv {

namespace {

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// "qv::scenetest::Sound" -> "Sound"; templates keep their whole name.
std::string UnqualifiedName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates the text with malloc, hence the free below. On failure the raw type
  // name is used.
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : type.name();
  std::free(readable);
  size_t colon = name.rfind(':');
  // Cutting a template at its last colon would leave a fragment: "std::vector<qv::Hat>" would
  // become "Hat>".
  if (name.find('<') != std::string::npos || colon == std::string::npos) return name;
  return name.substr(colon + 1);
}

}  // namespace

// The first match is the only one, since CheckFields refuses repeated names.
const FieldBinding* ComponentRegistry::FieldOwner::FindField(std::string_view fieldName) const {
  for (const FieldBinding& field : fields) {
    if (field.name == fieldName) return &field;
  }
  return nullptr;
}

std::string ComponentRegistry::FieldOwner::FieldNames() const {
  std::vector<std::string> names;
  for (const FieldBinding& field : fields) names.push_back(field.name);
  return names.empty() ? "none" : Joined(names);
}

std::string ComponentRegistry::EnumType::ValueNames() const {
  std::vector<std::string> names;
  for (const auto& value : values) names.push_back(value.first);
  return Joined(names);
}

ComponentRegistry& ComponentRegistry::Global() {
  // Created by the first caller. Registrations run from static initialisers in several .cpp files,
  // whose relative order is not fixed, so a plain global might be used before it was constructed.
  static ComponentRegistry registry;
  return registry;
}

// The set holds views into owner.fields, so the fields must stay unchanged during the check. For a
// registration made by a macro at static initialisation, a throw from here ends the program, which
// brings the mistake out at start-up.
void ComponentRegistry::CheckFields(const FieldOwner& owner, std::initializer_list<std::string_view> reserved) {
  std::set<std::string_view> seen;
  for (const FieldBinding& field : owner.fields) {
    if (field.name.empty()) throw std::logic_error(owner.name + " registers a field without a name");
    for (std::string_view word : reserved) {
      if (field.name == word) {
        throw std::logic_error(owner.name + " registers a field named \"" + field.name +
                               "\", which files use for the component itself");
      }
    }
    if (!seen.insert(field.name).second) {
      throw std::logic_error(owner.name + " registers the field \"" + field.name + "\" twice");
    }
  }
}

void ComponentRegistry::AddComponent(std::type_index type, std::unique_ptr<ComponentType> component) {
  if (component->name.empty() || component->name.find('/') != std::string::npos) {
    throw std::logic_error("a component type needs a plain name, not \"" + component->name + "\"");
  }
  if (components_.count(component->name)) {
    throw std::logic_error("the component type name \"" + component->name + "\" is registered twice");
  }
  // The same class may not be registered under a second name, as each type leads back to one
  // description.
  if (componentsByType_.count(type)) {
    throw std::logic_error("the component " + component->name + " is already registered under the name \"" +
                           componentsByType_.at(type)->name + "\"");
  }
  CheckFields(*component, {"type", "enabled"});
  // The raw pointer stays valid after the move below, because moving the unique_ptr does not move
  // the object it owns.
  componentsByType_[type] = component.get();
  std::string name = component->name;
  components_.emplace(std::move(name), std::move(component));
}

void ComponentRegistry::AddStruct(std::type_index type, FieldOwner fields) {
  if (structs_.count(type)) throw std::logic_error("the struct " + fields.name + " is registered twice");
  // Nothing is reserved for structs, so a struct may have a field called "type" where a component
  // may not.
  CheckFields(fields, {});
  structs_.emplace(type, std::move(fields));
}

void ComponentRegistry::AddEnum(std::type_index type, EnumType values) {
  if (enums_.count(type)) throw std::logic_error("the enum " + values.name + " is registered twice");
  std::set<std::string_view> seen;
  for (const auto& value : values.values) {
    // Only the names must differ; two names may stand for the same number.
    if (!seen.insert(value.first).second) {
      throw std::logic_error("the enum " + values.name + " names \"" + value.first + "\" twice");
    }
  }
  enums_.emplace(type, std::move(values));
}

const ComponentRegistry::ComponentType* ComponentRegistry::FindComponent(std::string_view name) const {
  // The map's std::less<> comparator lets a string_view be looked up without building a string.
  auto found = components_.find(name);
  return found == components_.end() ? nullptr : found->second.get();
}

const ComponentRegistry::ComponentType* ComponentRegistry::FindComponent(std::type_index type) const {
  auto found = componentsByType_.find(type);
  return found == componentsByType_.end() ? nullptr : found->second;
}

const ComponentRegistry::FieldOwner* ComponentRegistry::FindStruct(std::type_index type) const {
  auto found = structs_.find(type);
  return found == structs_.end() ? nullptr : &found->second;
}

const ComponentRegistry::EnumType* ComponentRegistry::FindEnum(std::type_index type) const {
  auto found = enums_.find(type);
  return found == enums_.end() ? nullptr : &found->second;
}

// The key is the type std::shared_ptr<A>, not A. The any holds a std::function that takes the name
// and returns that pointer type, and any_cast must ask for exactly that. Removing the resolver
// leaves an earlier result dangling.
const std::any* ComponentRegistry::FindAssetResolver(std::type_index pointerType) const {
  auto found = assetResolvers_.find(pointerType);
  return found == assetResolvers_.end() ? nullptr : &found->second;
}

std::string ComponentRegistry::NameOf(const std::type_info& type) const {
  if (const ComponentType* component = FindComponent(std::type_index(type))) return component->name;
  if (const FieldOwner* plain = FindStruct(type)) return plain->name;
  if (const EnumType* values = FindEnum(type)) return values->name;
  // An unregistered qv::Hat comes out as "Hat", so messages can name any type.
  return UnqualifiedName(type);
}

}  // namespace qv
