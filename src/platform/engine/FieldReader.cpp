/*
 * Turns parsed JSON values into typed fields and throws a SceneError at the first one that does
 * not fit. Read adds the field's name to fieldPath_ and runs the binding, which calls back into
 * ReadValue; that picks a typed reader by the member's C++ type, and lists and structs recurse
 * through it. Fail builds its message from location_ and the current path, so the path has to be
 * right at the moment of the throw. References are not looked up here: AddReference queues them in
 * a list owned by the caller.
 */
#include "platform/engine/FieldReader.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneManager.h"

namespace qv {

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Gives -1 for a character that is no hex digit; ReadColor tests for that before combining two
// digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The registry and the reference list are held by reference, so both must outlive the reader.
FieldReader::FieldReader(const ComponentRegistry& registry, std::string location, std::vector<Reference>& references)
    : registry_(registry), location_(std::move(location)), references_(references) {}

void FieldReader::Read(const FieldBinding& field, const nlohmann::json& value, void* owner) {
  // Has to be a named local: a temporary would cut the path back before field.read runs, and
  // nested reads and messages would lose this segment.
  PathMark mark(fieldPath_, FieldSegment(field.name));
  field.read(*this, value, owner);
}

// With the path "keys[2].time" the result ends in: , field "keys[2].time". Outside any field it is
// the bare location.
std::string FieldReader::Location() const {
  return fieldPath_.empty() ? location_ : location_ + ", field " + Quoted(fieldPath_);
}

// The message is complete before the throw unwinds the PathMarks, so it still shows the full path.
void FieldReader::Fail(std::string_view problem) const { throw SceneError(Location() + ": " + std::string(problem)); }

namespace {

// Zero passes NonNegative but not Positive. NaN fails both comparisons and is refused.
bool Within(float value, FieldLimit limit) { return limit == FieldLimit::Positive ? value > 0.f : value >= 0.f; }

std::string LimitText(FieldLimit limit) {
  return limit == FieldLimit::Positive ? "must be above zero" : "must not be negative";
}

}  // namespace

// FieldSet calls this after ReadValue has stored the value, so the field already holds the refused
// number when this throws.
void FieldReader::CheckLimit(float value, FieldLimit limit) const {
  if (!Within(value, limit)) Fail(LimitText(limit) + ", got " + Describe(value));
}

void FieldReader::CheckLimit(Vec3 value, FieldLimit limit) const {
  if (!Within(value.x, limit) || !Within(value.y, limit) || !Within(value.z, limit)) {
    Fail(LimitText(limit) + " in every component, got " + Describe(nlohmann::json::array({value.x, value.y, value.z})));
  }
}

std::string FieldReader::Describe(const nlohmann::json& value) {
  constexpr size_t kLongest = 60;
  std::string text = value.dump();
  // Sizes are in bytes: a text of 100 keeps its first 57 and gains three dots, 60 in all.
  if (text.size() > kLongest) text = text.substr(0, kLongest - 3) + "...";
  return text;
}

// The dot only joins to an earlier segment: "time" inside "keys[2]" adds ".time", while a
// top-level field adds its bare name.
std::string FieldReader::FieldSegment(std::string_view name) const {
  return fieldPath_.empty() ? std::string(name) : "." + std::string(name);
}

std::string FieldReader::IndexSegment(size_t index) { return "[" + std::to_string(index) + "]"; }

bool FieldReader::ReadBool(const nlohmann::json& value) const {
  if (!value.is_boolean()) Fail("expected true or false, got " + Describe(value));
  return value.get<bool>();
}

// The parser stores whole numbers as unsigned when not negative and as signed when negative, and
// forms such as 2.0 or 1e3 as floats, hence three branches. ReadValue passes the limits of the
// field's type, so min is zero or below and max is above zero.
int64_t FieldReader::ReadInteger(const nlohmann::json& value, int64_t min, int64_t max) const {
  std::string range = "from " + std::to_string(min) + " to " + std::to_string(max);
  if (value.is_number_unsigned()) {
    uint64_t number = value.get<uint64_t>();
    // Compared as unsigned, because a number above the int64_t range would turn negative if cast
    // first. min needs no test here, since it is never above zero.
    if (number > static_cast<uint64_t>(max)) Fail("expected a whole number " + range + ", got " + Describe(value));
    return static_cast<int64_t>(number);
  }
  // Also true for unsigned values, so this test must come after the unsigned one.
  if (value.is_number_integer()) {
    int64_t number = value.get<int64_t>();
    if (number < min || number > max) Fail("expected a whole number " + range + ", got " + Describe(value));
    return number;
  }
  if (value.is_number_float()) {
    constexpr double kExactLimit = 9007199254740992.0;  // 2^53: doubles hold every whole number below
    double number = value.get<double>();
    // 3.0 passes and 3.5 does not; NaN is unequal to itself and fails here too.
    if (number != std::floor(number)) Fail("expected a whole number, got " + Describe(value));
    // The 2^53 bound does more than keep numbers exact. For int64_t fields, max rounds up to 2^63
    // as a double, so the range test alone would let 2^63 into a cast that overflows. Infinity
    // stops here as well.
    if (std::fabs(number) >= kExactLimit || number < static_cast<double>(min) || number > static_cast<double>(max)) {
      Fail("expected a whole number " + range + ", got " + Describe(value));
    }
    return static_cast<int64_t>(number);
  }
  Fail("expected a whole number, got " + Describe(value));
}

// ReadValue passes the largest value of the field's type, so 1e300 for a float is refused before
// the narrowing cast.
double FieldReader::ReadNumber(const nlohmann::json& value, double largest) const {
  if (!value.is_number()) Fail("expected a number, got " + Describe(value));
  double number = value.get<double>();
  if (std::fabs(number) > largest) Fail("the number " + Describe(value) + " is too large");
  return number;
}

std::string FieldReader::ReadString(const nlohmann::json& value) const {
  if (!value.is_string()) Fail("expected a string, got " + Describe(value));
  return value.get<std::string>();
}

// Callers index the result without checking, so it holds exactly count numbers or this throws. The
// shape is only wording for the message.
std::vector<float> FieldReader::ReadNumbers(const nlohmann::json& value, size_t count, std::string_view shape) const {
  std::string expected = "expected " + std::to_string(count) + " numbers " + std::string(shape);
  if (!value.is_array() || value.size() != count) Fail(expected + ", got " + Describe(value));
  std::vector<float> numbers;
  for (const nlohmann::json& element : value) {
    if (!element.is_number()) Fail(expected + ", got " + Describe(value));
    double number = element.get<double>();
    // Checked as a double, before the narrowing cast below.
    if (std::fabs(number) > std::numeric_limits<float>::max()) {
      Fail("the number " + Describe(element) + " is too large");
    }
    numbers.push_back(static_cast<float>(number));
  }
  return numbers;
}

Color FieldReader::ReadColor(const nlohmann::json& value) const {
  constexpr std::string_view kExpected =
      "expected a colour [r, g, b] or [r, g, b, a] from 0 to 1, or \"#RRGGBB\" or \"#RRGGBBAA\", got ";
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    // Length 7 or 9 leaves an even number of digits after the #, which keeps text[i + 1] inside
    // the string below.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') Fail(std::string(kExpected) + Describe(value));
    // Alpha stays 1 when the value gives only three channels.
    float channels[4] = {1, 1, 1, 1};
    // Pairs start at 1, 3, 5 and, with alpha, 7. In "#FF8000" the second pair gives 8 * 16 + 0 =
    // 128, and 128 / 255 is about 0.502.
    for (size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
      int high = HexDigit(text[i]);
      int low = HexDigit(text[i + 1]);
      if (high < 0 || low < 0) Fail(std::string(kExpected) + Describe(value));
      channels[channel] = static_cast<float>(high * 16 + low) / 255.f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
  }
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) Fail(std::string(kExpected) + Describe(value));
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < value.size(); ++i) {
    const nlohmann::json& element = value[i];
    // The type test comes first: get<double> on a string would throw the JSON library's own error,
    // without the field's location.
    if (!element.is_number() || element.get<double>() < 0 || element.get<double>() > 1) {
      Fail(std::string(kExpected) + Describe(value));
    }
    channels[i] = element.get<float>();
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

// Names must match exactly, including case. Numbers are refused even when an enum value has that
// number, and fall through to the same message as an unknown name.
int64_t FieldReader::ReadEnum(const nlohmann::json& value, const std::type_info& type) const {
  const ComponentRegistry::EnumType* values = registry_.FindEnum(type);
  if (!values) Fail("the enum type " + registry_.NameOf(type) + " is not registered (QV_ENUM)");
  if (value.is_string()) {
    for (const auto& [name, number] : values->values) {
      if (name == value.get_ref<const std::string&>()) return number;
    }
  }
  Fail("expected one of " + values->ValueNames() + ", got " + Describe(value));
}

// Walks the keys of the file, not the registered fields, so a field the file leaves out keeps the
// value the owner already has. The owner must really be of the given type, because the bindings
// cast it back from void*.
void FieldReader::ReadStruct(const nlohmann::json& value, const std::type_info& type, void* owner) {
  const ComponentRegistry::FieldOwner* fields = registry_.FindStruct(type);
  if (!fields) Fail("the type " + registry_.NameOf(type) + " has no registered fields (QV_STRUCT)");
  if (!value.is_object()) Fail("expected an object {...} of " + fields->name + " fields, got " + Describe(value));
  for (const auto& [key, element] : value.items()) {
    const FieldBinding* field = fields->FindField(key);
    if (!field) Fail("unknown " + fields->name + " field " + Quoted(key) + " (fields: " + fields->FieldNames() + ")");
    // Goes through Read rather than calling the binding directly, so that the nested name joins
    // the path.
    Read(*field, element, owner);
  }
}

size_t FieldReader::ListSize(const nlohmann::json& value) const {
  if (!value.is_array()) Fail("expected a list [...], got " + Describe(value));
  return value.size();
}

// The index must be below ListSize, since operator[] on a const array does no bounds check.
const nlohmann::json& FieldReader::ListElement(const nlohmann::json& value, size_t index) { return value[index]; }

void FieldReader::AddReference(const nlohmann::json& value, RefBase& slot, Reference::Kind kind,
                               Object* (*pick)(Component&), std::string typeName) {
  // ReadReference has already cleared the slot, so null simply leaves it empty.
  if (value.is_null()) return;
  constexpr std::string_view kExpected =
      "expected a reference {\"ref\": \"path/to/object\"}, {\"id\": \"name\"}, {\"prefab\": \"Name\"} or null, got ";
  // Exactly one key is allowed, so begin() below is the whole object.
  if (!value.is_object() || value.size() != 1) Fail(std::string(kExpected) + Describe(value));
  const std::string& key = value.begin().key();
  const nlohmann::json& target = value.begin().value();
  Reference::Form form;
  if (key == "ref") {
    form = Reference::Form::Path;
  } else if (key == "id") {
    form = Reference::Form::Id;
  } else if (key == "prefab") {
    form = Reference::Form::Prefab;
  } else {
    Fail(std::string(kExpected) + Describe(value));
  }
  // An empty string is accepted for "ref" only; an id or a prefab needs a name.
  if (!target.is_string() || (form != Reference::Form::Path && target.get_ref<const std::string&>().empty())) {
    Fail(std::string(kExpected) + Describe(value));
  }
  // Stores the slot's address, so the owning object must not move before the list is resolved.
  // Location() is taken now because the path is cut back when this read ends.
  references_.push_back({&slot, form, target.get<std::string>(), kind, pick, std::move(typeName), Location()});
}

std::string FieldReader::TypeName(const std::type_info& type) const { return registry_.NameOf(type); }

std::string FieldReader::AssetName(const nlohmann::json& value) const {
  if (value.is_null()) return "";
  // An empty string is refused, so an empty result can only mean null, which ReadAsset takes as no
  // asset.
  if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
    Fail("expected an asset name in quotes or null, got " + Describe(value));
  }
  return value.get<std::string>();
}

// Looked up by the shared_ptr type; the asset type only serves the message. The any must hold the
// exact std::function type ReadAsset casts to, or that cast throws.
const std::any& FieldReader::AssetResolver(const std::type_info& pointerType, const std::type_info& assetType) const {
  const std::any* resolver = registry_.FindAssetResolver(pointerType);
  if (!resolver) Fail("no " + registry_.NameOf(assetType) + " assets can be named here: nothing resolves them");
  return *resolver;
}

// Serves two cases in ReadAsset: the resolver threw, and why is its message, or it returned null,
// and why is empty.
void FieldReader::FailUnknownAsset(const std::type_info& assetType, const std::string& name,
                                   std::string_view why) const {
  std::string problem = "no " + registry_.NameOf(assetType) + " named " + Quoted(name);
  Fail(why.empty() ? problem : problem + " (" + std::string(why) + ")");
}

}  // namespace qv
