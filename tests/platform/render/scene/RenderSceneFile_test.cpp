/*
 * Loads fixture scenes from JSON into a world and checks that components, meshes, materials,
 * textures and effects come out as the files set them, and that bad input is reported by name. The
 * fixture installs the asset resolvers, collects scene errors in a list and points the world at
 * the fixture folder. A scene test loads its scene, steps the world once and checks the errors
 * before it reads objects. One table drives the field checks; the other tests cover shared assets
 * and error messages. Tests that ask the assets directly see a refused mesh as an exception, not
 * as an entry in the list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/JsonSceneSource.h"
#include "platform/engine/World.h"
#include "platform/render/scene/BlobShadowCaster.h"
#include "platform/render/scene/DirectionalLight.h"
#include "platform/render/scene/InterpolatedPose.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/ParticlePlayer.h"
#include "platform/render/scene/RenderAssets.h"
#include "platform/render/scene/SceneAtmosphere.h"
#include "platform/render/scene/SceneCamera.h"
#include "platform/render/scene/WorldLabel.h"

namespace qv {
namespace {

using ::testing::HasSubstr;

// QV_TEST_DIR must be a string literal supplied by the build, since it is joined to the next
// literal at compile time.
const std::filesystem::path kAssets = QV_TEST_DIR "/fixtures/assets";

// One field of one component as the fixture scene sets it; numbers only, vectors and colours as
// their parts.
struct FieldCase {
  std::string object;
  // Serves only to name the test; the value itself is read by the function below, so the two must
  // be kept in step by hand.
  std::string field;
  // Throws if the object lacks the component, which fails that one row.
  std::function<std::vector<float>(GameObject&)> actual;
  // Needs one number for each part that the value is split into: four for a colour, three for a
  // Vec3.
  std::vector<float> expected;
};

// The Parts overloads flatten every field type to floats, so one comparison loop serves the whole
// table. A size_t or other unsigned value fits the float, int and bool overloads equally well and
// would not compile, which is why rows cast such values to int.
std::vector<float> Parts(float v) { return {v}; }
std::vector<float> Parts(int v) { return {static_cast<float>(v)}; }
// Booleans appear in the table as 1 for true and 0 for false.
std::vector<float> Parts(bool v) { return {v ? 1.f : 0.f}; }
std::vector<float> Parts(Vec2 v) { return {v.x, v.y}; }
std::vector<float> Parts(Vec3 v) { return {v.x, v.y, v.z}; }
std::vector<float> Parts(Color c) { return {c.r, c.g, c.b, c.a}; }
// Makes the expected parts from channels of 0 to 255. It goes through Color, so the alpha that
// Rgb255 fills in is compared as well.
std::vector<float> Hex(int r, int g, int b) { return Parts(Color::Rgb255(r, g, b)); }

// Throws instead of returning null, so a missing component shows up as a failed test with the
// object's name and not as a crash. It can therefore be used inside the table's functions, where
// the ASSERT macros do not fit because they return void.
template <typename T>
T& Get(GameObject& object) {
  T* component = object.GetComponent<T>();
  if (!component) throw std::runtime_error(object.name() + " lacks the component");
  return *component;
}

const ParticleEffect& Effect(GameObject& object) { return Get<ParticlePlayer>(object).effect; }

const std::vector<FieldCase> kCases = {
    {"Camera", "SceneCamera.fieldOfView", [](GameObject& o) { return Parts(Get<SceneCamera>(o).fieldOfView); }, {50}},
    {"Camera",
     "SceneCamera.nearClipPlane",
     [](GameObject& o) { return Parts(Get<SceneCamera>(o).nearClipPlane); },
     {0.1f}},
    {"Camera",
     "SceneCamera.farClipPlane",
     [](GameObject& o) { return Parts(Get<SceneCamera>(o).farClipPlane); },
     {300}},
    {"Sun", "DirectionalLight.color", [](GameObject& o) { return Parts(Get<DirectionalLight>(o).color); },
     Hex(0xFF, 0xEE, 0xCC)},
    {"Sun",
     "DirectionalLight.intensity",
     [](GameObject& o) { return Parts(Get<DirectionalLight>(o).intensity); },
     {1.4f}},
    {"Sky",
     "SceneAtmosphere.ambientSky",
     [](GameObject& o) { return Parts(Get<SceneAtmosphere>(o).ambientSky); },
     {0.5f, 0.6f, 0.7f, 1}},
    {"Sky",
     "SceneAtmosphere.ambientGround",
     [](GameObject& o) { return Parts(Get<SceneAtmosphere>(o).ambientGround); },
     {0.2f, 0.2f, 0.1f, 1}},
    {"Sky",
     "SceneAtmosphere.ambientIntensity",
     [](GameObject& o) { return Parts(Get<SceneAtmosphere>(o).ambientIntensity); },
     {0.8f}},
    {"Sky", "SceneAtmosphere.skyTop", [](GameObject& o) { return Parts(Get<SceneAtmosphere>(o).skyTop); },
     Hex(0x33, 0x66, 0xCC)},
    {"Sky", "SceneAtmosphere.skyHorizon", [](GameObject& o) { return Parts(Get<SceneAtmosphere>(o).skyHorizon); },
     Hex(0xCC, 0xE0, 0xFF)},
    {"Sky", "SceneAtmosphere.fogStart", [](GameObject& o) { return Parts(Get<SceneAtmosphere>(o).fogStart); }, {40}},
    {"Sky", "SceneAtmosphere.fogEnd", [](GameObject& o) { return Parts(Get<SceneAtmosphere>(o).fogEnd); }, {120}},
    {"Tile",
     "MeshRenderer.sharedMesh vertices",
     [](GameObject& o) { return Parts(Get<MeshRenderer>(o).sharedMesh->LocalBounds().Size()); },
     {3, 0.4f, 2.598076f}},
    {"Tile", "MeshRenderer.sharedMaterials[0] colour",
     [](GameObject& o) { return Parts(Get<MeshRenderer>(o).sharedMaterials.at(0)->BaseColor()); },
     Hex(0xFF, 0xC0, 0x4D)},
    {"Tile",
     "MeshRenderer.sharedMaterials[0] textureScale",
     [](GameObject& o) { return Parts(Get<MeshRenderer>(o).sharedMaterials.at(0)->TextureScale()); },
     {4, 2}},
    {"Tile",
     "MeshRenderer.sharedMaterials[0] texture width",
     [](GameObject& o) { return Parts(Get<MeshRenderer>(o).sharedMaterials.at(0)->MainTexture()->Width()); },
     {2}},
    {"Tile",
     "MeshRenderer.sharedMaterials[1] transparent",
     [](GameObject& o) { return Parts(Get<MeshRenderer>(o).sharedMaterials.at(1)->IsTransparent()); },
     {1}},
    {"Tile",
     "MeshRenderer.sharedMaterials[1] alphaCutoff",
     [](GameObject& o) { return Parts(Get<MeshRenderer>(o).sharedMaterials.at(1)->AlphaCutoff()); },
     {0.1f}},
    {"Tile", "MeshRenderer.castShadow", [](GameObject& o) { return Parts(Get<MeshRenderer>(o).castShadow); }, {0}},
    {"Tile", "BlobShadowCaster.radius", [](GameObject& o) { return Parts(Get<BlobShadowCaster>(o).radius); }, {1.2f}},
    {"Tile", "BlobShadowCaster.opacity", [](GameObject& o) { return Parts(Get<BlobShadowCaster>(o).opacity); }, {0.3f}},
    {"Tile",
     "BlobShadowCaster.groundHeight",
     [](GameObject& o) { return Parts(Get<BlobShadowCaster>(o).groundHeight); },
     {-2}},
    {"Tile", "InterpolatedPose", [](GameObject& o) { return Parts(Get<InterpolatedPose>(o).enabled()); }, {1}},
    {"Body",
     "SkinnedMeshRenderer.sharedMesh height",
     [](GameObject& o) { return Parts(Get<SkinnedMeshRenderer>(o).sharedMesh->LocalBounds().Size().y); },
     {2}},
    {"Body",
     "SkinnedMeshRenderer.sharedMaterials",
     [](GameObject& o) { return Parts(static_cast<int>(Get<SkinnedMeshRenderer>(o).sharedMaterials.size())); },
     {1}},
    {"Name", "WorldLabel.size", [](GameObject& o) { return Parts(Get<WorldLabel>(o).size); }, {0.8f}},
    {"Name", "WorldLabel.color", [](GameObject& o) { return Parts(Get<WorldLabel>(o).color); }, Hex(0xFF, 0xFF, 0)},
    {"Name", "WorldLabel.outlineColor", [](GameObject& o) { return Parts(Get<WorldLabel>(o).outlineColor); },
     Hex(0, 0, 0x80)},
    {"Name", "WorldLabel.outlineWidth", [](GameObject& o) { return Parts(Get<WorldLabel>(o).outlineWidth); }, {0.1f}},
    {"Name", "WorldLabel.pivot", [](GameObject& o) { return Parts(Get<WorldLabel>(o).pivot); }, {0.5f, 0}},
    {"Name", "WorldLabel.faceCamera", [](GameObject& o) { return Parts(Get<WorldLabel>(o).faceCamera); }, {0}},
    {"Splash", "ParticlePlayer.loop", [](GameObject& o) { return Parts(Get<ParticlePlayer>(o).loop); }, {1}},
    {"Splash",
     "ParticlePlayer.simulationSpace",
     [](GameObject& o) {
       // Reduces the enum to 1 for World and 0 for anything else, as the table holds only numbers.
       return Parts(Get<ParticlePlayer>(o).simulationSpace == ParticlePlayer::SimulationSpace::World);
     },
     {1}},
    {"Splash", "effect.count", [](GameObject& o) { return Parts(Effect(o).count); }, {12}},
    {"Splash", "effect.direction", [](GameObject& o) { return Parts(Effect(o).direction); }, {0, 0, 1}},
    {"Splash", "effect.gravity", [](GameObject& o) { return Parts(Effect(o).gravity); }, {0, 0, 0}},
    {"Splash", "effect.startSize", [](GameObject& o) { return Parts(Effect(o).startSize); }, {0.5f}},
    {"Splash", "effect.endSize", [](GameObject& o) { return Parts(Effect(o).endSize); }, {0}},
    {"Splash", "effect.endTint", [](GameObject& o) { return Parts(Effect(o).endTint); }, {1, 1, 1, 1}},
    {"Splash", "effect.texture", [](GameObject& o) { return Parts(Effect(o).texture->Height()); }, {2}},
    {"Party", "sharedEffect count", [](GameObject& o) { return Parts(Effect(o).count); }, {60}},
    {"Party", "sharedEffect spreadDegrees", [](GameObject& o) { return Parts(Effect(o).spreadDegrees); }, {180}},
    {"Party", "sharedEffect lifetime", [](GameObject& o) { return Parts(Effect(o).lifetime); }, {2.5f}},
    {"Party", "sharedEffect drag", [](GameObject& o) { return Parts(Effect(o).drag); }, {1.5f}},
    {"Party", "sharedEffect colors[1]", [](GameObject& o) { return Parts(Effect(o).colors.at(1)); }, Hex(0, 0xFF, 0)},
    {"Party", "sharedEffect seed", [](GameObject& o) { return Parts(static_cast<int>(Effect(o).seed)); }, {7}},
};

// Gives each test a new world and an empty error list.
class RenderSceneFiles : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, so the asset resolvers are installed
  // before the world is constructed.
  RenderSceneFiles() : assets(InstallAssetResolvers(kAssets)) {
    // The handler captures this, so the fixture must stay in place for as long as the world may
    // report errors.
    world.scenes().SetErrorHandler([this](const std::string& message) { errors.push_back(message); });
    world.scenes().SetSource(std::make_unique<JsonSceneSource>(kAssets));
  }

  // Steps the world once, by 0.02 seconds, after asking for the scene, so tests look at objects
  // and errors only when a step has passed.
  void Load(const std::string& scene) {
    world.scenes().LoadScene(scene);
    world.Step(0.02f);
  }

  // A reference to what InstallAssetResolvers returns; the fixture does not own it.
  RenderAssets& assets;
  World world;
  std::vector<std::string> errors;
};

// Adds the parameter to the plain fixture by a second base class, so the TEST_F tests can keep
// using RenderSceneFiles without one.
class RenderSceneFileFields : public RenderSceneFiles, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(RenderSceneFileFields, ReadsTheFieldTheFileSets) {
  Load("RenderParts");
  // The message is evaluated only when the assertion fails, so front() is not called on an empty
  // list.
  ASSERT_TRUE(errors.empty()) << errors.front();
  const FieldCase& row = GetParam();
  GameObject* object = world.Find(row.object);
  ASSERT_NE(object, nullptr);
  std::vector<float> actual = row.actual(*object);
  // The loop below indexes expected by the length of actual, so a mismatch has to stop the test
  // here.
  ASSERT_EQ(actual.size(), row.expected.size());
  // The tolerance of 1e-4 is well below one colour step of 1/255, about 0.0039, so a channel that
  // is off by one still fails.
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], row.expected[i], 1e-4f) << "part " << i;
}

INSTANTIATE_TEST_SUITE_P(EveryComponent, RenderSceneFileFields, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FieldCase>& info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique, so two rows must still differ after the replacement. For
                           // example, "Tile" with "MeshRenderer.castShadow" becomes
                           // Tile_MeshRenderer_castShadow.
                           std::string name = info.param.object + "_" + info.param.field;
                           for (char& c : name) {
                             // The cast is needed because isalnum is undefined for negative
                             // values, which a plain char can hold.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

TEST_F(RenderSceneFiles, RenderersNamingOneAssetShareIt) {
  Load("RenderParts");
  ASSERT_TRUE(errors.empty()) << errors.front();
  auto& tile = Get<MeshRenderer>(*world.Find("Tile"));
  auto& coin = Get<MeshRenderer>(*world.Find("Coin"));
  // Compares pointers, not contents: two equal but separate materials would fail.
  EXPECT_EQ(tile.sharedMaterials.at(0), coin.sharedMaterials.at(0));
  EXPECT_EQ(tile.sharedMaterials.at(0), assets.materials().Find("Gold"));
  EXPECT_EQ(tile.sharedMesh, assets.FindMesh("HexagonPrism 1.5 0.4"));
  // Left-out sizes take their defaults, so the short and the full spelling must lead to the same
  // mesh.
  EXPECT_EQ(assets.FindMesh("Capsule"), assets.FindMesh("Capsule 0.5 2 24"));
  EXPECT_EQ(Effect(*world.Find("Splash")).texture, assets.FindTexture("Checker"));
  // The repeated call is deliberate: building the effect anew on each lookup would give two
  // different pointers.
  EXPECT_EQ(assets.FindEffect("Confetti"), assets.FindEffect("Confetti"));
}

TEST_F(RenderSceneFiles, AMaterialMadeByCodeIsTheOneFilesName) {
  // Must come before Load, because the scene refers to "Chrome" by name and the lookup has to find
  // this material.
  auto skin = assets.materials().GetOrCreate("Chrome", colors::black);
  Load("UnknownMaterial");
  ASSERT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(Get<MeshRenderer>(*world.Find("Prop")).sharedMaterials.at(0), skin);
}

TEST_F(RenderSceneFiles, AnUnknownMeshNamesTheShapes) {
  Load("UnknownMesh");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("no Mesh named \"Teapot\""));
  // The message lists the shapes that do exist, so the writer of a scene file can see what to
  // choose from.
  EXPECT_THAT(errors[0], HasSubstr("Box, Sphere, Capsule"));
}

TEST_F(RenderSceneFiles, AMeshSizeThatIsNoNumberIsNamed) {
  Load("BadMeshSize");
  ASSERT_EQ(errors.size(), 1u);
  // The error gives both the parameter's name and the text that could not be read.
  EXPECT_THAT(errors[0], HasSubstr("height: \"wide\" is not a size"));
}

// Sizes and counts beyond any scene's use would cost gigabytes; the error names the field.
TEST_F(RenderSceneFiles, MeshParametersOutsideTheirLimitsAreNamed) {
  // The rows cover values that are too large, too small, negative and not a number. A nan compares
  // false with both limits, so a plain test for below or above the range would let it through.
  const std::pair<const char*, const char*> cases[] = {
      {"Plane 1 1 100000", "subdivisions: \"100000\" is not a count from 1 to 256"},
      {"Sphere 1 0", "segments: \"0\" is not a count"},
      {"Sphere 1 24 nan", "rings: \"nan\" is not a count"},
      {"Box -1 1 1", "width: \"-1\" is not a size from 0 to 10000"},
      {"Cylinder 0.5 1e30", "height: \"1e30\" is not a size"},
      {"Ring 0.4 0.5 0.1 1000", "segments: \"1000\" is not a count"},
  };
  for (const auto& [mesh, problem] : cases) {
    try {
      // Called without a scene, so the error arrives as a SceneError here and does not pass
      // through the error handler.
      assets.FindMesh(mesh);
      // Reached only if nothing was thrown. It records the failure and lets the remaining rows
      // run.
      ADD_FAILURE() << mesh << " was built";
    } catch (const SceneError& error) {
      EXPECT_THAT(error.what(), HasSubstr(problem)) << mesh;
    }
  }
  // The upper limit itself is allowed, so 256 must still build.
  EXPECT_NE(assets.FindMesh("Plane 1 1 256"), nullptr);
}

TEST_F(RenderSceneFiles, AMaterialWithADamagedTextureIsDrawnWithoutIt) {
  std::shared_ptr<Material> material = assets.FindMaterial("Smudged");
  ASSERT_NE(material, nullptr);
  // A texture that cannot be read costs only the texture: the material still exists and keeps its
  // colour.
  EXPECT_EQ(material->MainTexture(), nullptr);
  EXPECT_EQ(material->BaseColor(), Color::Rgb255(0x80, 0x80, 0x80));
}

TEST_F(RenderSceneFiles, AnUnknownMaterialIsAnError) {
  Load("UnknownMaterial");
  ASSERT_EQ(errors.size(), 1u);
  // The message includes the index within the list, so the faulty entry can be found among several
  // materials.
  EXPECT_THAT(errors[0], HasSubstr("field \"sharedMaterials[0]\": no Material named \"Chrome\""));
}

TEST_F(RenderSceneFiles, SpritesAreTexturesByNameAndUnknownOnesAreNull) {
  UiScreenWriter::SpriteLookup sprites = assets.Sprites();
  EXPECT_EQ(sprites("Checker", -1), assets.FindTexture("Checker").get());
  // Unlike an unknown mesh or material in a scene, an unknown sprite is no error, so callers must
  // be ready for null.
  EXPECT_EQ(sprites("Missing", -1), nullptr);
}

}  // namespace
}  // namespace qv
