/*
 * Builds the character meshes from simple shapes and hangs them under a new holder object. Each
 * body function fills one MeshBuilder per material slot and then joins them with BeginSubMesh
 * between, so the order of joining has to match the slot constants in the header. The same
 * function makes the fine and the coarse mesh of a body, which keeps their sub-meshes alike. The
 * public getters hold both in statics, and BuildModelHolder gives both to one renderer that
 * changes over by distance.
 */
#include "profile/CharacterModelBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/Shapes.h"
#include "platform/render/scene/MeshRenderer.h"

namespace quorvix {
namespace {

using qv::Mat4;
using qv::MeshBuilder;
using qv::Vec3;
namespace shapes = qv::shapes;

constexpr float kDegToRad = 0.017453292519943295f;

// Places a shape: scaled, then turned so its long axis (y) points along `direction`, then moved.
Mat4 Place(Vec3 position, Vec3 direction = {0, 1, 0}, Vec3 scale = {1, 1, 1}) {
  // The product works from right to left. Scaling comes first, along the shape's own axes, so a
  // small z scale flattens a cone into a fin whichever way it then points. The direction may have
  // any length except zero.
  const qv::Quat turn = qv::FromToRotation({0, 1, 0}, qv::Normalized(direction));
  return glm::translate(Mat4(1.f), position) * glm::mat4_cast(turn) * glm::scale(Mat4(1.f), scale);
}

// The shape is built in a builder of its own, so the placement moves this part alone and not what
// the slot already holds.
void Add(MeshBuilder& slot, const Mat4& placement, const std::function<void(MeshBuilder&)>& shape) {
  MeshBuilder part;
  shape(part);
  slot.Append(part, placement);
}

// How finely the round shapes are cut. Far characters are a few dozen pixels tall: a quarter of
// the triangles looks the same there.
struct Resolution {
  int roundSegments;
  int capsuleRings;
  int sphereRings;
  int coneSegments;
  int faceColumns;
  int faceRows;
};
constexpr Resolution kFine{20, 6, 12, 16, 12, 10};
// Each count is half the fine one, such as 20 round segments down to 10.
constexpr Resolution kCoarse{10, 3, 6, 8, 6, 5};

// Limbs, spikes and feet are a fraction of the body's size on screen.
constexpr Resolution Small(const Resolution& r) {
  // The floors keep small parts solid when the coarse counts are halved again: 10 round segments
  // would give 5 and become 6, and 3 capsule rings would give 1 and become 2. The face counts pass
  // through unchanged.
  return {std::max(6, r.roundSegments / 2), std::max(2, r.capsuleRings / 2), std::max(4, r.sphereRings / 2),
          std::max(6, r.coneSegments / 2), r.faceColumns, r.faceRows};
}

// A patch facing +z, u = 0 at +x (the viewer's left when facing the character), v = 0 at the top,
// so a face picture reads upright. `surface` maps (yaw, t) to a point and its normal; yaw runs
// from +halfYaw to -halfYaw radians and t from 0 (top) to 1 (bottom).
void FacePatch(MeshBuilder& out, int columns, int rows, float halfYaw,
               const std::function<std::pair<Vec3, Vec3>(float, float)>& surface) {
  // Indices count from what the builder already holds, so a patch can follow other geometry.
  const uint32_t first = out.VertexCount();
  for (int j = 0; j <= rows; ++j) {
    for (int i = 0; i <= columns; ++i) {
      const float u = static_cast<float>(i) / columns;
      const float t = static_cast<float>(j) / rows;
      const auto [position, normal] = surface(halfYaw * (1 - 2 * u), t);
      out.AddVertex(position, normal, {u, t});
    }
  }
  // A row has one vertex more than it has columns. The fine face has 12 columns and 10 rows: 13 by
  // 11 vertices and 240 triangles.
  const auto stride = static_cast<uint32_t>(columns + 1);
  for (uint32_t j = 0; j < static_cast<uint32_t>(rows); ++j) {
    for (uint32_t i = 0; i < static_cast<uint32_t>(columns); ++i) {
      const uint32_t a = first + j * stride + i;
      // Both triangles list their corners so that the cross product of their edges points out of
      // the face, on the same side as the normals. Swapping two corners would turn that triangle
      // inside out.
      out.AddTriangle(a, a + 1, a + stride);
      out.AddTriangle(a + 1, a + stride + 1, a + stride);
    }
  }
}

// A face wrapped round the front of an upright capsule of that radius.
void CylinderFace(MeshBuilder& out, const Resolution& r, float radius, float top, float bottom,
                  float halfYawDegrees) {
  // Yaw 0 points along +z, so the patch is centred on the front. It stays a straight cylinder over
  // its whole height and does not follow the capsule's rounded ends, so top and bottom should stay
  // near the straight part.
  FacePatch(out, r.faceColumns, r.faceRows, halfYawDegrees * kDegToRad, [=](float yaw, float t) {
    const Vec3 normal{std::sin(yaw), 0, std::cos(yaw)};
    return std::pair{normal * radius + Vec3{0, top + (bottom - top) * t, 0}, normal};
  });
}

// A face on a sphere, between two latitudes (degrees above the equator).
void SphereFace(MeshBuilder& out, const Resolution& r, Vec3 centre, float radius, float topLatitude,
                float bottomLatitude, float halfYawDegrees) {
  FacePatch(out, r.faceColumns, r.faceRows, halfYawDegrees * kDegToRad, [=](float yaw, float t) {
    // Latitude runs evenly from top to bottom: with 42 and -30, the middle row lies at 6 degrees.
    const float latitude = (topLatitude + (bottomLatitude - topLatitude) * t) * kDegToRad;
    const Vec3 normal{std::sin(yaw) * std::cos(latitude), std::sin(latitude), std::cos(yaw) * std::cos(latitude)};
    return std::pair{centre + normal * radius, normal};
  });
}


auto Capsule(const Resolution& r, float radius, float height) {
  return [=](MeshBuilder& b) { shapes::Capsule(b, radius, height, r.roundSegments, r.capsuleRings); };
}
auto Sphere(const Resolution& r, float radius) {
  return [=](MeshBuilder& b) { shapes::Sphere(b, radius, r.roundSegments, r.sphereRings); };
}
auto Cone(const Resolution& r, float radius, float height) {
  return [=](MeshBuilder& b) { shapes::Cone(b, radius, height, r.coneSegments); };
}
auto Cylinder(const Resolution& r, float radius, float height) {
  return [=](MeshBuilder& b) { shapes::Cylinder(b, radius, height, r.coneSegments); };
}

// Legs and arms shared by the dino and the dragon.
void Limbs(MeshBuilder& body, const Resolution& r, float shoulderHeight) {
  // Each side mirrors the other through the sign of x. A leg's centre at 0.2 less half its 0.42
  // height ends at -0.01, so the feet meet the floor without a gap.
  for (const float side : {-1.f, 1.f}) {
    Add(body, Place({side * 0.22f, 0.2f, 0.02f}), Capsule(Small(r), 0.17f, 0.42f));
    Add(body, Place({side * 0.5f, shoulderHeight, 0.12f}, {side * 0.6f, -1, 0.5f}), Capsule(Small(r), 0.1f, 0.42f));
  }
}

std::shared_ptr<const qv::Mesh> MakeDinoBody(const Resolution& r) {
  MeshBuilder body;
  Add(body, Place({0, 0.9f, 0}), Capsule(r, 0.5f, 1.5f));
  Limbs(body, r, 0.8f);
  MeshBuilder tail;
  Add(tail, Place({0, 0.45f, -0.75f}, {0, -0.35f, -1}), Cone(r, 0.3f, 1.f));
  MeshBuilder face;
  // The radius is 0.515 against the body's 0.5, which lifts the face just clear of the skin so the
  // two surfaces do not fight for the same depth.
  CylinderFace(face, r, 0.515f, 1.22f, 0.7f, 52);
  MeshBuilder spikes;
  // A ridge down the back of the head and along the spine: the dino's mark from behind and side on.
  const float heights[] = {1.62f, 1.45f, 1.22f, 0.98f, 0.74f};
  for (const float y : heights) {
    // 1.15 is the centre of the body's top cap: 0.9 plus half of 1.5, less the radius 0.5. Above
    // it the back curves inwards, so at y = 1.45 the depth is sqrt(0.25 - 0.09) = 0.4; below it
    // the depth is the full 0.5. Moving or resizing the body means changing these numbers too.
    const float above = y - 1.15f;
    const float depth = above > 0 ? std::sqrt(std::max(0.f, 0.25f - above * above)) : 0.5f;
    // The 0.04 sets each spike a little into the back. Spikes higher on the head lean further
    // upwards, following the curve.
    Add(spikes, Place({0, y, -depth + 0.04f}, {0, 0.55f + std::max(0.f, above) * 2, -1}, {0.6f, 1, 1}),
        Cone(Small(r), 0.14f, 0.34f));
  }
  // The body is sub-mesh 0, and each BeginSubMesh opens the next: tail 1, face 2, spikes 3. The
  // face has to stay at kFaceSlotDino.
  MeshBuilder model = body;
  for (const MeshBuilder* slot : {&tail, &face, &spikes}) {
    model.BeginSubMesh();
    model.Append(*slot);
  }
  return model.Build("DinoBody");
}

std::shared_ptr<const qv::Mesh> MakeDragonBody(const Resolution& r) {
  MeshBuilder body;
  Add(body, Place({0, 0.85f, 0}), Capsule(r, 0.5f, 1.4f));
  Add(body, Place({0, 0.62f, 0.3f}, {0, 1, 0}, {1, 1, 0.6f}), Sphere(r, 0.32f));  // round belly
  Limbs(body, r, 0.75f);
  MeshBuilder wings;
  // Two swept fins per side: broad flat cones pointing out and up from the shoulder blades.
  for (const float side : {-1.f, 1.f}) {
    // The 0.18 scale thins the 0.32 radius to about 0.06 before the turn, which makes a fin of the
    // cone.
    Add(wings, Place({side * 0.55f, 1.1f, -0.38f}, {side, 0.75f, -0.35f}, {1, 1, 0.18f}), Cone(r, 0.32f, 0.95f));
    Add(wings, Place({side * 0.5f, 0.85f, -0.42f}, {side, 0.25f, -0.45f}, {1, 1, 0.18f}), Cone(r, 0.24f, 0.7f));
  }
  MeshBuilder face;
  CylinderFace(face, r, 0.515f, 1.12f, 0.62f, 52);
  MeshBuilder tail;
  Add(tail, Place({0, 0.42f, -0.8f}, {0, -0.25f, -1}), Cone(r, 0.26f, 1.1f));
  // A flattened cone at the tip of the tail. The first cone ends half its 1.1 length along its
  // direction, near y = 0.29 and z = -1.33, so this one has to move with it.
  Add(tail, Place({0, 0.28f, -1.36f}, {0, 0.2f, -1}, {1, 1, 0.35f}), Cone(r, 0.2f, 0.32f));
  MeshBuilder frills;
  for (const float side : {-1.f, 1.f}) {
    Add(frills, Place({side * 0.42f, 1.34f, -0.05f}, {side, 0.9f, -0.3f}, {1, 1, 0.4f}), Cone(Small(r), 0.12f, 0.34f));
  }
  MeshBuilder model = body;
  // Slot order, not the order of building: wings 1, face 2, tail 3, frills 4.
  for (const MeshBuilder* slot : {&wings, &face, &tail, &frills}) {
    model.BeginSubMesh();
    model.Append(*slot);
  }
  return model.Build("DragonBody");
}

std::shared_ptr<const qv::Mesh> MakeBirdBody(const Resolution& r) {
  const Vec3 centre{0, 0.85f, 0};
  constexpr float kRadius = 0.55f;
  MeshBuilder body;
  Add(body, Place(centre, {0, 1, 0}, {1, 1.05f, 1}), Sphere(r, kRadius));
  Add(body, Place({0, 0.8f, 0.6f}, {0, -0.15f, 1}), Cone(r, 0.15f, 0.36f));  // beak
  // A fan-shaped crest on top and tail feathers behind: the bird's outline from every side.
  const Vec3 crest[] = {{0, 1, 0.35f}, {0, 1, -0.1f}, {0, 0.75f, -0.6f}};
  for (const Vec3& direction : crest) {
    // The cones are centred near the body's surface, so their lower halves stay buried and no base
    // shows.
    Add(body, Place(centre + qv::Normalized(direction) * 0.5f + Vec3{0, 0.08f, 0}, direction, {0.35f, 1, 1}),
        Cone(r, 0.12f, 0.42f));
  }
  for (const float side : {-1.f, 1.f}) {
    Add(body, Place({side * 0.1f, 0.7f, -0.6f}, {side * 0.3f, 0.5f, -1}, {1, 1, 0.3f}), Cone(r, 0.13f, 0.45f));
    Add(body, Place({side * 0.53f, 0.8f, -0.05f}, {side * 0.3f, -1, 0}, {0.45f, 1, 0.9f}), Sphere(r, 0.28f));  // wing
    // Centred at half its height, the leg runs from y = 0 to 0.32, with its top inside the body.
    Add(body, Place({side * 0.18f, 0.16f, 0}), Cylinder(Small(r), 0.06f, 0.32f));
    Add(body, Place({side * 0.18f, 0.03f, 0.08f}, {0, 1, 0}, {1, 0.4f, 1.5f}), Sphere(Small(r), 0.1f));  // foot
  }
  MeshBuilder face;
  // The body is stretched by 1.05 in height but the face is not, so the 1.03 margin shrinks
  // towards the top. At 42 degrees the face is still outside, about 0.421 from the axis against
  // 0.415; past about 52 degrees it would sink into the body.
  SphereFace(face, r, centre, kRadius * 1.03f, 42, -30, 55);
  MeshBuilder model = body;
  model.BeginSubMesh();
  model.Append(face);
  return model.Build("BirdBody");
}

// A horn of spheres along a bending path, ending in a cone tip.
void CurlingHorn(MeshBuilder& out, Vec3 base, Vec3 direction, Vec3 bend, float radius, int steps) {
  Vec3 position = base;
  Vec3 heading = qv::Normalized(direction);
  for (int k = 0; k < steps; ++k) {
    // The spheres taper towards the tip: with five steps the last has 0.52 of the full radius. The
    // product with 0.6f comes first, so the division is not an integer one.
    const float r = radius * (1 - 0.6f * k / steps);
    Add(out, Place(position), Sphere(kFine, r));
    heading = qv::Normalized(heading + bend);
    // A step of 1.2 radii is shorter than two neighbouring radii together, so the spheres overlap
    // and the horn has no gaps. The bend is added again at each step, so the curve builds up along
    // the path.
    position += heading * r * 1.2f;
  }
  // The loop leaves the position one step past the last sphere. The cone reaches back 0.4 of the
  // radius from there, which hides its base inside that sphere for the five and six steps used
  // here.
  Add(out, Place(position + heading * radius * 0.3f, heading), Cone(kFine, radius * 0.45f, radius * 1.4f));
}

std::shared_ptr<qv::Material> NeutralMaterial() {
  // One material shared by every unskinned slot of every character. Dressing has to replace the
  // pointer in a slot; changing the material itself would recolour them all.
  static const auto material = std::make_shared<qv::Material>("Unskinned", qv::Color::Rgb255(235, 235, 240));
  return material;
}

qv::SkinnedMeshRenderer& AddRenderer(qv::GameObject& object, std::shared_ptr<const qv::Mesh> mesh, int slots) {
  auto& renderer = object.AddComponent<qv::SkinnedMeshRenderer>();
  renderer.sharedMesh = std::move(mesh);
  // One entry per sub-mesh, so the slot count has to match the mesh.
  renderer.sharedMaterials.assign(slots, NeutralMaterial());
  return renderer;
}

// Past this distance from the camera a body is drawn coarse.
constexpr float kCoarseBeyond = 8;

void AddBodyRenderer(qv::GameObject& object, std::shared_ptr<const qv::Mesh> fine,
                     std::shared_ptr<const qv::Mesh> coarse, int slots) {
  auto& renderer = AddRenderer(object, std::move(fine), slots);
  renderer.lowDetailMesh = std::move(coarse);
  renderer.lowDetailDistance = kCoarseBeyond;
}

}  // namespace

std::shared_ptr<const qv::Mesh> CharacterModelBuilder::DinoBodyMesh(Detail detail) {
  // The first call builds both meshes, whichever detail it asks for, and later calls return the
  // same ones.
  static const auto fine = MakeDinoBody(kFine);
  static const auto coarse = MakeDinoBody(kCoarse);
  return detail == Detail::Fine ? fine : coarse;
}

std::shared_ptr<const qv::Mesh> CharacterModelBuilder::DragonBodyMesh(Detail detail) {
  static const auto fine = MakeDragonBody(kFine);
  static const auto coarse = MakeDragonBody(kCoarse);
  return detail == Detail::Fine ? fine : coarse;
}

std::shared_ptr<const qv::Mesh> CharacterModelBuilder::BirdBodyMesh(Detail detail) {
  static const auto fine = MakeBirdBody(kFine);
  static const auto coarse = MakeBirdBody(kCoarse);
  return detail == Detail::Fine ? fine : coarse;
}

std::shared_ptr<const qv::Mesh> CharacterModelBuilder::BuildHornMesh(std::string_view shape, std::string name) {
  MeshBuilder horn;
  if (shape == "nub") {
    Add(horn, Place({0, 0.13f, 0}), Cone(kFine, 0.15f, 0.26f));
  } else if (shape == "twin") {
    for (const float side : {-1.f, 1.f}) {
      Add(horn, Place({side * 0.15f, 0.2f, 0}, {side * 0.4f, 1, 0}), Cone(kFine, 0.1f, 0.45f));
    }
  } else if (shape == "spike") {
    Add(horn, Place({0, 0.3f, 0}, {0, 1, 0.15f}), Cone(kFine, 0.14f, 0.62f));
  } else if (shape == "curved") {
    CurlingHorn(horn, {0, 0.05f, 0.05f}, {0, 1, 0.2f}, {0, 0, -0.35f}, 0.13f, 5);
  } else if (shape == "triple") {
    const float heights[] = {0.34f, 0.48f, 0.3f};
    for (int k = 0; k < 3; ++k) {
      // Each cone is centred at half its height, so all three stand on y = 0. They go from front
      // to back, z = 0.2, 0 and -0.2, and lean further back each time.
      Add(horn, Place({0, heights[k] / 2, 0.2f - 0.2f * k}, {0, 1, -0.2f * k}), Cone(kFine, 0.09f, heights[k]));
    }
  } else if (shape == "antler") {
    for (const float side : {-1.f, 1.f}) {
      Add(horn, Place({side * 0.14f, 0.2f, 0}, {side * 0.5f, 1, 0}), Cylinder(kFine, 0.05f, 0.42f));
      Add(horn, Place({side * 0.3f, 0.45f, 0}, {side * 0.4f, 1, 0}), Cone(kFine, 0.06f, 0.22f));
      Add(horn, Place({side * 0.18f, 0.36f, 0.05f}, {side * -0.2f, 1, 0.3f}), Cone(kFine, 0.05f, 0.2f));
    }
  } else if (shape == "crown") {
    for (int k = 0; k < 5; ++k) {
      const float angle = k * 72 * kDegToRad;
      // Five points 72 degrees apart on a circle of radius 0.17, the first at the front; the
      // second is at about x = 0.16, z = 0.05.
      Add(horn, Place({0.17f * std::sin(angle), 0.12f, 0.17f * std::cos(angle)}), Cone(kFine, 0.07f, 0.24f));
    }
    Add(horn, Place({0, 0.02f, 0}), [](MeshBuilder& b) { shapes::Ring(b, 0.12f, 0.22f, 0.05f, 24); });
  } else if (shape == "ram") {
    for (const float side : {-1.f, 1.f}) {
      // The outward direction is mirrored, while the bend, down and back, is the same for both
      // sides.
      CurlingHorn(horn, {side * 0.2f, 0.05f, 0}, {side, 0.8f, 0}, {0, -0.2f, -0.25f}, 0.1f, 6);
    }
  } else {
    return nullptr;
  }
  return horn.Build(std::move(name));
}

qv::GameObject& CharacterModelBuilder::BuildModelHolder(qv::Transform& parent) {
  qv::World& world = parent.gameObject().world();
  qv::GameObject& holder = world.CreateObject("ModelHolder", &parent);

  // The order in which the three models are created gives their child index, which
  // CharacterModelType relies on: dino, dragon, bird.
  qv::GameObject& dino = world.CreateObject("Dino", &holder.transform());
  AddBodyRenderer(world.CreateObject("DinoBody", &dino.transform()), DinoBodyMesh(Detail::Fine),
                  DinoBodyMesh(Detail::Coarse), kDinoSlotCount);

  qv::GameObject& dragon = world.CreateObject("Dragon", &holder.transform());
  qv::GameObject& horn = world.CreateObject("Horn", &dragon.transform());
  // Horn meshes start at y = 0, so this position is where the base sits. At 1.5 it lies slightly
  // below the top of the head, which hides the joint.
  horn.transform().SetLocalPosition(kDragonHornPosition);
  static const auto defaultHorn = BuildHornMesh("spike", "Horn_Unskinned");
  AddRenderer(horn, defaultHorn, 1);
  AddBodyRenderer(world.CreateObject("DragonBody", &dragon.transform()), DragonBodyMesh(Detail::Fine),
                  DragonBodyMesh(Detail::Coarse), kDragonBodySlotCount);

  qv::GameObject& bird = world.CreateObject("Bird", &holder.transform());
  AddBodyRenderer(world.CreateObject("BirdBody", &bird.transform()), BirdBodyMesh(Detail::Fine),
                  BirdBodyMesh(Detail::Coarse), kBirdSlotCount);

  dragon.SetActive(false);
  bird.SetActive(false);
  return holder;
}

}  // namespace quorvix
