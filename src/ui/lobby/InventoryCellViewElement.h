#pragma once
// One item cell of the wardrobe: rarity background, picture, outline while selected, the worn
// mark, the locked mark and, for emotes, the slot number. A tap selects the item.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/Color.h"

namespace qv {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace qv

namespace quorvix {

struct InventoryScrollElementData;

class InventoryCellViewElement : public qv::Component {
 public:
  // Null hides the cell.
  void SetData(std::shared_ptr<InventoryScrollElementData> data);
  void RefreshData();

  qv::Ref<qv::GameObject> goContainer;
  qv::Ref<qv::Button> btnItem;
  qv::Ref<qv::Image> imgBgRarelity;
  qv::Ref<qv::Image> imgItem;
  qv::Ref<qv::GameObject> goOutLine;
  qv::Ref<qv::GameObject> goMarkUsed;
  qv::Ref<qv::GameObject> goMarkLocked;
  qv::Ref<qv::GameObject> goEmojiSlot;
  qv::Ref<qv::Text> txtSlot;
  qv::Ref<qv::GameObject> goEpicOuline;
  // Background per rarity, by the rarity's number: a sprite and the colour it is tinted with.
  std::vector<std::string> listSpRarelity;
  std::vector<qv::Color> listColorRarelity;

 protected:
  void Awake() override;

 private:
  void OnClick();

  std::shared_ptr<InventoryScrollElementData> data_;
};

}  // namespace quorvix
