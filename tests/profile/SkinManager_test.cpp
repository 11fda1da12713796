/*
 * Checks how the player's outfit is stored, changed, unlocked and put on a character, and how bots
 * and teams get theirs. Ids go from the preference store through the manager, which turns them
 * into shared materials and meshes taken from the mapper and places them in a Skin; dressing then
 * copies those into the renderers' slots. Because assets are shared, the tests compare pointers or
 * the id at the end of a material's name. The mapper has to be filled before the manager is
 * created, and stored keys have to be set before that too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkinFixture.h"
#include "platform/render/scene/MeshRenderer.h"
#include "profile/CharacterModelBuilder.h"
#include "profile/KeyGame.h"
#include "profile/PlayerPrefX.h"
#include "profile/SkinManager.h"

namespace quorvix {
namespace {

// Takes what follows the last underscore, so a name ending in _07 gives 07. With no underscore
// rfind returns npos, and npos + 1 wraps to 0, so the whole name comes back. The material must not
// be null.
std::string IdOf(const std::shared_ptr<qv::Material>& material) {
  return material->Name().substr(material->Name().rfind('_') + 1);
}

class SkinManagerTest : public testing::SkinFixture {
 protected:
  // The manager reads the stored outfit while it is being created and looks its ids up in the
  // mapper, hence this order. Tests that need a stored outfit write their keys before calling
  // this.
  SkinManager& Create() {
    mapper = &CreateMapper();
    return CreateManager();
  }
  // Null until Create() has run; the world owns the component, not the fixture.
  SkinTextureMapper* mapper = nullptr;
};

TEST_F(SkinManagerTest, FreshInstallWearsTheDefaultOutfit) {
  SkinManager& skins = Create();
  // One reference serves the whole test because the manager changes this Skin in place when the
  // model changes, rather than replacing it.
  const Skin& player = *skins.GetPlayerSkin();
  EXPECT_EQ(player.characterModelType, CharacterModelType::Dino);
  EXPECT_EQ(player.faceMat, mapper->GetFaceMaterial("01"));
  EXPECT_EQ(player.skinMat, mapper->GetDinoSkinMaterial("00"));

  skins.ChangeCharacterModel(CharacterModelType::Dragon, true);
  EXPECT_EQ(player.skinMat, mapper->GetDragonSkinMaterial("22"));
  EXPECT_EQ(player.hornMesh, mapper->GetHornMesh("02"));
  EXPECT_EQ(player.hornMat, player.skinMat) << "horn colour 22 and dragon body 22 are one material";
  // Dragon is stored as number 1. The fallback of -1 is no model's number, so a missing key cannot
  // pass for a stored one.
  EXPECT_EQ(store.GetInt(KeyGame::USER_MODEL_TYPE_CURRENT_USE, -1), 1);
}

// The body id is kept per model: choosing bird 05 leaves the dino on 00, and going back to the
// bird finds 05 again.
TEST_F(SkinManagerTest, EachModelKeepsItsOwnBody) {
  SkinManager& skins = Create();
  skins.ChangeCharacterModel(CharacterModelType::Bird, true);
  skins.ChangeBirdSkin("05", true);
  skins.ChangeCharacterModel(CharacterModelType::Dino, true);
  EXPECT_EQ(skins.GetPlayerSkin()->skinMat, mapper->GetDinoSkinMaterial("00"));
  skins.ChangeCharacterModel(CharacterModelType::Bird, true);
  EXPECT_EQ(skins.GetPlayerSkin()->skinMat, mapper->GetBirdSkinMaterial("05"));
}

TEST_F(SkinManagerTest, StoredOutfitIsReadBackAtCreation) {
  // 2 is the number of Bird. The keys must be in the store before Create(), as the outfit is read
  // there.
  store.SetInt(KeyGame::USER_MODEL_TYPE_CURRENT_USE, 2);
  store.SetString(KeyGame::USER_BIRD_MAT_ID_CURRENT_USE, "07");
  store.SetString(KeyGame::USER_FACE_ID_CURRENT_USE, "04");
  SkinManager& skins = Create();
  EXPECT_EQ(skins.GetPlayerSkin()->characterModelType, CharacterModelType::Bird);
  EXPECT_EQ(IdOf(skins.GetPlayerSkin()->skinMat), "07");
  EXPECT_EQ(IdOf(skins.GetPlayerSkin()->faceMat), "04");
}

// No face in the catalogue has the id 77. The fallback to the first face affects only what is
// shown; writing it back would lose the player's stored choice.
TEST_F(SkinManagerTest, StaleFaceIdShowsTheFirstFaceAndKeepsTheKey) {
  store.SetString(KeyGame::USER_FACE_ID_CURRENT_USE, "77");
  SkinManager& skins = Create();
  EXPECT_EQ(skins.GetPlayerSkin()->faceMat, mapper->arrayFaceMat.front());
  EXPECT_EQ(store.GetString(KeyGame::USER_FACE_ID_CURRENT_USE), "77");
}

// GetPlayerSkin() hands out the manager's own object, so a holder sees face 09 at once.
// GetNewPlayerSkin() hands out a separate one, which stays at 01 as it was when taken.
TEST_F(SkinManagerTest, HoldersOfThePlayerSkinSeeChangesAndCopiesDoNot) {
  SkinManager& skins = Create();
  const std::shared_ptr<Skin> held = skins.GetPlayerSkin();
  const std::shared_ptr<Skin> copy = skins.GetNewPlayerSkin();
  skins.ChangeFace("09", true);
  EXPECT_EQ(IdOf(held->faceMat), "09");
  EXPECT_EQ(IdOf(copy->faceMat), "01");
  skins.ChangeFace("10", false);
  EXPECT_EQ(IdOf(held->faceMat), "09") << "no refresh asked for";
}

TEST_F(SkinManagerTest, UnlockingStoresTheFlagAndPutsTheItemInUse) {
  SkinManager& skins = Create();
  using Unlock = void (SkinManager::*)(const std::string&, bool);
  // Unlocking touches two keys: a flag whose name is the prefix followed by the id, and the key of
  // the item in use. Member function pointers let one loop check every kind of item.
  struct Case {
    Unlock unlock;
    const char* flagPrefix;
    const char* useKey;
  };
  const Case cases[] = {
      {&SkinManager::UnlockNewFace, KeyGame::USER_FACE_ID_UNLOCKED, KeyGame::USER_FACE_ID_CURRENT_USE},
      {&SkinManager::UnlockNewDinoSkin, KeyGame::USER_DINO_MAT_ID_UNLOCKED, KeyGame::USER_DINO_MAT_ID_CURRENT_USE},
      {&SkinManager::UnlockNewDragonSkin, KeyGame::USER_DRAGON_MAT_ID_UNLOCKED,
       KeyGame::USER_DRAGON_MAT_ID_CURRENT_USE},
      {&SkinManager::UnlockNewBirdSkin, KeyGame::USER_BIRD_MAT_ID_UNLOCKED, KeyGame::USER_BIRD_MAT_ID_CURRENT_USE},
      {&SkinManager::UnlockNewHornMesh, KeyGame::USER_HORN_MESH_ID_UNLOCKED,
       KeyGame::USER_HORN_MESH_ID_CURRENT_USE},
      {&SkinManager::UnlockNewHornMat, KeyGame::USER_HORN_MAT_ID_UNLOCKED, KeyGame::USER_HORN_MAT_ID_CURRENT_USE},
  };
  // Passing false leaves the worn Skin unrefreshed, yet the flag and the id in use must still be
  // stored.
  for (const Case& c : cases) {
    (skins.*c.unlock)("06", false);
    EXPECT_TRUE(PlayerPrefX::GetBool(std::string(c.flagPrefix) + "06")) << c.flagPrefix;
    EXPECT_EQ(store.GetString(c.useKey), "06") << c.useKey;
  }
  // The model number is appended to the prefix, so Dragon gives U_MODEL_UN1. This call asks for a
  // refresh, and the dragon body 06 stored by the loop above now appears on the player.
  skins.UnlockNewCharacterModel(CharacterModelType::Dragon, true);
  EXPECT_TRUE(PlayerPrefX::GetBool("U_MODEL_UN1"));
  EXPECT_EQ(store.GetInt(KeyGame::USER_MODEL_TYPE_CURRENT_USE, -1), 1);
  EXPECT_EQ(IdOf(skins.GetPlayerSkin()->skinMat), "06") << "the dragon body unlocked above";
}

TEST_F(SkinManagerTest, ChangeSkinSetsTheBodyOfTheGivenModelOnly) {
  SkinManager& skins = Create();
  // The ids are face, body, horn mesh and horn colour in that order. The body id goes to the bird
  // alone, so the dino stays on 00 and the dragon on 22.
  skins.ChangeSkin(CharacterModelType::Bird, "03", "11", "05", "08");
  const Skin& player = *skins.GetPlayerSkin();
  EXPECT_EQ(player.characterModelType, CharacterModelType::Bird);
  EXPECT_EQ(IdOf(player.faceMat), "03");
  EXPECT_EQ(IdOf(player.skinMat), "11");
  EXPECT_EQ(player.hornMesh, mapper->GetHornMesh("05"));
  EXPECT_EQ(IdOf(player.hornMat), "08");
  EXPECT_EQ(skins.playerDinoSkinId, "00");
  EXPECT_EQ(skins.playerDragonSkinId, "22");

  // The body's flag goes under the prefix of the given model: 15 is unlocked for the dragon and
  // stays locked for the bird.
  skins.UnlockNewSkin(CharacterModelType::Dragon, "02", "15", "01", "03");
  EXPECT_TRUE(PlayerPrefX::GetBool("U_MODEL_UN1"));
  EXPECT_TRUE(PlayerPrefX::GetBool("U_DRAGON_UN15"));
  EXPECT_FALSE(PlayerPrefX::GetBool("U_BIRD_UN15"));
  EXPECT_TRUE(PlayerPrefX::GetBool("U_HORN_MESH_UN01"));
  EXPECT_TRUE(PlayerPrefX::GetBool("U_HORN_MAT_UN03"));
  EXPECT_EQ(IdOf(skins.GetPlayerSkin()->skinMat), "15");
}

TEST_F(SkinManagerTest, BotSkinsAreRepeatableAndAlwaysCarryHorns) {
  SkinManager& skins = Create();
  std::vector<CharacterModelType> firstRun;
  // Indexed by model number: 0 Dino, 1 Dragon, 2 Bird.
  int modelCounts[3] = {};
  for (int i = 0; i < 300; ++i) {
    const auto skin = skins.GetRandomEnemySkin();
    ASSERT_NE(skin->faceMat, nullptr);
    ASSERT_NE(skin->skinMat, nullptr);
    ASSERT_NE(skin->hornMesh, nullptr) << "every bot carries a horn, shown or not";
    ASSERT_NE(skin->hornMat, nullptr);
    const auto& bodies = skin->characterModelType == CharacterModelType::Dino     ? mapper->arrayDinoSkinMat
                         : skin->characterModelType == CharacterModelType::Dragon ? mapper->arrayDragonSkinMat
                                                                                  : mapper->arrayBirdSkinMat;
    // Compares pointers, so the body has to be the very material held in the table of the bot's
    // model, not an equal copy.
    EXPECT_NE(std::find(bodies.begin(), bodies.end(), skin->skinMat), bodies.end()) << "body of its own model";
    modelCounts[static_cast<int>(skin->characterModelType)] += 1;
    firstRun.push_back(skin->characterModelType);
  }
  // An even split of 300 would be 100 for each model; 60 leaves room for chance but catches a
  // model that is seldom drawn.
  for (int count : modelCounts) EXPECT_GT(count, 60);

  // The fixture seeded with the same number before the services were created. The second run
  // starts straight from the seed, so the two agree only if creating the services draws no random
  // numbers.
  qv::Random::InitState(1234);
  for (int i = 0; i < 300; ++i) ASSERT_EQ(skins.GetRandomEnemySkin()->characterModelType, firstRun[i]) << i;
}

TEST_F(SkinManagerTest, NoBotKeepsThePlayersExactModelAndBody) {
  SkinManager& skins = Create();
  skins.ChangeCharacterModel(CharacterModelType::Bird, true);
  skins.ChangeBirdSkin("05", true);
  const Skin& player = *skins.GetPlayerSkin();
  const auto& birds = mapper->arrayBirdSkinMat;

  // A copied Skin shares the player's material pointers, which makes it an exact match in model
  // and body. Only the body may change.
  Skin twin = player;
  skins.KeepApartFromPlayer(twin);
  EXPECT_NE(twin.skinMat, player.skinMat);
  EXPECT_EQ(twin.characterModelType, CharacterModelType::Bird) << "the bot keeps its model";
  EXPECT_EQ(twin.faceMat, player.faceMat);

  // Copied before the player moves on to the last bird colour, so its body is set by hand to match
  // again. The next colour after the last entry is the first.
  Skin lastColour = player;
  skins.ChangeBirdSkin(IdOf(birds.back()), true);
  lastColour.skinMat = birds.back();
  skins.KeepApartFromPlayer(lastColour);
  EXPECT_EQ(lastColour.skinMat, birds.front()) << "past the table's end it wraps round";

  // The body still equals the player's, but the model differs, and a clash needs both to match.
  Skin otherModel = player;
  otherModel.characterModelType = CharacterModelType::Dino;
  skins.KeepApartFromPlayer(otherModel);
  EXPECT_EQ(otherModel.skinMat, player.skinMat) << "another model already stands apart";
}

// Adds a character with a model holder, so that a Skin can be put on real renderers. The holder's
// child number is the model's number: 0 Dino, 1 Dragon, 2 Bird.
class DressingTest : public SkinManagerTest {
 protected:
  void SetUp() override {
    Create();
    character = &world.CreateObject("Character");
    holder = &CharacterModelBuilder::BuildModelHolder(character->transform());
  }
  qv::GameObject& Model(int i) const { return holder->transform().GetChild(i).gameObject(); }
  // The true argument takes in hidden objects, as the models not being worn are switched off. The
  // call to at() throws if a model has fewer renderers than the test expects.
  qv::SkinnedMeshRenderer& Renderer(int model, int index = 0) const {
    return *Model(model).GetComponentsInChildren<qv::SkinnedMeshRenderer>(true).at(index);
  }
  // Face, body and horn have different ids, so a material in the wrong slot is noticed. The body
  // is a bird's whatever the type, since dressing uses the material it is given without checking
  // it against the model.
  std::shared_ptr<Skin> SkinOf(CharacterModelType type) const {
    return std::make_shared<Skin>(type, mapper->GetFaceMaterial("05"), mapper->GetBirdSkinMaterial("03"),
                                  mapper->GetHornMesh("06"), mapper->GetHornMat("09"));
  }
  qv::GameObject* character = nullptr;
  qv::GameObject* holder = nullptr;
};

TEST_F(DressingTest, EachModelGetsItsSlotsFilled) {
  using Materials = std::vector<std::shared_ptr<qv::Material>>;
  const auto skin = SkinOf(CharacterModelType::Dino);
  const auto face = skin->faceMat, body = skin->skinMat;

  // The dino's one renderer has four slots with the face third. The order follows the parts of the
  // mesh, so a swap would paint the face onto the body.
  SkinManager::ApplyCharacterSkin(character->transform(), *skin);
  EXPECT_TRUE(Model(0).activeSelf());
  EXPECT_FALSE(Model(1).activeSelf());
  EXPECT_FALSE(Model(2).activeSelf());
  EXPECT_EQ(Renderer(0).sharedMaterials, (Materials{body, body, face, body}));

  // The same character is dressed again without being rebuilt, so each change must hide the
  // previous model as well as show the new one. The dragon has two renderers: the horn first, with
  // its own mesh and colour, then the body with five slots.
  skin->characterModelType = CharacterModelType::Dragon;
  SkinManager::ApplyCharacterSkin(character->transform(), *skin);
  EXPECT_FALSE(Model(0).activeSelf());
  EXPECT_TRUE(Model(1).activeSelf());
  EXPECT_EQ(Renderer(1, 0).sharedMaterials, (Materials{skin->hornMat}));
  EXPECT_EQ(Renderer(1, 0).sharedMesh, skin->hornMesh);
  EXPECT_EQ(Renderer(1, 1).sharedMaterials, (Materials{body, body, face, body, body}));

  skin->characterModelType = CharacterModelType::Bird;
  SkinManager::ApplyCharacterSkin(character->transform(), *skin);
  EXPECT_FALSE(Model(0).activeSelf()) << "a bird leaves the dino hidden";
  EXPECT_FALSE(Model(1).activeSelf()) << "and the dragon, horn and all";
  EXPECT_TRUE(Model(2).activeSelf());
  EXPECT_EQ(Renderer(2).sharedMaterials, (Materials{body, face}));

  skin->characterModelType = CharacterModelType::Dino;
  SkinManager::ApplyCharacterSkin(character->transform(), *skin);
  EXPECT_TRUE(Model(0).activeSelf()) << "the holder is found again through the bird's renderer";
}

// Each part of a mesh needs one material: four for the dino, one for the horn and five for the
// dragon's body, two for the bird. Changing a mesh's parts means changing the slots filled for it.
TEST_F(DressingTest, SlotCountsMatchTheMeshes) {
  const auto skin = SkinOf(CharacterModelType::Dino);
  for (const auto type : {CharacterModelType::Dino, CharacterModelType::Dragon, CharacterModelType::Bird}) {
    skin->characterModelType = type;
    SkinManager::ApplyCharacterSkin(character->transform(), *skin);
    for (const auto* renderer : Model(static_cast<int>(type)).GetComponentsInChildren<qv::SkinnedMeshRenderer>()) {
      EXPECT_EQ(renderer->sharedMaterials.size(), renderer->sharedMesh->SubMeshes().size())
          << renderer->gameObject().name();
    }
  }
}

TEST_F(DressingTest, AssetsAreSharedNotCopied) {
  const auto skin = SkinOf(CharacterModelType::Dino);
  qv::GameObject& other = world.CreateObject("Other");
  CharacterModelBuilder::BuildModelHolder(other.transform());
  SkinManager::ApplyCharacterSkin(character->transform(), *skin);
  SkinManager::ApplyCharacterSkin(other.transform(), *skin);
  const auto* first = character->GetComponentInChildren<qv::SkinnedMeshRenderer>();
  const auto* second = other.GetComponentInChildren<qv::SkinnedMeshRenderer>();
  // Equal addresses mean that both characters use the one material and mesh; a copy per character
  // would look the same but fail here.
  EXPECT_EQ(first->sharedMaterials[0].get(), second->sharedMaterials[0].get());
  EXPECT_EQ(first->sharedMesh.get(), second->sharedMesh.get());
}

TEST_F(DressingTest, UnknownModelNumberShowsTheDino) {
  // The models are numbered 0 to 2, so 7 matches none of them and has to fall back to the dino.
  const auto skin = SkinOf(static_cast<CharacterModelType>(7));
  SkinManager::ApplyCharacterSkin(character->transform(), *skin);
  EXPECT_TRUE(Model(0).activeSelf()) << "a damaged stored model must not make the character vanish";
  EXPECT_FALSE(Model(1).activeSelf());
  EXPECT_FALSE(Model(2).activeSelf());
  EXPECT_EQ(Renderer(0).sharedMaterials[2], skin->faceMat);
}

// With no model holder there is nothing to dress, and the call must neither fail nor build one.
TEST_F(DressingTest, ObjectWithoutModelHolderIsLeftAlone) {
  qv::GameObject& bare = world.CreateObject("Bare");
  SkinManager::ApplyCharacterSkin(bare.transform(), *SkinOf(CharacterModelType::Bird));
  EXPECT_EQ(bare.transform().childCount(), 0);
}

TEST_F(SkinManagerTest, TeamColoursRecolourTheBodyAndTheDragonsHorn) {
  // The manager it returns is not needed, but mapper is null until this runs and the cases below
  // take addresses inside it.
  Create();
  struct Case {
    CharacterModelType type;
    int team;
    const SkinTextureMapper::MaterialTable* table;
    bool hornRecoloured;
  };
  const Case cases[] = {
      {CharacterModelType::Dino, 0, &mapper->teamDinoMat, false},
      {CharacterModelType::Dino, 1, &mapper->teamDinoMat, false},
      {CharacterModelType::Dragon, 0, &mapper->teamDragonMat, true},
      {CharacterModelType::Dragon, 1, &mapper->teamDragonMat, true},
      {CharacterModelType::Bird, 1, &mapper->teamBirdMat, false},
  };
  for (const Case& c : cases) {
    // The starting body is a dino's for every model, so the expected colour can only come from the
    // table of the Skin's own type. On the dragon the horn takes the same team material as the
    // body.
    Skin skin(c.type, mapper->GetFaceMaterial("04"), mapper->GetDinoSkinMaterial("03"), mapper->GetHornMesh("05"),
              mapper->GetHornMat("07"));
    skin.SetTeam(c.team);
    EXPECT_EQ(skin.skinMat, (*c.table)[c.team]);
    EXPECT_EQ(skin.hornMat, c.hornRecoloured ? (*c.table)[c.team] : mapper->GetHornMat("07"));
    EXPECT_EQ(skin.faceMat, mapper->GetFaceMaterial("04")) << "the face stays";
    EXPECT_EQ(skin.hornMesh, mapper->GetHornMesh("05")) << "the horn shape stays";
  }
}

TEST_F(SkinManagerTest, UnknownTeamChangesNothing) {
  Create();
  Skin skin(CharacterModelType::Dino, nullptr, mapper->GetDinoSkinMaterial("03"), nullptr, nullptr);
  // Teams are numbered 0 and 1, so 2 has no colour and the body must stay as it was.
  skin.SetTeam(2);
  EXPECT_EQ(skin.skinMat, mapper->GetDinoSkinMaterial("03"));
}

}  // namespace
}  // namespace quorvix
