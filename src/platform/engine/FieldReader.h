#pragma once
// Reads values of scene and prefab files into typed fields. Every problem throws a SceneError
// whose message names the file, the object, the component and the field (with list indices), e.g.
//   assets/scenes/Race1.json: object "Course/Spinner 3", component Spinner, field "speed":
//   expected a number, got "fast"
//
// Kinds and how files write them: bool; whole numbers; float and double; string; Vec2 and Vec3 as
// [x, y(, z)]; Quat as Euler degrees [x, y, z]; Color as [r, g, b(, a)] in 0..1 or "#RRGGBB(AA)";
// registered enums by name; std::vector of any kind as a list; registered structs as objects;
// Ref<GameObject>, Ref<Transform> and Ref<SomeComponent> as {"ref": "path"}, {"id": "name"},
// {"prefab": "Name"} or null; std::shared_ptr<Asset> as the asset's name (or null), through the
// resolver registered for that pointer type.
#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/FieldBinding.h"
#include "platform/engine/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"

namespace qv {

class Component;
class ComponentRegistry;
class GameObject;
class Transform;

// What a physical quantity may be: a size or radius above zero, a mass or length not below it.
enum class FieldLimit { Positive, NonNegative };

class FieldReader {
 public:
  // A reference field waiting for its target; targets are looked up once every object exists.
  struct Reference {
    enum class Form { Path, Id, Prefab };
    enum class Kind { GameObject, Transform, Component };
    RefBase* slot;
    Form form;
    std::string name;
    Kind kind;
    Object* (*pick)(Component&);  // component references: the component itself when it has the wanted type
    std::string typeName;
    std::string location;  // message prefix naming the file, object, component and field
  };

  // The location is the message prefix before the field, e.g. `file: object "A", component B`.
  FieldReader(const ComponentRegistry& registry, std::string location, std::vector<Reference>& references);

  void Read(const FieldBinding& field, const nlohmann::json& value, void* owner);
  template <typename T>
  void Read(std::string_view field, const nlohmann::json& value, T& out);
  template <typename T>
  void ReadValue(const nlohmann::json& value, T& out);

  // Throw, naming the field, when the value (any component of a vector) is outside the limit.
  void CheckLimit(float value, FieldLimit limit) const;
  void CheckLimit(Vec3 value, FieldLimit limit) const;

  // A value as messages quote it: strings in quotes, long values shortened.
  static std::string Describe(const nlohmann::json& value);

 private:
  [[noreturn]] void Fail(std::string_view problem) const;
  std::string Location() const;  // the location with the field being read
  template <typename T>
  struct IsVector : std::false_type {};
  template <typename T, typename A>
  struct IsVector<std::vector<T, A>> : std::true_type {};
  template <typename T>
  struct IsRef : std::false_type {};
  template <typename T>
  struct IsRef<Ref<T>> : std::true_type {};
  template <typename T>
  struct IsSharedPtr : std::false_type {};
  template <typename T>
  struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

  template <typename T, typename A>
  void ReadList(const nlohmann::json& value, std::vector<T, A>& out);
  template <typename T>
  void ReadReference(const nlohmann::json& value, Ref<T>& out);
  template <typename A>
  void ReadAsset(const nlohmann::json& value, std::shared_ptr<A>& out);

  // Extends the field path for one read; restored when the read ends, by a throw too.
  class PathMark {
   public:
    PathMark(std::string& path, std::string_view segment) : path_(path), length_(path.size()) { path_ += segment; }
    ~PathMark() { path_.resize(length_); }
    PathMark(const PathMark&) = delete;
    PathMark& operator=(const PathMark&) = delete;

   private:
    std::string& path_;
    size_t length_;
  };
  std::string FieldSegment(std::string_view name) const;
  static std::string IndexSegment(size_t index);

  bool ReadBool(const nlohmann::json& value) const;
  int64_t ReadInteger(const nlohmann::json& value, int64_t min, int64_t max) const;
  double ReadNumber(const nlohmann::json& value, double largest) const;
  std::string ReadString(const nlohmann::json& value) const;
  std::vector<float> ReadNumbers(const nlohmann::json& value, size_t count, std::string_view shape) const;
  Color ReadColor(const nlohmann::json& value) const;
  int64_t ReadEnum(const nlohmann::json& value, const std::type_info& type) const;
  void ReadStruct(const nlohmann::json& value, const std::type_info& type, void* owner);
  size_t ListSize(const nlohmann::json& value) const;
  static const nlohmann::json& ListElement(const nlohmann::json& value, size_t index);
  void AddReference(const nlohmann::json& value, RefBase& slot, Reference::Kind kind, Object* (*pick)(Component&),
                    std::string typeName);
  std::string TypeName(const std::type_info& type) const;
  // The asset name, or empty for null.
  std::string AssetName(const nlohmann::json& value) const;
  const std::any& AssetResolver(const std::type_info& pointerType, const std::type_info& assetType) const;
  [[noreturn]] void FailUnknownAsset(const std::type_info& assetType, const std::string& name,
                                     std::string_view why) const;

