#pragma once
// The wardrobe's enumerations, and the category of each kind of item: the tab it is shown under,
// the model whose body table it belongs to, and the prefix of its unlocked flag.
#include <cstdint>
#include <string>

#include "profile/CharacterModelType.h"

namespace quorvix {

enum class InventoryTab : int32_t { Face = 0, Skin = 1, Horn = 2, HornSkin = 3, Emoji = 4 };
enum class InventoryItemType : int32_t { DinoSkin = 0, DragonSkin = 1, Face = 2, Horn = 3, HornSkin = 4, Emoji = 5, BirdSkin = 6 };
enum class InventoryItemRarelity : int32_t { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };
enum class InventoryHeaderType : int32_t { Owned = 0, Claim = 1 };

inline constexpr int kInventoryTabCount = 5;
inline constexpr int kRarelityCount = 4;

InventoryTab TabOf(InventoryItemType type);
// Only bodies belong to a model; every other kind counts as the dino's.
CharacterModelType ModelOf(InventoryItemType type);
// The unlocked flag of an item is this prefix followed by its id.
std::string UnlockedFlagPrefix(InventoryItemType type);

}  // namespace quorvix
