/*
 * Tests how a world's scene components become the frame that a RenderSystem hands to its renderer:
 * mesh items, camera, lighting, blob shadows, world labels and interface elements. The fixture
 * holds one world with one system drawing to a NullRenderer, so results are read from the frame
 * data and the renderer's counters. A typical test builds objects, steps the world through
 * Frame(), inspects the frame, then changes something and steps again. Changes to components show
 * up only after another step or a direct Render() call. Tests that loop over cases destroy their
 * objects and step once more, so that the next case starts from an empty scene.
 */
#include "platform/render/scene/RenderSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HudScene.h"
#include "platform/engine/World.h"
#include "platform/render/DrawBatches.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/MeshCache.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/scene/BlobShadowCaster.h"
#include "platform/render/scene/DirectionalLight.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/SceneAtmosphere.h"
#include "platform/render/scene/SceneCamera.h"
#include "platform/render/scene/WorldLabel.h"

namespace qv {
namespace {

// Compares element by element with a tolerance of 1e-5, because matrices composed from rotations
// carry rounding error. Indexing is column first, as in glm, and the failure message names the
// element in that order.
void ExpectNear(const Mat4& actual, const Mat4& expected) {
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      EXPECT_NEAR(actual[column][row], expected[column][row], 1e-5f) << "element " << column << "," << row;
    }
  }
}

// A mesh of one triangle per sub-mesh.
std::shared_ptr<const Mesh> MeshWithSlots(int slots) {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<SubMesh> subMeshes;
  for (int slot = 0; slot < slots; ++slot) {
    // The vertex count before this slot's triangle is added, so each triangle refers to its own
    // three vertices. For slot 2 base is 6, the indices are 6, 7, 8 and indexStart is also 6.
    // indexStart has to be read before the indices are inserted.
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({.position = {0, 0, 0}});
    vertices.push_back({.position = {0, 1, 0}});
    vertices.push_back({.position = {1, 0, 0}});
    subMeshes.push_back({.indexStart = static_cast<uint32_t>(indices.size()), .indexCount = 3});
    indices.insert(indices.end(), {base, base + 1, base + 2});
  }
  return std::make_shared<Mesh>("slots", std::move(vertices), std::move(indices), std::move(subMeshes));
}

// Members are declared in dependency order: the system is built from the world and the renderer,
// so both must come before it. Destruction runs in reverse, which means the world goes before the
// renderer, the materials and the mesh cache that its components and system refer to.
class RenderSystemTest : public testing::Test {
 protected:
  // Gives the object a unit box in red. Tests that need to tell two objects apart overwrite
  // sharedMaterials or sharedMesh through the returned reference.
  MeshRenderer& AddRenderer(GameObject& object) {
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.sharedMesh = meshes.Box({1, 1, 1});
    renderer.sharedMaterials = {red};
    return renderer;
  }
  // Advances the world by one tick and returns a reference to the system's own frame, not a
  // snapshot. A later step changes what an earlier reference shows, so values from two frames
  // can't be compared through two references.
  const RenderFrame& Frame() {
    world.Step(1.f / 60);
    return system.frame();
  }

  MeshCache meshes;
  std::shared_ptr<Material> red = std::make_shared<Material>("red", Color{1, 0, 0, 1});
  std::shared_ptr<Material> blue = std::make_shared<Material>("blue", Color{0, 0, 1, 1});
  NullRenderer renderer{{640, 360}};
  World world;
  RenderSystem& system = world.AddSystem<RenderSystem>(world, renderer);
};

// One way of making a renderer disappear. The action gets the object, its renderer and the world,
// since hiding may act on any of these levels.
struct HiddenCase {
  const char* name;
  std::function<void(GameObject& object, MeshRenderer& renderer, World& world)> hide;
};

