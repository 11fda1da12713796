/*
 * Runs the wardrobe: the player picks a character model and an item tab, tries items on a preview
 * model, and wears or unlocks them. characterModelType and currentSelectedTab decide what the
 * tabs, the list and the preview work on, so they are set before anything is redrawn. skinPreview
 * holds the look being tried on, while SkinManager holds what is worn. OnEnable hides the lobby's
 * elements and opens the player's own model; OnDisable brings the elements back. A locked model
 * shows its prices in coins and ads instead of the list, and either payment leads to UnlockModel
 * while the panel exists.
 */
#include "ui/lobby/InventoryController.h"

#include "ads/AdsManager.h"
#include "analytics/GameEventTracker.h"
#include "analytics/GeneralGameEventTracker.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/World.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/scene/ParticlePlayer.h"
#include "platform/services/locale/LocalizationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/EmojiManager.h"
#include "profile/KeyGame.h"
#include "profile/PlayerPrefX.h"
#include "profile/SkinManager.h"
#include "profile/SkinTextureMapper.h"
#include "profile/CoinManager.h"
#include "ui/Popup.h"
#include "ui/QuickEmoteSelectDialog.h"
#include "ui/RotateShowCse.h"
#include "ui/ToastUIScript.h"
#include "ui/lobby/InventoryScrollerController.h"

