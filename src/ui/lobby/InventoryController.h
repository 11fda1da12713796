#pragma once
// The wardrobe and shop: the model tabs (the dragon and the bird unlock for gold or a video), the
// item tabs, the preview on its own turntable, and the list. Opened from the lobby; every opening
// starts again from the player's model and the faces.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/Color.h"
#include "profile/CharacterModelType.h"
#include "profile/Emoji.h"
#include "profile/Event.h"
#include "profile/InventoryTypes.h"
#include "profile/Skin.h"

namespace qv {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace qv

namespace quorvix {

class EmojiManager;
class InventoryScrollerController;
class Popup;
class QuickEmoteSelectDialog;
class RotateShowCse;

class InventoryController : public qv::Component {
 public:
  static constexpr int priceCoinUnlockModel = 180;
  static constexpr int priceAdsUnlockModel = 1;
  static constexpr float kPreviewYawDegrees = 180;

  void ResetPreview();
  void UpdatePreview(const std::string& itemId);
  void UpdateSkinMatPreview(const std::string& itemId);
  void UpdateRarelityMark(InventoryItemRarelity rarelity);
  // Unlocks the item and, for appearance items, puts it on (emotes only get their flag).
  static void UnlockItem(InventoryTab inventoryItemType, CharacterModelType charModelType, const std::string& id);
  void SetUseCurrentItem();
  void PreviewEmoji(const Emoji& emoji);

  void OnModelTab(CharacterModelType model);
  void OnItemTab(InventoryTab tab);
  void OnUnlockModelByCoin();
  void OnUnlockModelByAds();
  void OnBack();

  static bool IsModelUnlocked(CharacterModelType model);

  qv::Ref<qv::Button> btnBack;
  qv::Ref<qv::Button> btnDinoTab;
  qv::Ref<qv::Button> btnDragonTab;
  qv::Ref<qv::Button> btnBirdTab;
  // Per tab, by its number: the look of the selected tab and of the others (sprite and tint).
  std::vector<std::string> listModelTabSpActive;
  std::vector<std::string> listModelTabSpInactive;
  qv::Ref<qv::GameObject> badgeUnlockDragon;
  qv::Ref<qv::GameObject> badgeUnlockBird;
  std::vector<qv::Ref<qv::Button>> listTabButton;  // in InventoryTab order
  std::vector<std::string> listTabSpActive;
  std::vector<std::string> listTabSpInactive;
  qv::Color tabColorActive = qv::colors::white;
  qv::Color tabColorInactive = qv::colors::white;
  std::vector<qv::Ref<qv::GameObject>> listMarkRarelity;  // in rarity order
  qv::Ref<RotateShowCse> modelRotateScript;
  qv::Ref<qv::GameObject> goPreview;  // the turntable's stage, shown while the wardrobe is open
  qv::Ref<qv::Text> txtGold;
  qv::Ref<qv::Transform> trfEmojiHolder;
  qv::Ref<qv::GameObject> goContentUnlocked;
  qv::Ref<qv::GameObject> goContentLocked;
  qv::Ref<qv::Image> imgNotifyUnlockModel;
  std::vector<std::string> listUnlockModelSp;  // 0 dragon, 1 bird
  qv::Ref<qv::Button> btnUnlockModelByCoin;
  qv::Ref<qv::Text> txtUnlockModelByCoin;
  qv::Ref<qv::Button> btnUnlockModelByAds;
  qv::Ref<qv::Text> txtUnlockModelByAds;
  // The lobby's own elements, hidden while the wardrobe covers the screen.
  std::vector<qv::Ref<qv::GameObject>> listGoLobby;
  qv::Ref<Popup> popup;
  qv::Ref<InventoryScrollerController> inventoryScrollerController;
  qv::Ref<QuickEmoteSelectDialog> slotEmojiSelectDialog;
  qv::Ref<EmojiManager> emojiManager;

  CharacterModelType characterModelType = CharacterModelType::Dino;
  InventoryTab currentSelectedTab = InventoryTab::Face;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ActivateModelTab(CharacterModelType model);
  void UpdateTabSprites();
  void UpdateUnlockTexts();
  void ShowLockedContent();
  void UnlockModel(CharacterModelType model);
  void ApplyPreview();
  qv::Routine DestroyEmojiLater(qv::Ref<qv::GameObject> copy);

  void WriteGold(int32_t gold);

  std::shared_ptr<Skin> skinPreview;
  Event<int32_t>::ListenerId coinListener = 0;
};

}  // namespace quorvix
