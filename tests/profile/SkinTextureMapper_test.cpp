/*
 * Checks how outfit items are found by id, what the catalogue contains and how a broken one is
 * refused. Small hand-made tables pin the material lookup, and the mapper built by the fixture
 * shows that real items obey the rules it depends on. Materials match on the exact tail after the
 * last underscore, horn meshes on any name ending, and both fall back to the first entry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "SkinFixture.h"
#include "profile/SkinCatalog.h"
#include "profile/SkinTextureMapper.h"

namespace quorvix {
namespace {

using Table = SkinTextureMapper::MaterialTable;

// Keeps the given order, which matters because the first match wins and entry 0 is the fallback.
Table Materials(const std::vector<std::string>& names) {
  Table table;
  for (const std::string& name : names) table.push_back(std::make_shared<qv::Material>(name));
  return table;
}

TEST(SkinTextureMapperTest, MaterialIdIsTheTailAfterTheLastUnderscore) {
  const Table table = Materials({"Dino_Mint_00", "Face_Buddy_01", "07", "Dino_Sky_Blue_12", "Trailing_", "Two_01"});
  struct Case {
    const char* id;
    const char* want;
    const char* why;
  };
  // Dino_Mint_00 stands first, so it is also the answer for failed searches. For "1", tails such
  // as 00, 01 and 07 are compared whole, none equals it, and the first entry is returned.
  const Case cases[] = {
      {"00", "Dino_Mint_00", "exact tail"},
      {"01", "Face_Buddy_01", "the first of two equal tails wins"},
      {"07", "07", "a name without '_' is its own id"},
      {"12", "Dino_Sky_Blue_12", "only the last underscore counts"},
      {"", "Trailing_", "an empty tail matches the empty id"},
      {"1", "Dino_Mint_00", "no suffix matching: falls back to the first"},
      {"Mint_00", "Dino_Mint_00", "more than the tail is no match: first"},
      {"99", "Dino_Mint_00", "unknown id: first"},
  };
  for (const Case& c : cases) {
    const auto found = SkinTextureMapper::GetMaterialFromArray(c.id, table);
    ASSERT_NE(found, nullptr) << c.why;
    EXPECT_EQ(found->Name(), c.want) << "id \"" << c.id << "\": " << c.why;
  }
  EXPECT_EQ(SkinTextureMapper::GetMaterialFromArray("00", {}), nullptr) << "an empty table has no fallback";
}

class ShippedSkinsTest : public testing::SkinFixture {};

TEST_F(ShippedSkinsTest, HornMeshIsFoundByNameEnding) {
  SkinTextureMapper& mapper = CreateMapper();
  // Looser than the material rule: "2" finds Horn_Spike_02 here, whereas "1" above does not find
  // Face_Buddy_01. Short ids can therefore fit several meshes, and table order decides.
  struct Case {
    const char* id;
    const char* want;
  };
  const Case cases[] = {
      {"02", "Horn_Spike_02"},
      {"2", "Horn_Spike_02"},      // any ending, first in table order
      {"Ram_07", "Horn_Ram_07"},   // more than the id's digits still ends the name
      {"99", "Horn_Nub_00"},       // none: the first mesh
  };
  for (const Case& c : cases) EXPECT_EQ(mapper.GetHornMesh(c.id)->Name(), c.want) << c.id;
}

TEST_F(ShippedSkinsTest, CatalogueHoldsTheDefaultsAndEnoughItems) {
  SkinTextureMapper& mapper = CreateMapper();
  EXPECT_GE(mapper.GetFaceCount(), 12);
  EXPECT_GE(mapper.GetDinoSkinCount(), 24);
  EXPECT_GE(mapper.GetDragonSkinCount(), 24);
  EXPECT_GE(mapper.GetBirdSkinCount(), 24);
  EXPECT_GE(mapper.GetHornMeshCount(), 8);
  EXPECT_EQ(mapper.GetHornMatCount(), mapper.GetDragonSkinCount());
  EXPECT_EQ(mapper.teamDinoMat.size(), 2u);
  EXPECT_EQ(mapper.teamDragonMat.size(), 2u);
  EXPECT_EQ(mapper.teamBirdMat.size(), 2u);

  // The defaults must be real items, not the fallback to the first one.
  EXPECT_TRUE(mapper.GetFaceMaterial("01")->Name().ends_with("_01"));
  EXPECT_TRUE(mapper.GetDinoSkinMaterial("00")->Name().ends_with("_00"));
  EXPECT_TRUE(mapper.GetDragonSkinMaterial("22")->Name().ends_with("_22"));
  EXPECT_TRUE(mapper.GetBirdSkinMaterial("00")->Name().ends_with("_00"));
  EXPECT_TRUE(mapper.GetHornMesh("02")->Name().ends_with("02"));
  EXPECT_EQ(mapper.GetHornMat("22"), mapper.GetDragonSkinMaterial("22")) << "horn colours are the dragon bodies";
}

TEST_F(ShippedSkinsTest, EveryItemHasItsOwnTwoDigitId) {
  SkinTextureMapper& mapper = CreateMapper();
  const std::pair<const char*, const Table*> tables[] = {{"faces", &mapper.arrayFaceMat},
                                                         {"dino", &mapper.arrayDinoSkinMat},
                                                         {"dragon", &mapper.arrayDragonSkinMat},
                                                         {"bird", &mapper.arrayBirdSkinMat}};
  for (const auto& [label, table] : tables) {
    std::set<std::string> ids;
    for (const auto& material : *table) {
      const std::string& name = material->Name();
      const std::string id = name.substr(name.rfind('_') + 1);
      EXPECT_EQ(id.size(), 2u) << label << ": " << name;
      // insert() reports false when the id is already there. A repeated id would make the later
      // item unreachable, because the first match wins.
      EXPECT_TRUE(ids.insert(id).second) << label << ": id " << id << " twice";
      EXPECT_EQ(SkinTextureMapper::GetMaterialFromArray(id, *table), material) << label << ": " << name;
    }
  }
  for (const auto& mesh : mapper.arrayHornMesh) {
    // Meshes match by ending, so the last two characters serve as the id. The lookup must return
    // this very mesh, or an earlier one with the same ending is hiding it.
    const std::string id = mesh->Name().substr(mesh->Name().size() - 2);
    EXPECT_EQ(mapper.GetHornMesh(id), mesh) << mesh->Name();
  }
}

TEST_F(ShippedSkinsTest, FacesArePicturesWithSeeThroughSurroundings) {
  SkinTextureMapper& mapper = CreateMapper();
  for (const auto& face : mapper.arrayFaceMat) {
    ASSERT_NE(face->MainTexture(), nullptr) << face->Name();
    EXPECT_GT(face->AlphaCutoff(), 0.f) << face->Name() << ": the head must show round the features";
    const qv::Bitmap& picture = face->MainTexture()->Pixels();
    // The corner pixel stands for the area round the features. With alpha 0 it lies below the
    // positive cutoff checked above, so it is cut away when drawn.
    EXPECT_EQ(picture.At(0, 0).a, 0) << face->Name();
  }
}

TEST_F(ShippedSkinsTest, RandomPicksComeFromTheirTables) {
  SkinTextureMapper& mapper = CreateMapper();
  std::set<const qv::Material*> dinoBodies;
  for (int i = 0; i < 200; ++i) {
    const auto body = mapper.GetRandomDinoSkinMaterial();
    EXPECT_EQ(SkinTextureMapper::GetMaterialFromArray(body->Name().substr(body->Name().rfind('_') + 1),
                                                      mapper.arrayDinoSkinMat),
              body);
    dinoBodies.insert(body.get());
    const auto hornMat = mapper.GetRandomHornMat();
    EXPECT_NE(std::find(mapper.arrayDragonSkinMat.begin(), mapper.arrayDragonSkinMat.end(), hornMat),
              mapper.arrayDragonSkinMat.end());
  }
  // Out of at least 24 bodies, 200 even draws miss hardly any, so 12 is a loose bound that still
  // catches a generator stuck on a few entries.
  EXPECT_GT(dinoBodies.size(), 12u) << "draws spread over the table";
}

TEST(SkinCatalogTest, RejectsBrokenCataloguesWithAReason) {
  testing::LogCapture log;
  struct Case {
    const char* json;
    const char* reason;
  };
  // The rows fail at three depths: the top level is no object, the face list is empty, which
  // counts as no list, and a well-formed face names eyes the parser does not know.
  const Case cases[] = {
      {"[]", "not a JSON object"},
      {R"({"faces": []})", "\"faces\" is not a list"},
      {R"({"faces": [{"name": "Face_A_00", "eyes": "laser", "brows": "none", "mouth": "grin"}]})", "unknown eyes"},
  };
  for (const Case& c : cases) {
    // Drops the previous row's messages, so the reason must come from this parse.
    log.lines.clear();
    EXPECT_FALSE(SkinCatalog::Parse(c.json).has_value()) << c.json;
    EXPECT_TRUE(log.Contains(c.reason)) << c.json;
  }
}

}  // namespace
}  // namespace quorvix
