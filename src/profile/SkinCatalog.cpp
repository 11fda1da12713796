/*
 * Builds the whole set of skin materials and horn meshes from one JSON catalogue, or nothing at
 * all. LoadFile reads the text and Parse checks it is an object, then fills the tables list by
 * list through helpers that turn each entry into a finished asset. The helpers report a bad entry
 * by throwing, with a text that says where it is, such as "faces[2]". Parse catches these errors,
 * logs them and returns nothing, so a half-filled catalogue never reaches the caller.
 */
#include "profile/SkinCatalog.h"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonLimits.h"
#include "platform/engine/JsonNumber.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "profile/CharacterModelBuilder.h"
#include "profile/FacePainter.h"

namespace quorvix {
namespace {

using nlohmann::json;

// Face pixels below this alpha are cut away so the head's colour shows round the features.
constexpr float kFaceAlphaCutoff = 0.5f;

// Thrown by the helpers and caught in Parse. A type of its own keeps these failures apart from
// those of the JSON library.
class CatalogError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The result refers into the document, so it is valid only while the document lives. The text in
// where becomes the start of the error message.
const json& Member(const json& object, const char* key, const std::string& where) {
  auto found = object.find(key);
  if (found == object.end()) throw CatalogError(where + ": \"" + key + "\" is missing");
  return *found;
}

std::string Text(const json& object, const char* key, const std::string& where) {
  const json& value = Member(object, key, where);
  if (!value.is_string()) throw CatalogError(where + ": \"" + key + "\" is not text");
  return value.get<std::string>();
}

// "#FF8000" is parsed as 0xFF8000 and split by shifts into 255, 128 and 0.
qv::Color ParseColor(const std::string& text, const std::string& where) {
  if (text.size() != 7 || text[0] != '#') throw CatalogError(where + ": colour \"" + text + "\" is not #RRGGBB");
  size_t used = 0;
  unsigned long value = 0;
  try {
    value = std::stoul(text.substr(1), &used, 16);
  } catch (const std::exception&) {
    // stoul throws when it finds no digits at all, as in "#GGGGGG". Zero here sends that case to
    // the same error as text where it stops early: "#12G456" uses only 2 of the 6 characters.
    used = 0;
  }
  if (used != 6) throw CatalogError(where + ": colour \"" + text + "\" is not #RRGGBB");
  return qv::Color::Rgb255(static_cast<int>(value >> 16 & 0xff), static_cast<int>(value >> 8 & 0xff),
                           static_cast<int>(value & 0xff));
}

// Turns a required word of an entry into its enumerator. The enumeration is deduced from the map,
// and a word the map lacks is an error rather than a silent default.
template <typename Enum>
Enum Choice(const json& object, const char* key, const std::map<std::string, Enum>& choices, const std::string& where) {
  const std::string name = Text(object, key, where);
  auto found = choices.find(name);
  if (found == choices.end()) throw CatalogError(where + ": unknown " + key + " \"" + name + "\"");
  return found->second;
}

// An empty list is refused just like a missing one, so each table of a parsed catalogue has at
// least one entry.
const json& List(const json& document, const char* key) {
  const json& list = Member(document, key, "skins catalogue");
  if (!list.is_array() || list.empty()) {
    throw CatalogError(std::string("skins catalogue: \"") + key + "\" is not a list of entries");
  }
  return list;
}

SkinCatalog::MaterialTable ColourMaterials(const json& document, const char* key) {
  SkinCatalog::MaterialTable table;
  for (const json& entry : List(document, key)) {
    // One material is added per entry, so the table's size is also the index of the current entry:
    // the third dino body is reported as "dinoBodies[2]". Skipping an entry would break this
    // count.
    const std::string where = std::string(key) + "[" + std::to_string(table.size()) + "]";
    if (!entry.is_object()) throw CatalogError(where + ": not an object");
    const qv::Color color = ParseColor(Text(entry, "color", where), where);
    table.push_back(std::make_shared<qv::Material>(Text(entry, "name", where), color));
  }
  return table;
}

FaceStyle ParseFaceStyle(const json& entry, const std::string& where) {
  using Eyes = FaceStyle::Eyes;
  using Brows = FaceStyle::Brows;
  using Mouth = FaceStyle::Mouth;
  // The maps are static, so they are built once and shared by all faces. A new enumerator needs a
  // line here before the catalogue can name it.
  static const std::map<std::string, Eyes> eyes = {{"round", Eyes::Round},   {"tall", Eyes::Tall},
                                                   {"happy", Eyes::Happy},   {"sleepy", Eyes::Sleepy},
                                                   {"wink", Eyes::Wink},     {"fierce", Eyes::Fierce},
                                                   {"tiny", Eyes::Tiny},     {"dizzy", Eyes::Dizzy}};
  static const std::map<std::string, Brows> brows = {{"none", Brows::None},       {"raised", Brows::Raised},
                                                     {"angry", Brows::Angry},     {"worried", Brows::Worried},
                                                     {"flat", Brows::Flat}};
  static const std::map<std::string, Mouth> mouths = {{"smile", Mouth::Smile}, {"grin", Mouth::Grin},
                                                      {"open", Mouth::Open},   {"smirk", Mouth::Smirk},
                                                      {"flat", Mouth::Flat},   {"frown", Mouth::Frown},
                                                      {"tongue", Mouth::Tongue}, {"cat", Mouth::Cat}};
  FaceStyle style;
  style.eyes = Choice(entry, "eyes", eyes, where);
  style.brows = Choice(entry, "brows", brows, where);
  style.mouth = Choice(entry, "mouth", mouths, where);
  // The three choices above are required, while everything from here on may be left out. A "blush"
  // that is present but not a boolean makes the JSON library throw, and Parse catches that.
  style.blush = entry.value("blush", false);
  style.eyeScale = qv::JsonNumber(entry, "eyeScale", 1.f);
  if (auto look = entry.find("look"); look != entry.end()) {
    // The size and both elements are checked before they are indexed, since a const JSON array
    // does not check an index itself. When "look" or "iris" is absent, the style keeps the value
    // it was created with.
    if (!look->is_array() || look->size() != 2 || !(*look)[0].is_number() || !(*look)[1].is_number()) {
      throw CatalogError(where + ": \"look\" is not two numbers");
    }
    style.look = {qv::JsonNumber<float>((*look)[0], "look"), qv::JsonNumber<float>((*look)[1], "look")};
  }
  if (entry.contains("iris")) style.irisColor = ParseColor(Text(entry, "iris", where), where);
  return style;
}

// Each face is painted here, while the catalogue loads, and its texture shares the material's
// name. The order of the entries is kept.
SkinCatalog::MaterialTable FaceMaterials(const json& document) {
  SkinCatalog::MaterialTable table;
  for (const json& entry : List(document, "faces")) {
    const std::string where = "faces[" + std::to_string(table.size()) + "]";
    if (!entry.is_object()) throw CatalogError(where + ": not an object");
    const std::string name = Text(entry, "name", where);
    auto material = std::make_shared<qv::Material>(name);
    material->SetMainTexture(std::make_shared<qv::Texture>(name, FacePainter::Paint(ParseFaceStyle(entry, where))));
    material->SetAlphaCutoff(kFaceAlphaCutoff);
    table.push_back(std::move(material));
  }
  return table;
}

std::vector<std::shared_ptr<const qv::Mesh>> HornMeshes(const json& document) {
  std::vector<std::shared_ptr<const qv::Mesh>> meshes;
  for (const json& entry : List(document, "hornShapes")) {
    const std::string where = "hornShapes[" + std::to_string(meshes.size()) + "]";
    if (!entry.is_object()) throw CatalogError(where + ": not an object");
    const std::string shape = Text(entry, "shape", where);
    auto mesh = CharacterModelBuilder::BuildHornMesh(shape, Text(entry, "name", where));
    // The builder's empty result is taken as a shape it does not know, so no null mesh enters the
    // table.
    if (!mesh) throw CatalogError(where + ": unknown horn shape \"" + shape + "\"");
    meshes.push_back(std::move(mesh));
  }
  return meshes;
}

}  // namespace

// All work happens on a local catalogue that is returned only after the last list succeeds; an
// exception in any list discards what was built before it.
std::optional<SkinCatalog> SkinCatalog::Parse(std::string_view text) {
  std::string problem;
  // A failed parse becomes a null value, so one check covers both broken text and JSON that is not
  // an object.
  const json document = qv::JsonLimits{}.Parse(text, problem).value_or(json());
  if (!document.is_object()) {
    qv::log::Error("SkinCatalog: the skins catalogue is not a JSON object", problem.empty() ? "" : ": ", problem);
    return std::nullopt;
  }
  try {
    SkinCatalog catalog;
    catalog.faces = FaceMaterials(document);
    catalog.dinoBodies = ColourMaterials(document, "dinoBodies");
    catalog.dragonBodies = ColourMaterials(document, "dragonBodies");
    catalog.birdBodies = ColourMaterials(document, "birdBodies");
    catalog.hornMeshes = HornMeshes(document);
    catalog.teamDino = ColourMaterials(document, "teamDino");
    catalog.teamDragon = ColourMaterials(document, "teamDragon");
    catalog.teamBird = ColourMaterials(document, "teamBird");
    return catalog;
  } catch (const CatalogError& error) {
    qv::log::Error("SkinCatalog: ", error.what());
    // The three error types have no common base below std::exception, so each has its own handler.
    // Other exceptions, such as std::bad_alloc, pass on to the caller.
    return std::nullopt;
  } catch (const json::exception& error) {
    qv::log::Error("SkinCatalog: ", error.what());
    return std::nullopt;
  } catch (const std::invalid_argument& error) {
    qv::log::Error("SkinCatalog: ", error.what());
    return std::nullopt;
  }
}

std::optional<SkinCatalog> SkinCatalog::LoadFile(const std::filesystem::path& file) {
  std::ifstream stream(file);
  if (!stream) {
    qv::log::Error("SkinCatalog: cannot read ", file.string());
    return std::nullopt;
  }
  std::ostringstream content;
  // The whole file is gathered in memory first, because Parse needs its text in one piece. An
  // empty file gives empty text, which is not valid JSON and so yields nothing.
  content << stream.rdbuf();
  return Parse(content.str());
}

}  // namespace quorvix
