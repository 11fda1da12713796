/*
 * Parses the wardrobe JSON into seven item lists, all through ReadList, which checks each entry
 * and works out its picture. Errors are thrown from any depth and end in Parse, which logs the
 * first one and returns nothing, so no partial catalogue gets out. The emote catalogue must be
 * filled beforehand, because emote items take their icons from it.
 */
#include "profile/InventoryCatalog.h"

#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/engine/JsonLimits.h"
#include "platform/log/Log.h"
#include "profile/EmojiCatalog.h"
#include "profile/ItemPictures.h"

namespace quorvix {
namespace {

using nlohmann::json;

// Derives from std::runtime_error so that one catch in Parse handles it together with the JSON
// library's exceptions.
struct CatalogError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The comparison is exact, so "common" is refused; a misspelt rarity rejects the whole catalogue
// instead of falling back to Common.
InventoryItemRarelity ParseRarity(const std::string& text, const std::string& where) {
  if (text == "Common") return InventoryItemRarelity::Common;
  if (text == "Rare") return InventoryItemRarelity::Rare;
  if (text == "Epic") return InventoryItemRarelity::Epic;
  if (text == "Legendary") return InventoryItemRarelity::Legendary;
  throw CatalogError(where + ": rarity \"" + text + "\" is none of Common, Rare, Epic, Legendary");
}

std::vector<InventoryDataItem> ReadList(const json& document, const char* member, InventoryItemType type,
                                        const EmojiCatalog& emotes) {
  // contains is also false when the document is not an object, and it must come first: indexing a
  // const object with a missing key is undefined. An empty list is accepted.
  if (!document.contains(member) || !document[member].is_array()) throw CatalogError(std::string("no list \"") + member + "\"");
  static const std::regex kId("[0-9]{2}");
  std::vector<InventoryDataItem> items;
  // Ids are unique within one list, not across lists: a face and a horn may both be "01".
  std::set<std::string> seen;
  for (const json& entry : document[member]) {
    // Earlier entries were all added or ended the read, so the item count equals this entry's
    // index; the third face is reported as "faces[2]".
    const std::string where = std::string(member) + "[" + std::to_string(items.size()) + "]";
    if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() || !entry.contains("rarity") ||
        !entry["rarity"].is_string()) {
      throw CatalogError(where + ": expected an object with the texts \"id\" and \"rarity\"");
    }
    InventoryDataItem item;
    item.type = type;
    item.id = entry["id"].get<std::string>();
    if (!std::regex_match(item.id, kId)) throw CatalogError(where + ": id \"" + item.id + "\" is not two decimal digits");
    if (!seen.insert(item.id).second) throw CatalogError(where + ": id \"" + item.id + "\" is listed twice");
    item.rarelity = ParseRarity(entry["rarity"].get<std::string>(), where);
    if (type == InventoryItemType::Emoji) {
      for (const EmojiCatalog::Entry& emote : emotes.entries) {
        if (emote.id == item.id) item.image = emote.sprite;
      }
      // An empty image means that no emote matched, or that the matching one has no sprite name;
      // both are refused.
      if (item.image.empty()) throw CatalogError(where + ": emote \"" + item.id + "\" is not in the emote catalogue");
    } else {
      // The name is worked out from kind and id without a lookup here, so these kinds have no
      // check like the one for emotes.
      item.image = ItemPictures::SpriteName(type, item.id);
    }
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace

std::optional<InventoryCatalog> InventoryCatalog::Parse(std::string_view text, const EmojiCatalog& emotes) {
  try {
    std::string problem;
    const std::optional<json> parsed = qv::JsonLimits{}.Parse(text, problem);
    if (!parsed) throw CatalogError(problem);
    const json& document = *parsed;
    InventoryCatalog catalog;
    // The lists are read in this fixed order, whatever their order in the text, which decides the
    // error reported when several lists are faulty.
    catalog.listItemFace = ReadList(document, "faces", InventoryItemType::Face, emotes);
    catalog.listItemDinoSkin = ReadList(document, "dinoBodies", InventoryItemType::DinoSkin, emotes);
    catalog.listItemDragonSkin = ReadList(document, "dragonBodies", InventoryItemType::DragonSkin, emotes);
    catalog.listItemBirdSkin = ReadList(document, "birdBodies", InventoryItemType::BirdSkin, emotes);
    catalog.listItemHorn = ReadList(document, "horns", InventoryItemType::Horn, emotes);
    catalog.listItemHornSkin = ReadList(document, "hornColours", InventoryItemType::HornSkin, emotes);
    catalog.listItemEmoji = ReadList(document, "emotes", InventoryItemType::Emoji, emotes);
    return catalog;
  } catch (const std::exception& error) {
    qv::log::Error("inventory catalogue: ", error.what());
    return std::nullopt;
  }
}

}  // namespace quorvix
