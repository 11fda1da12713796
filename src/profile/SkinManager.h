#pragma once
// The appearance service, one instance per process: the player's chosen items (kept in the
// preference store), the player's live skin, random skins for bots, and dressing a character's
// model holder with a skin. It checks no ownership or price: the shop decides.
#include <memory>
#include <string>

#include "platform/engine/Singleton.h"
#include "platform/engine/Transform.h"
#include "profile/CharacterModelType.h"
#include "profile/Skin.h"

namespace quorvix {

class SkinManager : public qv::Singleton<SkinManager> {
 public:
  static constexpr int MODEL_TYPE_ID_DEFAULT = 0;
  static constexpr const char* FACE_ID_DEFAULT = "01";
  static constexpr const char* DINO_SKIN_ID_DEFAULT = "00";
  static constexpr const char* DRAGON_SKIN_ID_DEFAULT = "22";
  static constexpr const char* BIRD_SKIN_ID_DEFAULT = "00";
  static constexpr const char* HORN_MESH_ID_DEFAULT = "02";
  static constexpr const char* HORN_MAT_ID_DEFAULT = "22";
  static constexpr const char* LIST_EMOJI_ID_DEFAULT = "00,01,02,03";

  // Reads the seven current-use keys, then rebuilds the player's skin.
  void InititialPlayerSkin();
  // Rebuilds the player's skin in place from the ids: holders of it see the change at once.
  void UpdatePlayerSkin();

  // The player's live skin itself, one object for the life of the service.
  const std::shared_ptr<Skin>& GetPlayerSkin() const { return playerSkin; }
  // A copy of the player's current look, for previews and team colours.
  std::shared_ptr<Skin> GetNewPlayerSkin() const;
  // Any model, face, horn and body, owned or not. Every bot carries horn values; only dragons show them.
  std::shared_ptr<Skin> GetRandomEnemySkin() const;
  // A bot in the player's exact model and body colour takes the next body colour of its model's
  // table, so that the player stands out in every round.
  void KeepApartFromPlayer(Skin& botSkin) const;

  // Shows the skin's model under the character's model holder and gives it the skin's materials
  // (and, on the dragon, the horn mesh). The holder is the parent of the parent of the first active
  // skinned mesh renderer under `trfCharacter`. A model number outside the three shows the dino.
  static void ApplyCharacterSkin(qv::Transform& trfCharacter, const Skin& characterSkin);

  void ChangeCharacterModel(CharacterModelType modelType, bool isUpdatePlayerSkin);
  void ChangeFace(const std::string& sID, bool isUpdatePlayerSkin);
  void ChangeDinoSkin(const std::string& sID, bool isUpdatePlayerSkin);
  void ChangeDragonSkin(const std::string& sID, bool isUpdatePlayerSkin);
  void ChangeBirdSkin(const std::string& sID, bool isUpdatePlayerSkin);
  void ChangeHornMesh(const std::string& sID, bool isUpdatePlayerSkin);
  void ChangeHornMat(const std::string& sID, bool isUpdatePlayerSkin);

  // Store the unlocked flag, then put the item in use.
  void UnlockNewCharacterModel(CharacterModelType modelType, bool isUpdatePlayerSkin);
  void UnlockNewFace(const std::string& sID, bool isUpdatePlayerSkin);
  void UnlockNewDinoSkin(const std::string& sID, bool isUpdatePlayerSkin);
  void UnlockNewDragonSkin(const std::string& sID, bool isUpdatePlayerSkin);
  void UnlockNewBirdSkin(const std::string& sID, bool isUpdatePlayerSkin);
  void UnlockNewHornMesh(const std::string& sID, bool isUpdatePlayerSkin);
  void UnlockNewHornMat(const std::string& sID, bool isUpdatePlayerSkin);

  // The whole outfit at once, with one rebuild at the end; `skinID` is the body of `modelType`.
  void ChangeSkin(CharacterModelType modelType, const std::string& faceID, const std::string& skinID,
                  const std::string& hornMeshID, const std::string& hornMatID);
  void UnlockNewSkin(CharacterModelType modelType, const std::string& faceID, const std::string& skinID,
                     const std::string& hornMeshID, const std::string& hornMatID);

  CharacterModelType playerCharacterModelType = CharacterModelType::Dino;
  std::string playerFaceId = FACE_ID_DEFAULT;
  std::string playerDinoSkinId = DINO_SKIN_ID_DEFAULT;
  std::string playerDragonSkinId = DRAGON_SKIN_ID_DEFAULT;
  std::string playerBirdSkinId = BIRD_SKIN_ID_DEFAULT;
  std::string playerHornMeshId = HORN_MESH_ID_DEFAULT;
  std::string playerHornMatId = HORN_MAT_ID_DEFAULT;

 protected:
  void Initial() override;

 private:
  std::shared_ptr<Skin> playerSkin = std::make_shared<Skin>();
};

}  // namespace quorvix
