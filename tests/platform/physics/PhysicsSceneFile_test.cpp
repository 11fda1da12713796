/*
 * Checks that a JSON scene file fills the fields of the physics components, one field per test.
 * Each row of the table names an object, a getter and the numbers expected. The test body loads
 * the fixture scene into a fresh World, steps it once, finds the object and compares the getter's
 * numbers with the row's. Because every row loads the whole scene, one loading error fails them
 * all, whichever object it concerns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/JsonSceneSource.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/MotorDriver.h"
#include "platform/physics/PhysicsMover.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace qv {
namespace {

// One field of one component as the fixture scene sets it; numbers only, vectors as their parts.
struct FieldCase {
  std::string object;
  std::string field;
  // Called only after the scene is loaded; it may throw when the component is absent.
  std::function<std::vector<float>(GameObject&)> actual;
  std::vector<float> expected;
};

// The overloads flatten each field type to a list of floats, so that one comparison loop serves
// the whole table. Flags become 1 or 0.
std::vector<float> Parts(Vec3 v) { return {v.x, v.y, v.z}; }
std::vector<float> Parts(float v) { return {v}; }
std::vector<float> Parts(int v) { return {static_cast<float>(v)}; }
std::vector<float> Parts(bool v) { return {v ? 1.f : 0.f}; }

// Throws instead of returning null, so a component missing from the scene fails its own row with
// the object's name, and the getters in the table can dereference freely.
template <typename T>
T& Get(GameObject& object) {
  T* component = object.GetComponent<T>();
  if (!component) throw std::runtime_error(object.name() + " has no such component");
  return *component;
}

const MotorSettings& Settings(GameObject& object) { return Get<MotorDriver>(object).settings; }

// A new field needs only a new row. The row for PhysicsMover names no field: its getter throws if
// the component is missing, and otherwise reports that it is enabled.
const std::vector<FieldCase> kCases = {
    {"Floor", "BoxCollider.size", [](GameObject& o) { return Parts(Get<BoxCollider>(o).size); }, {20, 1, 30}},
    {"Floor", "BoxCollider.center", [](GameObject& o) { return Parts(Get<BoxCollider>(o).center); }, {0, 0.25f, 0}},
    {"Floor", "BoxCollider.isTrigger", [](GameObject& o) { return Parts(Get<BoxCollider>(o).isTrigger); }, {0}},
    {"Ball", "SphereCollider.radius", [](GameObject& o) { return Parts(Get<SphereCollider>(o).radius); }, {0.75f}},
    {"Ball", "Rigidbody.mass", [](GameObject& o) { return Parts(Get<Rigidbody>(o).mass); }, {3}},
    {"Ball", "Rigidbody.drag", [](GameObject& o) { return Parts(Get<Rigidbody>(o).drag); }, {0.2f}},
    {"Ball", "Rigidbody.angularDrag", [](GameObject& o) { return Parts(Get<Rigidbody>(o).angularDrag); }, {0.5f}},
    {"Ball", "Rigidbody.useGravity", [](GameObject& o) { return Parts(Get<Rigidbody>(o).useGravity); }, {0}},
    {"Ball", "Rigidbody.isKinematic", [](GameObject& o) { return Parts(Get<Rigidbody>(o).isKinematic); }, {1}},
    {"Goal",
     "CylinderCollider.isTrigger",
     [](GameObject& o) { return Parts(Get<CylinderCollider>(o).isTrigger); },
     {1}},
    {"Goal", "CylinderCollider.radius", [](GameObject& o) { return Parts(Get<CylinderCollider>(o).radius); }, {2}},
    {"Goal", "CylinderCollider.height", [](GameObject& o) { return Parts(Get<CylinderCollider>(o).height); }, {4}},
    {"Ramp", "MeshCollider.convex", [](GameObject& o) { return Parts(Get<MeshCollider>(o).convex); }, {1}},
    {"Ramp",
     "MeshCollider.vertices[1]",
     [](GameObject& o) { return Parts(Get<MeshCollider>(o).vertices.at(1)); },
     {2, 0, 0}},
    {"Ramp",
     "MeshCollider.triangles",
     [](GameObject& o) {
       // The four triangles close a tetrahedron over vertices 0 to 3. They are compared index by
       // index, so a changed order or winding fails too. The range constructor turns each index
       // into a float, which is exact for numbers this small.
       const auto& triangles = Get<MeshCollider>(o).triangles;
       return std::vector<float>(triangles.begin(), triangles.end());
     },
     {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3}},
    {"Platform", "PhysicsMover", [](GameObject& o) { return Parts(Get<PhysicsMover>(o).enabled()); }, {1}},
    {"Runner", "CapsuleCollider.radius", [](GameObject& o) { return Parts(Get<CapsuleCollider>(o).radius); }, {0.4f}},
    {"Runner", "CapsuleCollider.height", [](GameObject& o) { return Parts(Get<CapsuleCollider>(o).height); }, {1.6f}},
    {"Runner",
     "settings.maxStableSlopeAngle",
     [](GameObject& o) { return Parts(Settings(o).maxStableSlopeAngle); },
     {45}},
    {"Runner", "settings.maxStepHeight", [](GameObject& o) { return Parts(Settings(o).maxStepHeight); }, {0.3f}},
    {"Runner", "settings.ledgeHandling", [](GameObject& o) { return Parts(Settings(o).ledgeHandling); }, {0}},
    {"Runner",
     "settings.maxStableDistanceFromLedge",
     [](GameObject& o) { return Parts(Settings(o).maxStableDistanceFromLedge); },
     {0.2f}},
    {"Runner",
     "settings.maxVelocityForLedgeSnap",
     [](GameObject& o) { return Parts(Settings(o).maxVelocityForLedgeSnap); },
     {1.5f}},
    {"Runner", "settings.contactOffset", [](GameObject& o) { return Parts(Settings(o).contactOffset); }, {0.02f}},
    {"Runner",
     "settings.maxMovementIterations",
     [](GameObject& o) { return Parts(Settings(o).maxMovementIterations); },
     {4}},
    {"Runner",
     "settings.maxDecollisionIterations",
     [](GameObject& o) { return Parts(Settings(o).maxDecollisionIterations); },
     {3}},
    // Awake sizes the motor from the capsule the file gave, not from the settings' defaults.
    {"Runner", "settings.capsuleRadius", [](GameObject& o) { return Parts(Settings(o).capsuleRadius); }, {0.4f}},
};

class PhysicsSceneFileTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(PhysicsSceneFileTest, ReadsTheFieldTheFileSets) {
  World world;
  std::vector<std::string> errors;
  // Installed before loading, so that errors raised while the file is read are caught as well.
  world.scenes().SetErrorHandler([&](const std::string& message) { errors.push_back(message); });
  // The path is joined by the compiler, so QV_TEST_DIR must be defined as a string literal.
  world.scenes().SetSource(std::make_unique<JsonSceneSource>(QV_TEST_DIR "/fixtures/assets"));
  world.scenes().LoadScene("PhysicsParts");
  // Values are read only after a step. The capsuleRadius row depends on this order, since it
  // expects what Awake has written: 0.4, the same as the capsule's own radius.
  world.Step(0.02f);
  // The message is evaluated only when the assertion fails, so front() is never called on an empty
  // list.
  ASSERT_TRUE(errors.empty()) << errors.front();

  const FieldCase& row = GetParam();
  GameObject* object = world.Find(row.object);
  // Has to stop the test here, because the getter takes the object by reference.
  ASSERT_NE(object, nullptr);
  std::vector<float> actual = row.actual(*object);
  // Also guards the loop below, which uses the index of one list in the other.
  ASSERT_EQ(actual.size(), row.expected.size());
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], row.expected[i], 1e-5f) << "part " << i;
}

INSTANTIATE_TEST_SUITE_P(EveryComponent, PhysicsSceneFileTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FieldCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, and they must be unique. "Ramp" with
                           // "MeshCollider.vertices[1]" becomes "Ramp_MeshCollider_vertices_1_".
                           // Two rows that differ in punctuation alone would collide.
                           std::string name = info.param.object + "_" + info.param.field;
                           for (char& c : name) {
                             // The cast matters where char is signed: isalnum is undefined for
                             // negative values other than EOF.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace qv
