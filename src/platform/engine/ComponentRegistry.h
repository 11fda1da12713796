#pragma once
// Every type scene files can name: components (a factory and their serialised fields), plain
// structs used as field values, enums (written by name), and the resolvers that turn asset names
// into shared assets. Types register once, next to their class, in its .cpp:
//
//   QV_COMPONENT(Spinner, fields.Add("speed", &Spinner::speed).Add("axis", &Spinner::axis));
//   QV_STRUCT(Keyframe, fields.Add("time", &Keyframe::time).Add("value", &Keyframe::value));
//   QV_ENUM(SpinAxis, {"X", SpinAxis::X}, {"Y", SpinAxis::Y});
//
// Use the macros inside the type's namespace with its plain name: that name is the one files use.
// Registered components are default- and copy-constructible, and their constructors must not touch
// the world: files are checked with loose instances before anything is built.
// Registration happens during static initialisation: a library whose components are named only by
// scene files must be linked whole, or the linker drops their registrations.
#include <any>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/FieldSet.h"
#include "platform/engine/GameObject.h"

namespace qv {

class ComponentRegistry {
 public:
  // A component or struct type with its fields.
  struct FieldOwner {
    std::string name;
    std::vector<FieldBinding> fields;
    const FieldBinding* FindField(std::string_view fieldName) const;
    std::string FieldNames() const;  // "speed, axis", for messages
  };
  struct ComponentType : FieldOwner {
    std::unique_ptr<Component> (*create)();  // a loose instance, for checking files
    Component& (*add)(GameObject& object);
    void* (*fieldOwner)(Component& component);  // the address the field bindings expect
  };
  struct EnumType {
    std::string name;
    std::vector<std::pair<std::string, int64_t>> values;
    std::string ValueNames() const;
  };

  // The registry the macros fill and the scene files use.
  static ComponentRegistry& Global();

  // Registration mistakes (a name used twice, a reserved field name) throw std::logic_error.
  template <typename T>
  bool RegisterComponent(std::string name, void (*describe)(FieldSet<T>& fields));
  template <typename T>
  bool RegisterStruct(std::string name, void (*describe)(FieldSet<T>& fields));
  template <typename E>
  bool RegisterEnum(std::string name, std::initializer_list<std::pair<const char*, E>> values);

  // Fields of type std::shared_ptr<A> are written as asset names and resolved by this function,
  // which returns null for an unknown name. The pointer type decides: std::shared_ptr<const Mesh>
  // fields use the resolver set for `const Mesh`. An empty function removes the resolver.
  template <typename A>
  void SetAssetResolver(std::function<std::shared_ptr<A>(const std::string& name)> resolver);

  const ComponentType* FindComponent(std::string_view name) const;
  const ComponentType* FindComponent(std::type_index type) const;
  const FieldOwner* FindStruct(std::type_index type) const;
  const EnumType* FindEnum(std::type_index type) const;
  const std::any* FindAssetResolver(std::type_index pointerType) const;
  // The registered name of a type, else its C++ name without namespaces.
  std::string NameOf(const std::type_info& type) const;

 private:
  void AddComponent(std::type_index type, std::unique_ptr<ComponentType> component);
  void AddStruct(std::type_index type, FieldOwner fields);
  void AddEnum(std::type_index type, EnumType values);
  static void CheckFields(const FieldOwner& owner, std::initializer_list<std::string_view> reserved);

  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> components_;
  std::unordered_map<std::type_index, const ComponentType*> componentsByType_;
  std::unordered_map<std::type_index, FieldOwner> structs_;
  std::unordered_map<std::type_index, EnumType> enums_;
  std::unordered_map<std::type_index, std::any> assetResolvers_;
};

template <typename T>
bool ComponentRegistry::RegisterComponent(std::string name, void (*describe)(FieldSet<T>& fields)) {
  static_assert(std::is_base_of_v<Component, T>, "QV_COMPONENT registers components");
  static_assert(std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>,
                "files create components empty and Instantiate copies them");
  FieldSet<T> fields;
  describe(fields);
  auto type = std::make_unique<ComponentType>();
  type->name = std::move(name);
  type->fields = fields.Take();
  type->create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
  type->add = [](GameObject& object) -> Component& { return object.AddComponent<T>(); };
  type->fieldOwner = [](Component& component) -> void* { return static_cast<T*>(&component); };
  AddComponent(typeid(T), std::move(type));
  return true;
}

template <typename T>
bool ComponentRegistry::RegisterStruct(std::string name, void (*describe)(FieldSet<T>& fields)) {
  static_assert(std::is_class_v<T> && std::is_default_constructible_v<T>, "QV_STRUCT registers plain structs");
  FieldSet<T> fields;
  describe(fields);
  AddStruct(typeid(T), FieldOwner{std::move(name), fields.Take()});
  return true;
}

template <typename E>
bool ComponentRegistry::RegisterEnum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
  static_assert(std::is_enum_v<E>, "QV_ENUM registers enums");
  EnumType type{std::move(name), {}};
  for (const auto& [valueName, value] : values) type.values.emplace_back(valueName, static_cast<int64_t>(value));
  AddEnum(typeid(E), std::move(type));
  return true;
}

template <typename A>
void ComponentRegistry::SetAssetResolver(std::function<std::shared_ptr<A>(const std::string& name)> resolver) {
  if (resolver) {
    assetResolvers_[typeid(std::shared_ptr<A>)] = std::move(resolver);
  } else {
    assetResolvers_.erase(typeid(std::shared_ptr<A>));
  }
}

}  // namespace qv

#define QV_CONCAT_INNER_(a, b) a##b
#define QV_CONCAT_(a, b) QV_CONCAT_INNER_(a, b)
#define QV_REGISTER_FIELDS_(kind, Type, ...)                              \
  [[maybe_unused]] static const bool QV_CONCAT_(qvRegistered, __LINE__) = \
      ::qv::ComponentRegistry::Global().kind<Type>(#Type,                 \
                                                   []([[maybe_unused]] ::qv::FieldSet<Type>& fields) { __VA_ARGS__; })

#define QV_COMPONENT(Type, ...) QV_REGISTER_FIELDS_(RegisterComponent, Type, __VA_ARGS__)
#define QV_STRUCT(Type, ...) QV_REGISTER_FIELDS_(RegisterStruct, Type, __VA_ARGS__)
#define QV_ENUM(Type, ...)                                                \
  [[maybe_unused]] static const bool QV_CONCAT_(qvRegistered, __LINE__) = \
      ::qv::ComponentRegistry::Global().RegisterEnum<Type>(#Type, {__VA_ARGS__})