// Every case builds a parent with two children, a red one that stays and a blue one that gets
// hidden. Red being the survivor shows that the right renderer was dropped, not merely that the
// count fell.
TEST_F(RenderSystemTest, HiddenRenderersAreSkipped) {
  const HiddenCase cases[] = {
      {"inactive object", [](GameObject& o, MeshRenderer&, World&) { o.SetActive(false); }},
      {"inactive parent",
       [](GameObject& o, MeshRenderer&, World&) { o.transform().parent()->gameObject().SetActive(false); }},
      {"disabled renderer", [](GameObject&, MeshRenderer& r, World&) { r.SetEnabled(false); }},
      {"no mesh", [](GameObject&, MeshRenderer& r, World&) { r.sharedMesh = nullptr; }},
      {"no material", [](GameObject&, MeshRenderer& r, World&) { r.sharedMaterials = {nullptr}; }},
      {"destroyed object", [](GameObject& o, MeshRenderer&, World& w) { w.Destroy(o); }},
      {"destroyed renderer", [](GameObject&, MeshRenderer& r, World& w) { w.Destroy(r); }},
  };
  for (const HiddenCase& hidden : cases) {
    SCOPED_TRACE(hidden.name);
    GameObject& parent = world.CreateObject("parent");
    GameObject& shown = world.CreateObject("shown", &parent.transform());
    GameObject& object = world.CreateObject("hidden", &parent.transform());
    AddRenderer(shown);
    MeshRenderer& renderer = AddRenderer(object);
    renderer.sharedMaterials = {blue};
    // Both must draw before anything is hidden, otherwise a later count of 1 could come from a
    // broken setup. It also shows that nothing is left over from the previous case.
    ASSERT_EQ(Frame().items.size(), 2u);

    // After this call object and renderer may refer to something destroyed, so the rest of the
    // loop touches only parent and the frame.
    hidden.hide(object, renderer, world);
    const RenderFrame& frame = Frame();
    // Deactivating the parent takes the visible sibling with it, so that case expects 0 items
    // where the others expect 1.
    const bool parentHidden = !parent.activeSelf();
    ASSERT_EQ(frame.items.size(), parentHidden ? 0u : 1u);
    if (!parentHidden) {
      EXPECT_EQ(frame.items[0].material, red.get());
    }
    // Destroying the parent removes its children as well. The step lets the destruction take
    // effect before the next case counts its items.
    world.Destroy(parent);
    world.Step(1.f / 60);
  }
}

