/*
 * Registers the text names of the two item enums and maps an item's kind to its wardrobe tab,
 * character model and unlock-flag prefix. The mappings hold no state. A new kind needs a look at
 * each of them, because an unhandled one falls through to the Face tab, the Dino model and the
 * face prefix.
 */
#include "profile/InventoryTypes.h"

#include "platform/engine/ComponentRegistry.h"
#include "profile/KeyGame.h"

namespace quorvix {

QV_ENUM(InventoryItemRarelity, {"Common", InventoryItemRarelity::Common}, {"Rare", InventoryItemRarelity::Rare},
        {"Epic", InventoryItemRarelity::Epic}, {"Legendary", InventoryItemRarelity::Legendary});
QV_ENUM(InventoryItemType, {"DinoSkin", InventoryItemType::DinoSkin}, {"DragonSkin", InventoryItemType::DragonSkin},
        {"Face", InventoryItemType::Face}, {"Horn", InventoryItemType::Horn}, {"HornSkin", InventoryItemType::HornSkin},
        {"Emoji", InventoryItemType::Emoji}, {"BirdSkin", InventoryItemType::BirdSkin});

InventoryTab TabOf(InventoryItemType type) {
  switch (type) {
    case InventoryItemType::DinoSkin:
    case InventoryItemType::DragonSkin:
    case InventoryItemType::BirdSkin: return InventoryTab::Skin;
    case InventoryItemType::Horn: return InventoryTab::Horn;
    case InventoryItemType::HornSkin: return InventoryTab::HornSkin;
    case InventoryItemType::Emoji: return InventoryTab::Emoji;
    // Face leaves the switch for the shared return below, which also covers values outside the
    // enum.
    case InventoryItemType::Face: break;
  }
  return InventoryTab::Face;
}

// Faces, horns, horn colours and emotes get Dino too, so the result says something about the item
// just for the three body kinds.
CharacterModelType ModelOf(InventoryItemType type) {
  if (type == InventoryItemType::DragonSkin) return CharacterModelType::Dragon;
  if (type == InventoryItemType::BirdSkin) return CharacterModelType::Bird;
  return CharacterModelType::Dino;
}

// Ids repeat between kinds, so the prefix keeps face "01" and horn "01" from sharing one flag.
std::string UnlockedFlagPrefix(InventoryItemType type) {
  switch (type) {
    case InventoryItemType::DinoSkin: return KeyGame::USER_DINO_MAT_ID_UNLOCKED;
    case InventoryItemType::DragonSkin: return KeyGame::USER_DRAGON_MAT_ID_UNLOCKED;
    case InventoryItemType::BirdSkin: return KeyGame::USER_BIRD_MAT_ID_UNLOCKED;
    case InventoryItemType::Horn: return KeyGame::USER_HORN_MESH_ID_UNLOCKED;
    case InventoryItemType::HornSkin: return KeyGame::USER_HORN_MAT_ID_UNLOCKED;
    case InventoryItemType::Emoji: return KeyGame::USER_EMOJI_ID_UNLOCKED;
    case InventoryItemType::Face: break;
  }
  return KeyGame::USER_FACE_ID_UNLOCKED;
}

}  // namespace quorvix
