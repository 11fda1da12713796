/*
 * Turns a set of stored item ids into the look a character wears. At creation the ids are read
 * from the preference store and UpdatePlayerSkin resolves them through SkinTextureMapper into one
 * shared Skin, which is rewritten in place afterwards. The Change methods write an id to its
 * member and to the store, then rebuild if asked; the Unlock methods set a flag first and go on
 * through the matching Change method. Bots get random skins from the same tables, and
 * ApplyCharacterSkin puts a finished Skin on a character's renderers. The mapper's tables must be
 * filled before the first rebuild.
 */
#include "profile/SkinManager.h"

#include <algorithm>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/scene/MeshRenderer.h"
#include "profile/KeyGame.h"
#include "profile/PlayerPrefX.h"
#include "profile/SkinTextureMapper.h"

namespace quorvix {

QV_COMPONENT(SkinManager);

namespace {

// Bounds both the random model draw and the range check in ApplyCharacterSkin; a new model also
// needs an entry in kModelNames and a case in each switch.
constexpr int kModelCount = 3;

std::string ModelNumber(CharacterModelType modelType) { return std::to_string(static_cast<int>(modelType)); }

// Member and store change together, so the running outfit and the one read at the next start agree
// even when no rebuild follows.
void StoreId(const char* key, std::string& field, const std::string& sID) {
  field = sID;
  qv::PrefsStore::Current().SetString(key, sID);
}

// Each item has its own flag, its key being the prefix with the id appended: id "05" is stored
// under prefix + "05".
void StoreUnlocked(const char* prefix, const std::string& sID) { PlayerPrefX::SetBool(prefix + sID, true); }

// Inactive models are passed over, so the result depends on which model is switched on at the time
// of the call.
qv::SkinnedMeshRenderer* FirstActiveRenderer(const qv::Transform& under) {
  return under.gameObject().GetComponentInChildren<qv::SkinnedMeshRenderer>();
}

}  // namespace

void SkinManager::Initial() { InititialPlayerSkin(); }

void SkinManager::InititialPlayerSkin() {
  const qv::PrefsStore& store = qv::PrefsStore::Current();
  playerCharacterModelType =
      static_cast<CharacterModelType>(store.GetInt(KeyGame::USER_MODEL_TYPE_CURRENT_USE, MODEL_TYPE_ID_DEFAULT));
  playerFaceId = store.GetString(KeyGame::USER_FACE_ID_CURRENT_USE, FACE_ID_DEFAULT);
  playerDinoSkinId = store.GetString(KeyGame::USER_DINO_MAT_ID_CURRENT_USE, DINO_SKIN_ID_DEFAULT);
  playerDragonSkinId = store.GetString(KeyGame::USER_DRAGON_MAT_ID_CURRENT_USE, DRAGON_SKIN_ID_DEFAULT);
  playerBirdSkinId = store.GetString(KeyGame::USER_BIRD_MAT_ID_CURRENT_USE, BIRD_SKIN_ID_DEFAULT);
  playerHornMeshId = store.GetString(KeyGame::USER_HORN_MESH_ID_CURRENT_USE, HORN_MESH_ID_DEFAULT);
  playerHornMatId = store.GetString(KeyGame::USER_HORN_MAT_ID_CURRENT_USE, HORN_MAT_ID_DEFAULT);
  static const char* const kModelNames[] = {"Dino", "Dragon", "Bird"};
  // Unsigned, so that a negative stored number fails the single test below just as one that is too
  // large does; both are logged as Dino, the model such a number ends up showing.
  const auto model = static_cast<size_t>(playerCharacterModelType);
  qv::log::Info("Outfit: ", model < 3 ? kModelNames[model] : "Dino", ", face ", playerFaceId, ", bodies dino ",
                playerDinoSkinId, " dragon ", playerDragonSkinId, " bird ", playerBirdSkinId, ", horn ",
                playerHornMeshId, " in ", playerHornMatId);
  UpdatePlayerSkin();
}

// Without a mapper it returns before touching the skin, but the ids keep their new values, so a
// later call can still apply them.
void SkinManager::UpdatePlayerSkin() {
  const SkinTextureMapper* mapper = SkinTextureMapper::Instance();
  if (!mapper) {
    qv::log::Error("SkinManager: no SkinTextureMapper; the player's skin stays as it was");
    return;
  }
  Skin& skin = *playerSkin;
  skin.characterModelType = playerCharacterModelType;
  skin.faceMat = mapper->GetFaceMaterial(playerFaceId);
  // Horn parts are filled in for every model, so a skin is complete whichever model it names.
  skin.hornMesh = mapper->GetHornMesh(playerHornMeshId);
  skin.hornMat = mapper->GetHornMat(playerHornMatId);
  switch (playerCharacterModelType) {
    case CharacterModelType::Bird: skin.skinMat = mapper->GetBirdSkinMaterial(playerBirdSkinId); break;
    case CharacterModelType::Dragon: skin.skinMat = mapper->GetDragonSkinMaterial(playerDragonSkinId); break;
    // An out-of-range model number takes the dino body here, which matches the dino that
    // ApplyCharacterSkin shows for it.
    default: skin.skinMat = mapper->GetDinoSkinMaterial(playerDinoSkinId); break;
  }
}

// Later rebuilds write to playerSkin and leave this copy as it was.
std::shared_ptr<Skin> SkinManager::GetNewPlayerSkin() const { return std::make_shared<Skin>(*playerSkin); }

// The result is never null: without a mapper the caller gets a default-constructed Skin.
std::shared_ptr<Skin> SkinManager::GetRandomEnemySkin() const {
  auto skin = std::make_shared<Skin>();
  const SkinTextureMapper* mapper = SkinTextureMapper::Instance();
  if (!mapper) {
    qv::log::Error("SkinManager: no SkinTextureMapper for a bot skin");
    return skin;
  }
  skin->characterModelType = static_cast<CharacterModelType>(qv::Random::Range(0, kModelCount));
  skin->faceMat = mapper->GetRandomFaceMaterial();
  skin->hornMesh = mapper->GetRandomHornMesh();
  skin->hornMat = mapper->GetRandomHornMat();
  // The body must come from the table of the model just drawn, since each model has its own.
  switch (skin->characterModelType) {
    case CharacterModelType::Bird: skin->skinMat = mapper->GetRandomBirdSkinMaterial(); break;
    case CharacterModelType::Dragon: skin->skinMat = mapper->GetRandomDragonSkinMaterial(); break;
    default: skin->skinMat = mapper->GetRandomDinoSkinMaterial(); break;
  }
  return skin;
}

// Bodies are compared by material object, not by id, which works because player and bot skins both
// take theirs from the mapper's tables.
void SkinManager::KeepApartFromPlayer(Skin& botSkin) const {
  if (botSkin.characterModelType != playerSkin->characterModelType || botSkin.skinMat != playerSkin->skinMat) return;
  const SkinTextureMapper* mapper = SkinTextureMapper::Instance();
  if (!mapper) return;
  const SkinTextureMapper::MaterialTable* table = &mapper->arrayDinoSkinMat;
  if (botSkin.characterModelType == CharacterModelType::Dragon) table = &mapper->arrayDragonSkinMat;
  if (botSkin.characterModelType == CharacterModelType::Bird) table = &mapper->arrayBirdSkinMat;
  // With fewer than two entries there is no other colour to give; this also keeps an empty table
  // from being dereferenced below.
  if (table->size() < 2) return;
  const auto worn = std::find(table->begin(), table->end(), botSkin.skinMat);
  // Wraps round: in a table of four, entry 1 gives 2 and entry 3 gives 0. A material not found
  // also gives entry 0, and that test must come first, because worn + 1 is invalid at the end.
  const auto next = worn == table->end() || worn + 1 == table->end() ? table->begin() : worn + 1;
  botSkin.skinMat = *next;
}

void SkinManager::ApplyCharacterSkin(qv::Transform& trfCharacter, const Skin& characterSkin) {
  const qv::SkinnedMeshRenderer* anyRenderer = FirstActiveRenderer(trfCharacter);
  // Climbs two levels, so a model's renderer must sit directly under the model's root, and that
  // root directly under the holder.
  qv::Transform* model = anyRenderer ? anyRenderer->transform().parent() : nullptr;
  qv::Transform* holder = model ? model->parent() : nullptr;
  if (!holder) {
    qv::log::Warning("SkinManager: \"", trfCharacter.gameObject().name(), "\" carries no model holder to dress");
    return;
  }
  int shown = static_cast<int>(characterSkin.characterModelType);
  // A damaged stored model number must not leave the character invisible.
  if (shown < 0 || shown >= kModelCount) shown = static_cast<int>(CharacterModelType::Dino);
  // Child order under the holder must follow the model numbers. The switch has to happen before
  // the renderer lookups below, which need the shown model to be active.
  for (int i = 0; i < holder->childCount(); ++i) holder->GetChild(i).gameObject().SetActive(i == shown);
  if (shown >= holder->childCount()) {
    qv::log::Warning("SkinManager: the model holder of \"", trfCharacter.gameObject().name(), "\" has no model ",
                     shown);
    return;
  }

  const qv::Transform& shownModel = holder->GetChild(shown);
  const auto face = characterSkin.faceMat;
  const auto body = characterSkin.skinMat;
  if (shown == static_cast<int>(CharacterModelType::Dragon)) {
    // Renderer order matters: the first is the horn, the second the body. A dragon with one
    // renderer gets its horn alone.
    const std::vector<qv::SkinnedMeshRenderer*> renderers =
        shownModel.gameObject().GetComponentsInChildren<qv::SkinnedMeshRenderer>();
    if (!renderers.empty()) {
      renderers[0]->sharedMaterials = {characterSkin.hornMat};
      renderers[0]->sharedMesh = characterSkin.hornMesh;
    }
    // List position is the material slot: five on the dragon with the face third, two on the bird
    // with the face second, four on the dino with the face third.
    if (renderers.size() > 1) renderers[1]->sharedMaterials = {body, body, face, body, body};
    return;
  }
  qv::SkinnedMeshRenderer* renderer = FirstActiveRenderer(shownModel);
  if (!renderer) return;
  if (shown == static_cast<int>(CharacterModelType::Bird)) {
    renderer->sharedMaterials = {body, face};
  } else {
    renderer->sharedMaterials = {body, body, face, body};
  }
}

// With isUpdatePlayerSkin false the live skin keeps its old look until UpdatePlayerSkin runs,
// which lets several changes share one rebuild.
void SkinManager::ChangeCharacterModel(CharacterModelType modelType, bool isUpdatePlayerSkin) {
  playerCharacterModelType = modelType;
  qv::PrefsStore::Current().SetInt(KeyGame::USER_MODEL_TYPE_CURRENT_USE, static_cast<int32_t>(modelType));
  if (isUpdatePlayerSkin) UpdatePlayerSkin();
}

// The id is stored unchecked; one that matches no material resolves to the first face in the
// table.
void SkinManager::ChangeFace(const std::string& sID, bool isUpdatePlayerSkin) {
  StoreId(KeyGame::USER_FACE_ID_CURRENT_USE, playerFaceId, sID);
  if (isUpdatePlayerSkin) UpdatePlayerSkin();
}

// Each model remembers its own body. Changing the dino's while the dragon is in use is stored, but
// shows once the model is changed back to the dino.
void SkinManager::ChangeDinoSkin(const std::string& sID, bool isUpdatePlayerSkin) {
  StoreId(KeyGame::USER_DINO_MAT_ID_CURRENT_USE, playerDinoSkinId, sID);
  if (isUpdatePlayerSkin) UpdatePlayerSkin();
}

void SkinManager::ChangeDragonSkin(const std::string& sID, bool isUpdatePlayerSkin) {
  StoreId(KeyGame::USER_DRAGON_MAT_ID_CURRENT_USE, playerDragonSkinId, sID);
  if (isUpdatePlayerSkin) UpdatePlayerSkin();
}

void SkinManager::ChangeBirdSkin(const std::string& sID, bool isUpdatePlayerSkin) {
  StoreId(KeyGame::USER_BIRD_MAT_ID_CURRENT_USE, playerBirdSkinId, sID);
  if (isUpdatePlayerSkin) UpdatePlayerSkin();
}

void SkinManager::ChangeHornMesh(const std::string& sID, bool isUpdatePlayerSkin) {
  StoreId(KeyGame::USER_HORN_MESH_ID_CURRENT_USE, playerHornMeshId, sID);
  if (isUpdatePlayerSkin) UpdatePlayerSkin();
}

// Horn colours are looked up in the dragon body table, so the ids valid here are the dragon body
// ids.
void SkinManager::ChangeHornMat(const std::string& sID, bool isUpdatePlayerSkin) {
  StoreId(KeyGame::USER_HORN_MAT_ID_CURRENT_USE, playerHornMatId, sID);
  if (isUpdatePlayerSkin) UpdatePlayerSkin();
}

// Models have no text id, so the flag's key ends in the model's number.
void SkinManager::UnlockNewCharacterModel(CharacterModelType modelType, bool isUpdatePlayerSkin) {
  StoreUnlocked(KeyGame::USER_MODEL_TYPE_UNLOCKED, ModelNumber(modelType));
  ChangeCharacterModel(modelType, isUpdatePlayerSkin);
}

void SkinManager::UnlockNewFace(const std::string& sID, bool isUpdatePlayerSkin) {
  StoreUnlocked(KeyGame::USER_FACE_ID_UNLOCKED, sID);
  ChangeFace(sID, isUpdatePlayerSkin);
}

void SkinManager::UnlockNewDinoSkin(const std::string& sID, bool isUpdatePlayerSkin) {
  StoreUnlocked(KeyGame::USER_DINO_MAT_ID_UNLOCKED, sID);
  ChangeDinoSkin(sID, isUpdatePlayerSkin);
}

void SkinManager::UnlockNewDragonSkin(const std::string& sID, bool isUpdatePlayerSkin) {
  StoreUnlocked(KeyGame::USER_DRAGON_MAT_ID_UNLOCKED, sID);
  ChangeDragonSkin(sID, isUpdatePlayerSkin);
}

void SkinManager::UnlockNewBirdSkin(const std::string& sID, bool isUpdatePlayerSkin) {
  StoreUnlocked(KeyGame::USER_BIRD_MAT_ID_UNLOCKED, sID);
  ChangeBirdSkin(sID, isUpdatePlayerSkin);
}

void SkinManager::UnlockNewHornMesh(const std::string& sID, bool isUpdatePlayerSkin) {
  StoreUnlocked(KeyGame::USER_HORN_MESH_ID_UNLOCKED, sID);
  ChangeHornMesh(sID, isUpdatePlayerSkin);
}

// The flag goes under the horn key even though the colour comes from the dragon body table, so the
// dragon body flag is not set here.
void SkinManager::UnlockNewHornMat(const std::string& sID, bool isUpdatePlayerSkin) {
  StoreUnlocked(KeyGame::USER_HORN_MAT_ID_UNLOCKED, sID);
  ChangeHornMat(sID, isUpdatePlayerSkin);
}

// Each step passes false, so holders of the live skin never see a half-changed outfit. The body
// ids of the other two models stay as they were.
void SkinManager::ChangeSkin(CharacterModelType modelType, const std::string& faceID, const std::string& skinID,
                             const std::string& hornMeshID, const std::string& hornMatID) {
  ChangeCharacterModel(modelType, false);
  ChangeFace(faceID, false);
  ChangeHornMesh(hornMeshID, false);
  ChangeHornMat(hornMatID, false);
  switch (modelType) {
    case CharacterModelType::Bird: ChangeBirdSkin(skinID, false); break;
    case CharacterModelType::Dragon: ChangeDragonSkin(skinID, false); break;
    default: ChangeDinoSkin(skinID, false); break;
  }
  UpdatePlayerSkin();
}

void SkinManager::UnlockNewSkin(CharacterModelType modelType, const std::string& faceID, const std::string& skinID,
                                const std::string& hornMeshID, const std::string& hornMatID) {
  UnlockNewCharacterModel(modelType, false);
  UnlockNewFace(faceID, false);
  UnlockNewHornMesh(hornMeshID, false);
  UnlockNewHornMat(hornMatID, false);
  // The body flag is set for modelType alone; the same skinID on another model is a different
  // item.
  switch (modelType) {
    case CharacterModelType::Bird: UnlockNewBirdSkin(skinID, false); break;
    case CharacterModelType::Dragon: UnlockNewDragonSkin(skinID, false); break;
    default: UnlockNewDinoSkin(skinID, false); break;
  }
  UpdatePlayerSkin();
}

}  // namespace quorvix
