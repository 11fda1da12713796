#pragma once
// The wardrobe's pictures, painted from the same model builders and skin tables that dress the
// characters, so a cell shows what the character will wear: a body on its whole model, a face on
// the dino's head, a horn shape or colour on its own. Also the three models as icons.
// Painted on first use (SpriteLibrary); the skin tables must be loaded by then.
#include <string>

#include "profile/CharacterModelType.h"
#include "profile/InventoryTypes.h"

namespace quorvix {

class ItemPictures {
 public:
  static constexpr int kPictureSize = 160;

  // "Item_Face_03", "Item_DragonSkin_22" and so on.
  static std::string SpriteName(InventoryItemType type, const std::string& id);
  // "Model_Dino", "Model_Dragon", "Model_Bird": the model in its default outfit.
  static std::string ModelSpriteName(CharacterModelType model);

  // Makes the pictures of every item of the skin tables and of the three models known to the
  // interface. Cheap: nothing is painted until shown.
  static void Register();
};

}  // namespace quorvix