  const ComponentRegistry& registry_;
  std::string location_;
  std::string fieldPath_;  // "keys[2].time"
  std::vector<Reference>& references_;
};

template <typename T>
void FieldReader::Read(std::string_view field, const nlohmann::json& value, T& out) {
  PathMark mark(fieldPath_, FieldSegment(field));
  ReadValue(value, out);
}

template <typename T>
void FieldReader::ReadValue(const nlohmann::json& value, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    out = ReadBool(value);
  } else if constexpr (std::is_integral_v<T>) {
    static_assert(std::is_signed_v<T> || sizeof(T) < sizeof(int64_t), "64-bit unsigned fields cannot be read");
    out = static_cast<T>(ReadInteger(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
  } else if constexpr (std::is_floating_point_v<T>) {
    static_assert(sizeof(T) <= sizeof(double), "long double fields cannot be read");
    out = static_cast<T>(ReadNumber(value, std::numeric_limits<T>::max()));
  } else if constexpr (std::is_same_v<T, std::string>) {
    out = ReadString(value);
  } else if constexpr (std::is_same_v<T, Vec2>) {
    std::vector<float> n = ReadNumbers(value, 2, "[x, y]");
    out = Vec2(n[0], n[1]);
  } else if constexpr (std::is_same_v<T, Vec3>) {
    std::vector<float> n = ReadNumbers(value, 3, "[x, y, z]");
    out = Vec3(n[0], n[1], n[2]);
  } else if constexpr (std::is_same_v<T, Quat>) {
    std::vector<float> n = ReadNumbers(value, 3, "Euler degrees [x, y, z]");
    out = Euler(n[0], n[1], n[2]);
  } else if constexpr (std::is_same_v<T, Color>) {
    out = ReadColor(value);
  } else if constexpr (std::is_enum_v<T>) {
    out = static_cast<T>(ReadEnum(value, typeid(T)));
  } else if constexpr (IsVector<T>::value) {
    ReadList(value, out);
  } else if constexpr (IsRef<T>::value) {
    ReadReference(value, out);
  } else if constexpr (IsSharedPtr<T>::value) {
    ReadAsset(value, out);
  } else {
    static_assert(std::is_class_v<T> && std::is_default_constructible_v<T>, "not a kind scene files can hold");
    ReadStruct(value, typeid(T), &out);
  }
}

template <typename T, typename A>
void FieldReader::ReadList(const nlohmann::json& value, std::vector<T, A>& out) {
  size_t count = ListSize(value);
  out.clear();
  out.resize(count);  // sized once: references keep pointing at their elements
  for (size_t i = 0; i < count; ++i) {
    PathMark mark(fieldPath_, IndexSegment(i));
    if constexpr (std::is_same_v<T, bool>) {
      bool element = false;
      ReadValue(ListElement(value, i), element);
      out[i] = element;
    } else {
      ReadValue(ListElement(value, i), out[i]);
    }
  }
}

template <typename T>
void FieldReader::ReadReference(const nlohmann::json& value, Ref<T>& out) {
  out = nullptr;
  if constexpr (std::is_same_v<T, GameObject>) {
    AddReference(value, out, Reference::Kind::GameObject, nullptr, "GameObject");
  } else if constexpr (std::is_same_v<T, Transform>) {
    AddReference(value, out, Reference::Kind::Transform, nullptr, "Transform");
  } else {
    static_assert(std::is_base_of_v<Component, T>, "references point at objects, transforms or components");
    Object* (*pick)(Component&) = [](Component& component) -> Object* { return dynamic_cast<T*>(&component); };
    AddReference(value, out, Reference::Kind::Component, pick, TypeName(typeid(T)));
  }
}

template <typename A>
void FieldReader::ReadAsset(const nlohmann::json& value, std::shared_ptr<A>& out) {
  using Resolver = std::function<std::shared_ptr<A>(const std::string&)>;
  out.reset();
  std::string name = AssetName(value);
  if (name.empty()) return;
  const Resolver& resolve = std::any_cast<const Resolver&>(AssetResolver(typeid(std::shared_ptr<A>), typeid(A)));
  try {
    out = resolve(name);
  } catch (const std::exception& failure) {
    FailUnknownAsset(typeid(A), name, failure.what());
  }
  if (!out) FailUnknownAsset(typeid(A), name, "");
}

}  // namespace qv