namespace quorvix {

QV_COMPONENT(InventoryController, fields.Add("btnBack", &InventoryController::btnBack)
                                      .Add("btnDinoTab", &InventoryController::btnDinoTab)
                                      .Add("btnDragonTab", &InventoryController::btnDragonTab)
                                      .Add("btnBirdTab", &InventoryController::btnBirdTab)
                                      .Add("listModelTabSpActive", &InventoryController::listModelTabSpActive)
                                      .Add("listModelTabSpInactive", &InventoryController::listModelTabSpInactive)
                                      .Add("badgeUnlockDragon", &InventoryController::badgeUnlockDragon)
                                      .Add("badgeUnlockBird", &InventoryController::badgeUnlockBird)
                                      .Add("listTabButton", &InventoryController::listTabButton)
                                      .Add("listTabSpActive", &InventoryController::listTabSpActive)
                                      .Add("listTabSpInactive", &InventoryController::listTabSpInactive)
                                      .Add("tabColorActive", &InventoryController::tabColorActive)
                                      .Add("tabColorInactive", &InventoryController::tabColorInactive)
                                      .Add("listMarkRarelity", &InventoryController::listMarkRarelity)
                                      .Add("modelRotateScript", &InventoryController::modelRotateScript)
                                      .Add("goPreview", &InventoryController::goPreview)
                                      .Add("txtGold", &InventoryController::txtGold)
                                      .Add("trfEmojiHolder", &InventoryController::trfEmojiHolder)
                                      .Add("goContentUnlocked", &InventoryController::goContentUnlocked)
                                      .Add("goContentLocked", &InventoryController::goContentLocked)
                                      .Add("imgNotifyUnlockModel", &InventoryController::imgNotifyUnlockModel)
                                      .Add("listUnlockModelSp", &InventoryController::listUnlockModelSp)
                                      .Add("btnUnlockModelByCoin", &InventoryController::btnUnlockModelByCoin)
                                      .Add("txtUnlockModelByCoin", &InventoryController::txtUnlockModelByCoin)
                                      .Add("btnUnlockModelByAds", &InventoryController::btnUnlockModelByAds)
                                      .Add("txtUnlockModelByAds", &InventoryController::txtUnlockModelByAds)
                                      .Add("listGoLobby", &InventoryController::listGoLobby)
                                      .Add("popup", &InventoryController::popup)
                                      .Add("inventoryScrollerController", &InventoryController::inventoryScrollerController)
                                      .Add("slotEmojiSelectDialog", &InventoryController::slotEmojiSelectDialog)
                                      .Add("emojiManager", &InventoryController::emojiManager));

namespace {

constexpr float kEmojiPreviewSeconds = 2.5f;

// Dino is never locked, so it has no name of its own here: whatever is not Bird counts as Dragon,
// and the same goes for the ads counter's key.
const char* ModelName(CharacterModelType model) { return model == CharacterModelType::Bird ? "Bird" : "Dragon"; }

// The key is a common prefix followed by the model's number, so the model numbered 1 has its flag
// under the prefix with "1" at the end. Renumbering the enum would point stored flags at other
// models.
std::string ModelFlag(CharacterModelType model) {
  return std::string(KeyGame::USER_MODEL_TYPE_UNLOCKED) + std::to_string(static_cast<int>(model));
}

const char* AdsCounterKey(CharacterModelType model) {
  return model == CharacterModelType::Bird ? KeyGame::UNLOCK_BIRD_ADS : KeyGame::UNLOCK_DRAGON_ADS;
}

std::string Localised(const std::string& key) { return qv::LocalizationTable::Current().Get(key); }

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains the searched text
  // is not replaced again. `from` must not be empty, because an empty string is found at every
  // position and the loop would not end.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
  return text;
}

void Show(const qv::Ref<qv::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetTabLook(qv::Button* tab, const std::vector<std::string>& active, const std::vector<std::string>& inactive,
                size_t index, bool selected, qv::Color activeColor, qv::Color inactiveColor) {
  if (!tab) return;
  // The button's target graphic comes first, then an Image on the button itself. The cast gives
  // null for a graphic that is not an Image, and the tab then keeps its look.
  auto* image = dynamic_cast<qv::Image*>(tab->targetGraphic ? tab->targetGraphic.Get() : tab->gameObject().GetComponent<qv::Image>());
  if (!image) return;
  const std::vector<std::string>& sprites = selected ? active : inactive;
  // An index past the end of the sprite list keeps the old sprite, but the colour still changes.
  if (index < sprites.size()) image->sprite = sprites[index];
  image->color = selected ? activeColor : inactiveColor;
}

}  // namespace

// Dino is open from the start and needs no stored flag; for the others a missing flag means
// locked.
bool InventoryController::IsModelUnlocked(CharacterModelType model) {
  return model == CharacterModelType::Dino || PlayerPrefX::GetBool(ModelFlag(model), false);
}

void InventoryController::Awake() {
  characterModelType = CharacterModelType::Dino;
  UpdateTabSprites();
  if (btnBack) btnBack->onClick.AddListener([this] { OnBack(); });
  if (btnDinoTab) btnDinoTab->onClick.AddListener([this] { OnModelTab(CharacterModelType::Dino); });
  if (btnDragonTab) btnDragonTab->onClick.AddListener([this] { OnModelTab(CharacterModelType::Dragon); });
  if (btnBirdTab) btnBirdTab->onClick.AddListener([this] { OnModelTab(CharacterModelType::Bird); });
  for (size_t i = 0; i < listTabButton.size(); ++i) {
    // The button's place in the list is cast to the tab, so listTabButton has to follow the order
    // of InventoryTab's numbers.
    if (listTabButton[i]) listTabButton[i]->onClick.AddListener([this, i] { OnItemTab(static_cast<InventoryTab>(i)); });
  }
  if (btnUnlockModelByCoin) btnUnlockModelByCoin->onClick.AddListener([this] { OnUnlockModelByCoin(); });
  if (btnUnlockModelByAds) btnUnlockModelByAds->onClick.AddListener([this] { OnUnlockModelByAds(); });
}

void InventoryController::OnEnable() {
  for (const qv::Ref<qv::GameObject>& element : listGoLobby) Show(element, false);
  Show(goPreview, true);
  if (CoinManager* coins = CoinManager::Instance()) {
    // The total is written once up front, so the label does not wait for the first change to be
    // right.
    WriteGold(coins->TotalCoin());
    coinListener = coins->OnTotalCoinChanged.Subscribe([this](int32_t total) { WriteGold(total); });
  }
  if (inventoryScrollerController) inventoryScrollerController->lastEmojiIDSelect = InventoryScrollerController::kFirstEmojiId;
  if (modelRotateScript) {
    // Clears the spin and the angle left from the last visit, so the model starts at the preview
    // yaw.
    modelRotateScript->accel = 0;
    modelRotateScript->transform().SetRotation(qv::Euler(0, kPreviewYawDegrees, 0));
  }
  currentSelectedTab = InventoryTab::Face;
  if (SkinManager* skins = SkinManager::Instance()) skinPreview = skins->GetNewPlayerSkin();
  // The model being browsed is forgotten, so the player's own model's tab always opens.
  characterModelType = SkinManager::Instance() ? SkinManager::Instance()->playerCharacterModelType : CharacterModelType::Dino;
  // Called directly rather than through OnModelTab, which would see the model already set above
  // and return without filling the panel.
  ActivateModelTab(characterModelType);
  Show(badgeUnlockDragon, !IsModelUnlocked(CharacterModelType::Dragon));
  Show(badgeUnlockBird, !IsModelUnlocked(CharacterModelType::Bird));
  GameEventTracker::LogInventoryOpen();
  GameEventTracker::LogScreenViewInventory();
}

void InventoryController::OnDisable() {
  // Done here and not in OnBack, so the lobby's elements return however the panel comes to be
  // disabled.
  for (const qv::Ref<qv::GameObject>& element : listGoLobby) Show(element, true);
  Show(goPreview, false);
  // Pairs with the subscription in OnEnable; without it each reopening would add one more
  // listener. The id is then set to 0, which stands for no subscription.
  if (CoinManager* coins = CoinManager::Instance(); coins && coinListener) coins->OnTotalCoinChanged.Unsubscribe(coinListener);
  coinListener = 0;
}

void InventoryController::WriteGold(int32_t gold) {
  if (txtGold) txtGold->text = std::to_string(gold);
}

// The lobby brings its turntable back once the panel is hidden.
void InventoryController::OnBack() {
  if (popup) {
    popup->Close();
  } else {
    gameObject().SetActive(false);
  }
}

void InventoryController::OnModelTab(CharacterModelType model) {
  // A tap on the open tab changes nothing, so the item being tried on and the list stay as they
  // are.
  if (model == characterModelType) return;
  ActivateModelTab(model);
}

void InventoryController::ActivateModelTab(CharacterModelType model) {
  characterModelType = model;
  const bool unlocked = IsModelUnlocked(model);
  if (unlocked) {
    // Opening an unlocked model's tab also makes it the player's model. A locked one is only
    // previewed.
    if (SkinManager* skins = SkinManager::Instance()) skins->ChangeCharacterModel(model, true);
  }
  // Back to the face tab, because the horn tab that may be open has no button on a model without
  // horns.
  currentSelectedTab = InventoryTab::Face;
  UpdateTabSprites();
  ResetPreview();
  const bool hasHorns = model == CharacterModelType::Dragon;
  // The horn tabs are offered for the dragon alone; their buttons are switched on or off each time
  // the model changes.
  for (const InventoryTab hornTab : {InventoryTab::Horn, InventoryTab::HornSkin}) {
    const auto index = static_cast<size_t>(hornTab);
    if (index < listTabButton.size() && listTabButton[index]) listTabButton[index]->gameObject().SetActive(hasHorns);
  }
  if (unlocked) {
    Show(goContentLocked, false);
    Show(goContentUnlocked, true);
    if (inventoryScrollerController) inventoryScrollerController->ReloadScrollData();
  } else {
    // The locked view does not reload the list, which is hidden with the unlocked content.
    UpdateUnlockTexts();
    ShowLockedContent();
  }
}

void InventoryController::UpdateUnlockTexts() {
  if (txtUnlockModelByCoin) txtUnlockModelByCoin->text = std::to_string(priceCoinUnlockModel);
  if (txtUnlockModelByAds) {
    // The counter is kept per model, so ads watched for the dragon do not count towards the bird.
    // With 1 watched and a price of 3 the label reads "1/3".
    const int watched = qv::PrefsStore::Current().GetInt(AdsCounterKey(characterModelType), 0);
    txtUnlockModelByAds->text = std::to_string(watched) + "/" + std::to_string(priceAdsUnlockModel);
  }
}

void InventoryController::ShowLockedContent() {
  Show(goContentUnlocked, false);
  // The marks describe a selected item, and a locked model has no list to select from.
  for (const qv::Ref<qv::GameObject>& mark : listMarkRarelity) Show(mark, false);
  // The sprites leave out Dino, so the model numbered 1 takes entry 0. A model numbered 0 would
  // wrap round to the largest size_t and be stopped by the size check.
  const auto sprite = static_cast<size_t>(characterModelType) - 1;
  if (imgNotifyUnlockModel && sprite < listUnlockModelSp.size()) imgNotifyUnlockModel->sprite = listUnlockModelSp[sprite];
  Show(goContentLocked, true);
}

void InventoryController::UpdateTabSprites() {
  // The order has to match the numbers of CharacterModelType, since each place is compared with
  // the current model's number and also picks the sprite.
  const qv::Ref<qv::Button>* modelTabs[] = {&btnDinoTab, &btnDragonTab, &btnBirdTab};
  for (size_t i = 0; i < 3; ++i) {
    SetTabLook(modelTabs[i]->Get(), listModelTabSpActive, listModelTabSpInactive, i,
               static_cast<size_t>(characterModelType) == i, tabColorActive, tabColorInactive);
  }
  for (size_t i = 0; i < listTabButton.size(); ++i) {
    SetTabLook(listTabButton[i].Get(), listTabSpActive, listTabSpInactive, i, static_cast<size_t>(currentSelectedTab) == i,
               tabColorActive, tabColorInactive);
  }
}

void InventoryController::OnItemTab(InventoryTab tab) {
  if (tab == currentSelectedTab) return;
  currentSelectedTab = tab;
  UpdateTabSprites();
  // Drops what was tried on in the tab just left, so the preview again starts from the player's
  // skin.
  ResetPreview();
  if (inventoryScrollerController) inventoryScrollerController->ReloadScrollData();
}

void InventoryController::ResetPreview() {
  SkinManager* skins = SkinManager::Instance();
  if (!skins) return;
  skinPreview = skins->GetNewPlayerSkin();
  // The browsed model may differ from the one worn, or still be locked, so the model type is
  // overwritten and the skin is looked up again by that model's own skin id.
  skinPreview->characterModelType = characterModelType;
  UpdateSkinMatPreview(characterModelType == CharacterModelType::Dragon ? skins->playerDragonSkinId
                       : characterModelType == CharacterModelType::Bird ? skins->playerBirdSkinId
                                                                        : skins->playerDinoSkinId);
  ApplyPreview();
}

void InventoryController::UpdateSkinMatPreview(const std::string& itemId) {
  const SkinTextureMapper* tables = SkinTextureMapper::Instance();
  if (!tables || !skinPreview) return;
  // Each model has its own table of skins, so an id is looked up only in the table of the model
  // being browsed.
  switch (characterModelType) {
    case CharacterModelType::Dragon: skinPreview->skinMat = tables->GetDragonSkinMaterial(itemId); break;
    case CharacterModelType::Bird: skinPreview->skinMat = tables->GetBirdSkinMaterial(itemId); break;
    case CharacterModelType::Dino: skinPreview->skinMat = tables->GetDinoSkinMaterial(itemId); break;
  }
}

void InventoryController::UpdatePreview(const std::string& itemId) {
  const SkinTextureMapper* tables = SkinTextureMapper::Instance();
  if (!tables || !skinPreview) return;
  skinPreview->characterModelType = characterModelType;
  // Only the part that belongs to the open tab is replaced, so `itemId` has to be an item of that
  // tab. The other parts of the preview stay as they are.
  switch (currentSelectedTab) {
    case InventoryTab::Face: skinPreview->faceMat = tables->GetFaceMaterial(itemId); break;
    case InventoryTab::Skin: UpdateSkinMatPreview(itemId); break;
    case InventoryTab::Horn: skinPreview->hornMesh = tables->GetHornMesh(itemId); break;
    case InventoryTab::HornSkin: skinPreview->hornMat = tables->GetHornMat(itemId); break;
    case InventoryTab::Emoji:
      // An emote is no part of the skin, so it is played beside the model and skinPreview is left
      // alone.
      if (emojiManager) PreviewEmoji(emojiManager->GetNewEmojiInstance(itemId));
      break;
  }
  ApplyPreview();
}

void InventoryController::ApplyPreview() {
  if (modelRotateScript && skinPreview) SkinManager::ApplyCharacterSkin(modelRotateScript->transform(), *skinPreview);
}

void InventoryController::UpdateRarelityMark(InventoryItemRarelity rarelity) {
  // At most one mark is shown; a rarity number past the end of the list hides them all.
  for (size_t i = 0; i < listMarkRarelity.size(); ++i) Show(listMarkRarelity[i], i == static_cast<size_t>(rarelity));
}

void InventoryController::PreviewEmoji(const Emoji& emoji) {
  // An emote without particles returns before the clean-up, so a preview already playing goes on.
  if (!trfEmojiHolder || !emoji.particleSystem) return;
  // The loop runs over a copy of the child list, so destroying children cannot upset it. Clearing
  // the holder first keeps quick taps from stacking several emotes.
  for (qv::Transform* child : std::vector<qv::Transform*>(trfEmojiHolder->children())) world().Destroy(child->gameObject());
  qv::GameObject& copy = world().Instantiate(emoji.particleSystem->gameObject(), trfEmojiHolder.Get());
  // Switched on before Play, in case the object it was copied from is inactive.
  copy.SetActive(true);
  if (auto* player = copy.GetComponent<qv::ParticlePlayer>()) player->Play();
  StartRoutine(DestroyEmojiLater(&copy));
}

qv::Routine InventoryController::DestroyEmojiLater(qv::Ref<qv::GameObject> copy) {
  co_await qv::WaitSeconds{kEmojiPreviewSeconds};
  // A newer preview may have cleared this copy from the holder during the wait, in which case
  // nothing is left to do.
  if (!copy) co_return;
  copy->SetActive(false);
  world().Destroy(*copy);
}

// Wears the list's selected item. The open tab chooses the part and, for skins, the browsed model
// chooses the slot: the Skin tab with the dragon open calls ChangeDragonSkin. Without a selection
// nothing changes.
void InventoryController::SetUseCurrentItem() {
  SkinManager* skins = SkinManager::Instance();
  if (!skins || !inventoryScrollerController || !inventoryScrollerController->currentSelectData) return;
  const std::string& id = inventoryScrollerController->currentSelectData->itemData.id;
  switch (currentSelectedTab) {
    case InventoryTab::Face: skins->ChangeFace(id, true); break;
    case InventoryTab::Skin:
      if (characterModelType == CharacterModelType::Bird) {
        skins->ChangeBirdSkin(id, true);
      } else if (characterModelType == CharacterModelType::Dragon) {
        skins->ChangeDragonSkin(id, true);
      } else {
        skins->ChangeDinoSkin(id, true);
      }
      break;
    case InventoryTab::Horn: skins->ChangeHornMesh(id, true); break;
    case InventoryTab::HornSkin: skins->ChangeHornMat(id, true); break;
    // Emotes are not worn through SkinManager, so nothing happens for them here.
    case InventoryTab::Emoji: break;
  }
}

// The tab and the model come as arguments and not from the panel's state, so an item can be
// unlocked whichever tab is open. The model matters for skins alone.
void InventoryController::UnlockItem(InventoryTab inventoryItemType, CharacterModelType charModelType, const std::string& id) {
  SkinManager* skins = SkinManager::Instance();
  switch (inventoryItemType) {
    case InventoryTab::Face:
      if (skins) skins->UnlockNewFace(id, true);
      break;
    case InventoryTab::Skin:
      if (!skins) break;
      if (charModelType == CharacterModelType::Bird) {
        skins->UnlockNewBirdSkin(id, true);
      } else if (charModelType == CharacterModelType::Dragon) {
        skins->UnlockNewDragonSkin(id, true);
      } else {
        skins->UnlockNewDinoSkin(id, true);
      }
      break;
    case InventoryTab::Horn:
      if (skins) skins->UnlockNewHornMesh(id, true);
      break;
    case InventoryTab::HornSkin:
      if (skins) skins->UnlockNewHornMat(id, true);
      break;
    // An emote is unlocked by a flag of its own, the prefix followed by its id, and does not need
    // SkinManager.
    case InventoryTab::Emoji: PlayerPrefX::SetBool(std::string(KeyGame::USER_EMOJI_ID_UNLOCKED) + id, true); break;
  }
}

void InventoryController::OnUnlockModelByCoin() {
  const CharacterModelType model = characterModelType;
  const std::string item = std::string("Unlock") + ModelName(model);
  TelvaneEventTracker::GeneralGameEventTracker::LogShopBuyConfirm(item);
  CoinManager* coins = CoinManager::Instance();
  // SubtractCoin both checks and takes the price, so the model is unlocked only after it reports
  // success.
  if (coins && coins->SubtractCoin(priceCoinUnlockModel)) {
    UnlockModel(model);
    TelvaneEventTracker::GeneralGameEventTracker::LogShopBuySuccess(item);
  } else {
    ToastUIScript::ShowToast(Localised("Script/Not enough gold!"));
    TelvaneEventTracker::GeneralGameEventTracker::LogShopBuyFail(item);
  }
}

void InventoryController::OnUnlockModelByAds() {
  const CharacterModelType model = characterModelType;
  const std::string item = std::string("Unlock") + ModelName(model);
  TelvaneEventTracker::GeneralGameEventTracker::LogShopBuyConfirm(item);
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  // The ad's callbacks run later, when the panel may be gone. They hold this reference and test it
  // instead of using `this`, and they keep the model chosen at the tap, as the player may switch
  // tabs meanwhile.
  qv::Ref<InventoryController> self(this);
  ads->ShowRewarded(
      [self, model, item] {
        const int watched = qv::PrefsStore::Current().GetInt(AdsCounterKey(model), 0) + 1;
        // The count is stored before the price is compared, so each ad counts even if the player
        // stops part of the way.
        qv::PrefsStore::Current().SetInt(AdsCounterKey(model), watched);
        if (watched < priceAdsUnlockModel) {
          // The label shows the counter of the browsed model, so it is rewritten only if that is
          // still the model the ad was for.
          if (self && self->characterModelType == model) self->UpdateUnlockTexts();
          // The "2222" in the translated text is a placeholder for the ads still to watch: with a
          // price of 3 and 2 watched it becomes "1".
          ToastUIScript::ShowToast(ReplaceAll(Localised("Script/Watch 1 more ads to unlock!"), "2222",
                                              std::to_string(priceAdsUnlockModel - watched)));
          return;
        }
        if (self) {
          // With the panel gone, the reward is still granted through SkinManager, without the
          // toast and the tab change.
          self->UnlockModel(model);
        } else if (SkinManager* skins = SkinManager::Instance()) {
          skins->UnlockNewCharacterModel(model, true);
        }
        TelvaneEventTracker::GeneralGameEventTracker::LogShopBuySuccess(item);
      },
      [item] {
        TelvaneEventTracker::GeneralGameEventTracker::LogShopBuyFail(item);
        ToastUIScript::ShowToast(Localised("Script/Cancel!"));
      },
      [item] { TelvaneEventTracker::GeneralGameEventTracker::LogShopBuyFail(item); }, TelvaneEventTracker::AdsType::Unlock,
      TelvaneEventTracker::AdsSource::Inventory, true);
}

void InventoryController::UnlockModel(CharacterModelType model) {
  // The unlock comes before ActivateModelTab, which asks IsModelUnlocked again to choose between
  // the list and the prices.
  if (SkinManager* skins = SkinManager::Instance()) skins->UnlockNewCharacterModel(model, true);
  const std::string modelName = Localised(model == CharacterModelType::Bird ? "Wardrobe/Bird" : "Wardrobe/Dragon");
  // The same text serves both models, with the placeholder replaced by the model's translated
  // name.
  ToastUIScript::ShowToast(ReplaceAll(Localised("Script/DRAGON Unlock"), "2222", modelName));
  ActivateModelTab(model);
  // OnEnable sets the badges only when the panel opens, so this one has to be hidden here for the
  // rest of the visit.
  Show(model == CharacterModelType::Bird ? badgeUnlockBird : badgeUnlockDragon, false);
}

}  // namespace quorvix