// Sub-mesh i is paired with material i, and a pair lacking either side gives no item. The sub-mesh
// number is kept when a slot is skipped: with red, null, blue the items are for sub-meshes 0 and
// 2, not 0 and 1.
TEST_F(RenderSystemTest, EachSubMeshDrawsWithTheMaterialOfItsSlot) {
  struct Case {
    const char* name;
    int subMeshes;
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<std::pair<int, const Material*>> expected;  // sub-mesh, material
  };
  const Case cases[] = {
      {"one per slot", 2, {red, blue}, {{0, red.get()}, {1, blue.get()}}},
      {"empty slot skipped", 3, {red, nullptr, blue}, {{0, red.get()}, {2, blue.get()}}},
      {"fewer materials than sub-meshes", 3, {blue}, {{0, blue.get()}}},
      {"more materials than sub-meshes", 1, {red, blue}, {{0, red.get()}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& object = world.CreateObject("model");
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.sharedMesh = MeshWithSlots(c.subMeshes);
    renderer.sharedMaterials = c.materials;
    const RenderFrame& frame = Frame();
    // Stops the test on a wrong count, because the loop below indexes the items by the expected
    // size.
    ASSERT_EQ(frame.items.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(frame.items[i].mesh, renderer.sharedMesh.get());
      EXPECT_EQ(frame.items[i].subMesh, c.expected[i].first);
      EXPECT_EQ(frame.items[i].material, c.expected[i].second);
    }
    world.Destroy(object);
    world.Step(1.f / 60);
  }
}

TEST_F(RenderSystemTest, FarRenderersDrawTheirLowDetailMesh) {
  GameObject& eye = world.CreateObject("eye");
  eye.SetTag(SceneCamera::kMainCameraTag);
  eye.AddComponent<SceneCamera>();
  GameObject& model = world.CreateObject("model");
  MeshRenderer& renderer = AddRenderer(model);
  // A box of another size, so the two meshes are different objects and comparing pointers tells
  // which one was drawn.
  renderer.lowDetailMesh = meshes.Box({2, 2, 2});
  renderer.lowDetailDistance = 10;

  const Mesh* fine = renderer.sharedMesh.get();
  const Mesh* coarse = renderer.lowDetailMesh.get();
  // The graphics preset scales the distance; 0 always draws the coarse mesh.
  const struct {
    // The switch happens at lowDetailDistance times this scale. With a distance of 10, scale 1
    // switches between 9.5 and 10.5, scale 0.5 switches at 5, between 4.5 and 5.5, and scale 0
    // leaves no range for the fine mesh, so even 0.5 is coarse.
    float detailDistanceScale;
    float distance;
    const Mesh* drawn;
  } cases[] = {{1, 9.5f, fine}, {1, 10.5f, coarse}, {0.5f, 4.5f, fine}, {0.5f, 5.5f, coarse}, {0, 0.5f, coarse}};
  for (const auto& c : cases) {
    system.SetQuality({.detailDistanceScale = c.detailDistanceScale});
    model.transform().SetPosition({0, 0, c.distance});
    const RenderFrame& frame = Frame();
    ASSERT_EQ(frame.items.size(), 1u);
    EXPECT_EQ(frame.items[0].mesh, c.drawn) << "at " << c.distance << ", scale " << c.detailDistanceScale;
  }
}

// A bevelled box far from the camera draws as its plain box; the distance counts from the box's
// bounds, so a long floor passing close keeps its bevel, and the preset scales it.
TEST_F(RenderSystemTest, BevelledBoxesFarFromTheCameraDrawPlain) {
  GameObject& eye = world.CreateObject("eye");
  eye.SetTag(SceneCamera::kMainCameraTag);
  eye.AddComponent<SceneCamera>();
  const auto block = meshes.Box({2, 1, 2}, 0.1f);
  // At z = 120 this floor of length 200 reaches from 20 to 220. Its middle is three times as far
  // away as the block that draws plain at 40, yet its near edge is only 20 from the camera, so it
  // must keep the bevel.
  const auto floor = meshes.Box({2, 1, 200}, 0.1f);
  // The far case compares against this pointer, so a missing plain mesh has to stop the test here.
  ASSERT_NE(block->FarMesh(), nullptr);
  const struct {
    const char* name;
    std::shared_ptr<const Mesh> mesh;
    float z;
    // Scale 2 pushes the switch further out: the block at 40 is plain at scale 1 but keeps its
    // bevel here.
    float detailDistanceScale;
    bool plain;
  } cases[] = {
      {"a block near", block, 20, 1, false},
      {"a block far", block, 40, 1, true},
      {"a block far on a finer preset", block, 40, 2, false},
      {"a long floor whose middle is far", floor, 120, 1, false},
  };
  GameObject& object = world.CreateObject("box");
  MeshRenderer& renderer = AddRenderer(object);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    renderer.sharedMesh = c.mesh;
    system.SetQuality({.detailDistanceScale = c.detailDistanceScale});
    object.transform().SetPosition({0, 0, c.z});
    const RenderFrame& frame = Frame();
    ASSERT_EQ(frame.items.size(), 1u);
    EXPECT_EQ(frame.items[0].mesh, c.plain ? c.mesh->FarMesh().get() : c.mesh.get());
  }
}

// Cells of a floor, falling or not, and every character's body slot reach the renderer as items
// that one draw each can take; the faded cell and the glass stay apart, far to near.
TEST_F(RenderSystemTest, ObjectsSharingMeshAndMaterialMakeOneDrawMovingOrNot) {
  // The camera stands behind and above the grid, looking 30 degrees down at it. Its position also
  // settles the order of the two blended objects checked below.
  GameObject& eye = world.CreateObject("eye");
  eye.SetTag(SceneCamera::kMainCameraTag);
  eye.transform().SetPosition({0, 8, -12});
  eye.transform().SetRotation(Euler(30, 0, 0));
  eye.AddComponent<SceneCamera>();
  const auto cell = meshes.HexagonPrism(1, 0.5f);
  std::vector<Transform*> cells;
  for (int i = 0; i < 40; ++i) {
    GameObject& object = world.CreateObject("cell");
    // Eight cells per row and five rows, so x runs from -7 to 5.6 and z from 0 to 6.4.
    object.transform().SetPosition({(i % 8) * 1.8f - 7, 0, (i / 8) * 1.6f});
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.sharedMesh = cell;
    // Colours alternate between neighbours, yet the opaque cells are expected in a single batch:
    // materials that differ only in colour must not split a draw.
    renderer.sharedMaterials = {i % 2 ? red : blue};
    cells.push_back(&object.transform());
  }
  const auto fading = std::make_shared<Material>("fading", Color{1, 1, 1, 0.5f});
  // Cell 12 sits in column 4 of row 1, at (0.2, 0, 1.6). It isn't a multiple of 5, so it is not
  // among the falling cells and its distance to the camera stays the same in all three frames.
  cells[12]->gameObject().GetComponent<MeshRenderer>()->sharedMaterials = {fading};
  GameObject& glass = world.CreateObject("glass");
  glass.transform().SetPosition({0, 1, 2});
  AddRenderer(glass).sharedMaterials = {fading};
  const auto body = MeshWithSlots(2);
  for (int i = 0; i < 5; ++i) {
    GameObject& character = world.CreateObject("character");
    character.transform().SetPosition({i * 2.f - 4, 0.5f, 1});
    auto& renderer = character.AddComponent<MeshRenderer>();
    renderer.sharedMesh = body;
    // Slot 0 varies in colour and slot 1 is red throughout. Either way the five characters should
    // make one batch of five per sub-mesh.
    renderer.sharedMaterials = {i % 2 ? red : blue, red};
  }

  // The same DrawBatches object serves all three frames, so anything left over from an earlier
  // Build would show up as a wrong count.
  DrawBatches batches;
  for (int frameNumber = 0; frameNumber < 3; ++frameNumber) {
    // Moves 8 of the 40 cells before each frame. Cells in motion must stay in the same batch as
    // the resting ones.
    for (int i = 0; i < 40; i += 5) cells[i]->SetPosition(cells[i]->position() - Vec3(0, 0.4f, 0));  // falling
    const RenderFrame& frame = Frame();
    batches.Build(frame.items, frame.camera.Projection(640.f / 360) * frame.camera.View(), frame.camera.position);
    std::vector<std::pair<const Mesh*, size_t>> draws;
    for (const MeshBatch& batch : batches.Batches()) draws.emplace_back(batch.mesh, batch.instanceCount);
    // Opaque batches come first: 39 cells, since the faded one is taken out, then the two body
    // sub-meshes. Blended ones follow from far to near: the faded cell is about 15.8 from the
    // camera and the glass about 15.7, so the cell goes first even though both use the same
    // material.
    const std::vector<std::pair<const Mesh*, size_t>> expected = {
        {cell.get(), 39}, {body.get(), 5}, {body.get(), 5}, {cell.get(), 1},
        {glass.GetComponent<MeshRenderer>()->sharedMesh.get(), 1}};
    ASSERT_EQ(draws, expected) << "frame " << frameNumber;
    EXPECT_TRUE(batches.Batches()[3].blended && batches.Batches()[4].blended);
  }
}

// The parent is moved, turned and scaled while the child has only a local offset, so the child's
// matrix is right only if the whole chain is applied. Items are expected in the order in which the
// renderers were added.
TEST_F(RenderSystemTest, PartsAreDrawnAtTheirWorldMatrices) {
  GameObject& body = world.CreateObject("body");
  body.transform().SetPositionAndRotation({3, 1, -2}, AngleAxis(90, axis::up));
  body.transform().SetLocalScale(Vec3{2});
  GameObject& head = world.CreateObject("head", &body.transform());
  head.transform().SetLocalPosition({0, 1, 0.5f});
  AddRenderer(body);
  AddRenderer(head);

  const RenderFrame& frame = Frame();
  ASSERT_EQ(frame.items.size(), 2u);
  ExpectNear(frame.items[0].model, body.transform().localToWorldMatrix());
  ExpectNear(frame.items[1].model, head.transform().localToWorldMatrix());
  // Turned a quarter right and doubled, the head's local (0, 1, 0.5) lands at (3 + 1, 1 + 2, -2).
  const Vec4 headOrigin = frame.items[1].model * Vec4(0, 0, 0, 1);
  EXPECT_NEAR(headOrigin.x, 4, 1e-5f);
  EXPECT_NEAR(headOrigin.y, 3, 1e-5f);
  EXPECT_NEAR(headOrigin.z, -2, 1e-5f);

  // Moves only the child, so a matrix kept from the previous frame would fail here. The new origin
  // is (3, 1 + 2 * 2, -2) = (3, 5, -2).
  head.transform().SetLocalPosition({0, 2, 0});
  ExpectNear(Frame().items[1].model, head.transform().localToWorldMatrix());
}

// The pose comes from the tagged object's transform and the lens from its SceneCamera. The pose is
// compared with a tolerance, the lens values exactly, because they should arrive unchanged.
TEST_F(RenderSystemTest, TheMainCameraPoseAndLensReachTheFrame) {
  GameObject& eye = world.CreateObject("eye");
  eye.SetTag(SceneCamera::kMainCameraTag);
  eye.transform().SetPositionAndRotation({1, 8, -12}, Euler(25, 10, 0));
  auto& camera = eye.AddComponent<SceneCamera>();
  camera.fieldOfView = 42;
  camera.nearClipPlane = 0.5f;
  camera.farClipPlane = 300;

  const Camera& view = Frame().camera;
  EXPECT_NEAR(glm::distance(view.position, Vec3(1, 8, -12)), 0, 1e-5f);
  EXPECT_NEAR(Angle(view.rotation, eye.transform().rotation()), 0, 1e-3f);
  EXPECT_EQ(view.verticalFov, 42);
  EXPECT_EQ(view.nearPlane, 0.5f);
  EXPECT_EQ(view.farPlane, 300);

  // The camera must follow its transform on the next frame, not keep the pose it had when first
  // found.
  eye.transform().SetPosition({0, 2, 0});
  EXPECT_NEAR(glm::distance(Frame().camera.position, Vec3(0, 2, 0)), 0, 1e-5f);
}

TEST_F(RenderSystemTest, TheSunAndTheAtmosphereLightTheFrame) {
  // This has to run before the sun and the atmosphere exist, since it checks what an empty scene
  // gives.
  EXPECT_EQ(Frame().lighting.sunIntensity, Lighting{}.sunIntensity) << "without them the default look stays";

  GameObject& sun = world.CreateObject("sun");
  sun.transform().SetForward({0, -1, 0});
  auto& light = sun.AddComponent<DirectionalLight>();
  light.color = Color{1, 0.5f, 0.25f, 1};
  light.intensity = 0.8f;
  auto& atmosphere = world.CreateObject("atmosphere").AddComponent<SceneAtmosphere>();
  atmosphere.skyTop = colors::black;
  atmosphere.fogEnd = 90;

  const Lighting& lighting = Frame().lighting;
  EXPECT_NEAR(glm::distance(lighting.sunDirection, Vec3(0, -1, 0)), 0, 1e-5f);
  EXPECT_EQ(lighting.sunColor, light.color);
  EXPECT_EQ(lighting.sunIntensity, 0.8f);
  EXPECT_EQ(lighting.skyTop, colors::black);
  EXPECT_EQ(lighting.fogEnd, 90);
  // ambientIntensity was not set on the atmosphere, so it should still match the default of
  // Lighting.
  EXPECT_EQ(lighting.ambientIntensity, Lighting{}.ambientIntensity);
}

TEST_F(RenderSystemTest, ShadowsTakeTheProbedGroundElseTheirOwn) {
  GameObject& jumper = world.CreateObject("jumper");
  jumper.transform().SetPosition({2, 5, 1});
  auto& caster = jumper.AddComponent<BlobShadowCaster>();
  caster.radius = 0.8f;
  // The fallback height. It differs from the probe's answer of 1, so the result shows which source
  // was used.
  caster.groundHeight = -3;

  struct Case {
    const char* name;
    RenderSystem::GroundProbe probe;
    float expectedGround;
  };
  const Case cases[] = {
      {"no probe", nullptr, -3},
      {"ground below", [](Vec3 from) { return std::optional<float>(from.x - 1); }, 1},
      {"over the void", [](Vec3) { return std::optional<float>(); }, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    system.SetGroundProbe(c.probe);
    const RenderFrame& frame = Frame();
    ASSERT_EQ(frame.shadows.size(), 1u);
    // The shadow entry keeps the caster's own position, height 5 included. The ground is reported
    // separately and doesn't move it.
    EXPECT_EQ(frame.shadows[0].position, Vec3(2, 5, 1));
    EXPECT_EQ(frame.shadows[0].groundHeight, c.expectedGround);
    EXPECT_EQ(frame.shadows[0].radius, 0.8f);
  }
  system.SetQuality({.shadows = false});
  EXPECT_TRUE(Frame().shadows.empty()) << "a preset without shadows";
}

// Three labels are created but only two have text. The name tag hangs 2.5 above a character at (1,
// 0, 4), so its text belongs at (1, 2.5, 4).
TEST_F(RenderSystemTest, LabelsShowTheirTextAtTheirObjects) {
  GameObject& character = world.CreateObject("character");
  character.transform().SetPosition({1, 0, 4});
  GameObject& tag = world.CreateObject("name", &character.transform());
  tag.transform().SetLocalPosition({0, 2.5f, 0});
  auto& name = tag.AddComponent<WorldLabel>();
  name.text = "Speedy Dino the Third";
  name.color = Color{1, 1, 0, 1};
  auto& sign = world.CreateObject("sign").AddComponent<WorldLabel>();
  sign.text = "3";
  // A label that doesn't face the camera carries its own rotation into the frame. For one that
  // does, the optional rotation stays empty.
  sign.faceCamera = false;
  sign.transform().SetRotation(AngleAxis(180, axis::up));
  world.CreateObject("blank").AddComponent<WorldLabel>();

  const RenderFrame& frame = Frame();
  ASSERT_EQ(frame.worldTexts.size(), 2u) << "an empty label draws nothing";
  EXPECT_EQ(frame.worldTexts[0].text, "Speedy Dino the Third");
  EXPECT_EQ(frame.worldTexts[0].position, Vec3(1, 2.5f, 4));
  EXPECT_EQ(frame.worldTexts[0].style.color, name.color);
  EXPECT_EQ(frame.worldTexts[0].style.size, name.size);
  EXPECT_FALSE(frame.worldTexts[0].rotation) << "names turn to the camera";
  ASSERT_TRUE(frame.worldTexts[1].rotation);
  EXPECT_NEAR(Angle(*frame.worldTexts[1].rotation, sign.transform().rotation()), 0, 1e-3f);

  // Text is read again for each frame, so a change needs no further call on the label.
  name.text = "Bob";
  EXPECT_EQ(Frame().worldTexts[0].text, "Bob");
}

TEST_F(RenderSystemTest, TheInterfaceIsDrawnOverTheSceneInItsOrder) {
  // A separate world holds the interface, but its system shares the fixture's renderer. The
  // fixture's own world is not stepped in this test, so the counters read at the end belong to the
  // interface frame alone.
  World hudWorld;
  const test::HudLayout layout;
  test::AddHud(hudWorld, layout, "GO!");
  RenderSystem& hudSystem = hudWorld.AddSystem<RenderSystem>(hudWorld, renderer);
  const Texture panelTexture("panel", Bitmap(2, 2, {255, 255, 255, 255}));
  std::shared_ptr<const FontAtlas> font = FontAtlas::Load();
  ASSERT_TRUE(font);
  // The callback turns an image name into a texture and returns null for names other than the
  // panel's.
  hudSystem.DrawInterface(font, [&](std::string_view name, int) { return name == "panel" ? &panelTexture : nullptr; });
  hudWorld.Step(1.f / 60);

  const std::vector<ScreenItem>& screen = hudSystem.frame().screen;
  ASSERT_EQ(screen.size(), 2u);
  const auto* panel = std::get_if<ScreenRect>(&screen[0]);
  ASSERT_TRUE(panel) << "the panel first, under its label";
  EXPECT_EQ(panel->texture, &panelTexture);
  EXPECT_NEAR(panel->position.x, layout.panelX, 1e-3f);
  // The layout measures y upwards from the bottom of the screen, the frame downwards from the top.
  // The panel's top edge is therefore the screen height less its bottom offset and its height: a
  // panel 100 high at 20 on a screen of 360 would start at 240.
  EXPECT_NEAR(panel->position.y, layout.screenHeight - layout.panelY - layout.panelHeight, 1e-3f);
  EXPECT_NEAR(panel->size.x, layout.panelWidth, 1e-3f);
  const auto* label = std::get_if<ScreenText>(&screen[1]);
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text, "GO!");
  EXPECT_NEAR(label->style.size, layout.textSize, 1e-3f);
  EXPECT_EQ(label->style.outlineWidth, 2);
  // The expected position depends on the measured text width, so it holds whatever the font's
  // metrics are. Half of the space left in the panel goes on either side.
  const float width = font->Measure("GO!", layout.textSize).x;
  EXPECT_NEAR(label->position.x, layout.panelX + (layout.panelWidth - width) / 2, 1e-2f) << "centred in the panel";
  // One quad for the panel, and three glyphs for the three characters of the label.
  EXPECT_EQ(renderer.Stats().screenQuads, 1);
  EXPECT_EQ(renderer.Stats().glyphs, 3);
}

TEST_F(RenderSystemTest, AScreenshotWithTheNullRendererReportsNothingWritten) {
  std::vector<bool> results;
  // The callback adds to a list instead of setting a flag, so a second call would be noticed. This
  // is also why the world is stepped twice below.
  system.RequestScreenshot(testing::TempDir() + "/never.png", [&](bool written) { results.push_back(written); });
  EXPECT_TRUE(system.IsScreenshotPending());
  world.Step(1.f / 60);
  world.Step(1.f / 60);
  EXPECT_EQ(results, std::vector<bool>{false}) << "told once, on the next frame";
  EXPECT_FALSE(system.IsScreenshotPending());
  EXPECT_FALSE(std::filesystem::exists(testing::TempDir() + "/never.png"));
}

// The box is in the scene from the start, so the draw count depends only on whether a screenshot
// is pending: 0 without a request, 1 in the frame that serves it.
TEST_F(RenderSystemTest, DrawingOnlyScreenshotsSkipsEveryOtherFrame) {
  AddRenderer(world.CreateObject("Box"));
  system.DrawOnlyScreenshots(true);
  world.Step(1.f / 60);
  EXPECT_EQ(renderer.Stats().meshDraws, 0) << "no picture asked for, nothing drawn";
  std::vector<bool> results;
  system.RequestScreenshot(testing::TempDir() + "/only.png", [&](bool written) { results.push_back(written); });
  world.Step(1.f / 60);
  EXPECT_EQ(renderer.Stats().meshDraws, 1) << "the frame of the picture is drawn";
  // Only the number of reports is checked, since the NullRenderer writes no picture.
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(RenderSystemTest, AnotherWorldsComponentsStayOutOfTheFrame) {
  AddRenderer(world.CreateObject("ours"));
  {
    World other;
    AddRenderer(other.CreateObject("theirs"));
    other.CreateObject("their eye").AddComponent<SceneCamera>().fieldOfView = 10;
    const RenderFrame& frame = system.frame();
    // Renders directly instead of stepping the world, while the other world is still alive. The
    // reference taken above shows the result, because the system fills the same frame object.
    system.Render();
    EXPECT_EQ(frame.items.size(), 1u);
    EXPECT_NE(frame.camera.verticalFov, 10);
  }
  // The other world is gone by now, and its destruction must not have disturbed this world's
  // renderer.
  EXPECT_EQ(Frame().items.size(), 1u);
}

}  // namespace
}  // namespace qv
