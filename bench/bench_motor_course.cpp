// Fifty character motors on the benchmark course (bench/data/motor_course.json, or the JSON file
// given as the first argument): median and best cost of one physics step, plus sanity figures showing that the
// characters really cross the course. Penetration into static geometry is measured outside the
// timed part.
//
// In the same run the same fifty characters cross the same course with Bullet's own kinematic
// character controller, as the yardstick: the ratio of the two medians is the motor's figure. The
// stock controller is used here only; the game never links it.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <nlohmann/json.hpp>
#include <numbers>
#include <vector>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>
#include <btBulletDynamicsCommon.h>

#include "MotorCourse.h"

namespace {

using namespace qv;
using namespace qv::course;

// The values come by copy, so the caller's step order survives the sort. An even count averages
// the two middle values: 1, 2, 3 and 10 give 2.5. At least one value is needed, because an empty
// list has no middle to read.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

btVector3 ToBullet(Vec3 v) { return btVector3(v.x, v.y, v.z); }
btQuaternion ToBullet(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }

// The yardstick: the course and its characters in a plain Bullet world, each character a ghost
// capsule driven by btKinematicCharacterController with the same speed, jump period, gravity and
// respawn rule; the movers are kinematic boxes posed by the same controllers before every step.
struct BulletCourse {
  // Bullet keeps the addresses of the ghost and the controller, so both sit behind pointers: a
  // growing vector moves the Runner but not them. The ghost is declared first and so outlives the
  // controller that drives it. The start is the point at the feet, not the capsule's centre.
  struct Runner {
    std::unique_ptr<btPairCachingGhostObject> ghost;
    std::unique_ptr<btKinematicCharacterController> controller;
    Vec3 start;
    Vec3 move;
    float jumpEvery;
    float nextJump = 0;
  };
  struct Mover {
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<MoverController> controller;
    // The pose is carried from step to step: the controller updates it in place and Step copies it
    // to the body.
    Vec3 position;
    Quat rotation;
  };

  // The order of these members matters. The world borrows the configuration, dispatcher,
  // broadphase and solver, so they come before it and are destroyed after it. Shapes, bodies and
  // runners come later and are gone before the world is, which is why the destructor takes them
  // out of it first.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btGhostPairCallback ghostPairs;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btBoxShape>> boxes;
  std::vector<std::unique_ptr<btRigidBody>> statics;
  std::vector<Mover> movers;
  std::unique_ptr<btCapsuleShape> capsule;
  std::vector<Runner> runners;
  float clock = 0;
  float respawnBelowY = 0;
  int respawns = 0;

  // Adds one box to the world and returns a borrowed pointer. Bullet bodies do not own their
  // shapes, so the shape stays in boxes. The new body is the last entry of statics, which the loop
  // over the movers relies on.
  btRigidBody* AddBox(const Json& item) {
    boxes.push_back(std::make_unique<btBoxShape>(ToBullet(ReadVec3(item["half"]))));
    const Quat rotation = item.contains("euler") ? Euler(ReadVec3(item["euler"])) : kIdentity;
    // Mass 0 makes the body static. With no motion state, its pose comes from the start transform
    // in the construction info.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, boxes.back().get());
    info.m_startWorldTransform = btTransform(ToBullet(rotation), ToBullet(ReadVec3(item["center"])));
    auto body = std::make_unique<btRigidBody>(info);
    btRigidBody* raw = body.get();
    world.addRigidBody(raw);
    statics.push_back(std::move(body));
    return raw;
  }

  BulletCourse(const Json& course, float radius, float height, float maxStepHeight, float maxSlopeDegrees) {
    // The pair cache reports overlaps to ghost objects through this callback, so it is set before
    // a ghost enters the world. Without it the controllers would find no neighbours to collide
    // with.
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
    const Vec3 gravity = ReadVec3(course["gravity"]);
    world.setGravity(ToBullet(gravity));
    for (const Json& item : course["statics"]) AddBox(item);
    for (const Json& item : course["movers"]) {
      Mover mover;
      mover.position = ReadVec3(item["center"]);
      mover.rotation = item.contains("euler") ? Euler(ReadVec3(item["euler"])) : kIdentity;
      btRigidBody* body = AddBox(item);
      // A kinematic body is posed by the caller and is not moved by forces or contacts.
      // Deactivation is turned off so that the body does not fall asleep between poses.
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body->setActivationState(DISABLE_DEACTIVATION);
      // Ownership moves from statics to the mover, and the emptied entry is dropped, so the
      // destructor removes the body from the world once.
      mover.body = std::move(statics.back());
      statics.pop_back();
      if (item["type"] == "rotator") {
        mover.controller = std::make_unique<Rotator>(ReadVec3(item["axis"]), item["degPerSec"].get<float>());
      } else {
        mover.controller =
            std::make_unique<Shuttle>(ReadVec3(item["center"]), ReadVec3(item["to"]), item["period"].get<float>());
      }
      movers.push_back(std::move(mover));
    }
    // Bullet measures a capsule's height between the centres of its end spheres, so both radii
    // come off: radius 0.5 and height 2 give 1. The runners share this one shape.
    capsule = std::make_unique<btCapsuleShape>(radius, height - 2.f * radius);
    respawnBelowY = course["respawnBelowY"].get<float>();
    for (const Json& item : course["characters"]) {
      Runner runner;
      runner.start = ReadVec3(item["start"]);
      runner.move = ReadVec3(item["move"]);
      runner.jumpEvery = item["jumpEvery"].get<float>();
      runner.ghost = std::make_unique<btPairCachingGhostObject>();
      runner.ghost->setCollisionShape(capsule.get());
      runner.ghost->setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
      // A capsule's transform is its centre, so the start is raised by half the height: feet at y
      // 0 and height 2 put the centre at y 1.
      runner.ghost->setWorldTransform(
          btTransform(btQuaternion::getIdentity(), ToBullet(runner.start + Vec3(0, height * 0.5f, 0))));
      // Characters block each other, as the motor's capsules do.
      world.addCollisionObject(runner.ghost.get(), btBroadphaseProxy::CharacterFilter,
                               btBroadphaseProxy::StaticFilter | btBroadphaseProxy::DefaultFilter |
                                   btBroadphaseProxy::CharacterFilter);
      runner.controller = std::make_unique<btKinematicCharacterController>(runner.ghost.get(), capsule.get(),
                                                                            maxStepHeight, btVector3(0, 1, 0));
      runner.controller->setGravity(ToBullet(gravity));
      runner.controller->setJumpSpeed(course["jumpSpeed"].get<float>());
      // Bullet takes the slope limit in radians: 45 degrees become about 0.785.
      runner.controller->setMaxSlope(maxSlopeDegrees * std::numbers::pi_v<float> / 180.f);
      // As an action, the controller is run by the world inside stepSimulation; Step only hands it
      // its inputs.
      world.addAction(runner.controller.get());
      runners.push_back(std::move(runner));
    }
  }

  ~BulletCourse() {
    for (Runner& runner : runners) {
      world.removeAction(runner.controller.get());
      world.removeCollisionObject(runner.ghost.get());
    }
    for (Mover& mover : movers) world.removeRigidBody(mover.body.get());
    for (auto& body : statics) world.removeRigidBody(body.get());
  }

  // Advances the course by one step. Movers take their new pose first, then the runners get their
  // respawn, walk and jump orders, and the world step at the end acts on all of it.
  void Step(float deltaTime, float maxSpeed, float height) {
    clock += deltaTime;
    for (Mover& mover : movers) {
      mover.controller->UpdateMovement(mover.position, mover.rotation, deltaTime);
      mover.body->setWorldTransform(btTransform(ToBullet(mover.rotation), ToBullet(mover.position)));
    }
    for (Runner& runner : runners) {
      // The centre less half the height is the foot height, the same point that start describes.
      if (runner.ghost->getWorldTransform().getOrigin().y() - height * 0.5f < respawnBelowY) {
        runner.controller->warp(ToBullet(runner.start + Vec3(0, height * 0.5f, 0)));
        // Warp only moves the ghost; reset clears the fall speed and the old overlaps. It also
        // clears the walk direction, so that is set afterwards.
        runner.controller->reset(&world);
        ++respawns;
      }
      // Bullet takes the walk direction as the distance for one step, not as a velocity: 6 m/s
      // over 0.02 s is 0.12 m.
      runner.controller->setWalkDirection(ToBullet(runner.move * maxSpeed * deltaTime));
      if (clock >= runner.nextJump) {
        // The schedule moves on even when the runner is in the air, so a jump that falls due there
        // is dropped, not postponed. With a period of 2 s the tries fall due at 0, 2, 4 and so on.
        runner.nextJump += runner.jumpEvery;
        if (runner.controller->onGround()) runner.controller->jump();
      }
    }
    // With 0 as the substep limit Bullet makes exactly one step of deltaTime. Otherwise it would
    // cut time into fixed substeps, and a call could run none or several of them.
    world.stepSimulation(deltaTime, 0);
  }
};

}  // namespace

// Exits with 2 for bad arguments, a file that cannot be opened or invalid JSON. The measured
// figures do not affect the exit code.
int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: %s [motor_course.json]\n", argv[0]);
    return 2;
  }
  const std::string coursePath = argc == 2 ? argv[1] : QV_SOURCE_DIR "/bench/data/motor_course.json";
  std::ifstream file(coursePath);
  if (!file) {
    std::fprintf(stderr, "cannot open %s\n", coursePath.c_str());
    return 2;
  }
  // The last argument turns parse exceptions off; a failed parse gives a discarded value instead.
  Json course = Json::parse(file, nullptr, false);
  if (course.is_discarded()) {
    std::fprintf(stderr, "%s is not valid JSON\n", coursePath.c_str());
    return 2;
  }

  course::MotorCourse run(course);
  std::vector<double> stepMs;
  stepMs.reserve(run.steps);
  long groundedSteps = 0;
  float maxPenetration = 0;
  for (int step = 0; step < run.steps; ++step) {
    auto begin = std::chrono::steady_clock::now();
    run.Step();
    auto end = std::chrono::steady_clock::now();
    stepMs.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
    // Summed over the steps, so the unit is character-steps: fifty characters grounded for ten
    // steps count 500.
    groundedSteps += run.Grounded();
    maxPenetration = std::max(maxPenetration, run.DeepestStaticPenetration());
  }

  const double median = Median(stepMs);
  const double minimum = *std::min_element(stepMs.begin(), stepMs.end());
  // Milliseconds become microseconds before the division: 0.5 ms for fifty characters is 10 us
  // each.
  const double perCharacterUs = median * 1000.0 / static_cast<double>(run.motors.size());
  const int beyond = run.Beyond(100.f), respawns = run.Respawns();

  std::printf("course: %s, %zu characters, %d steps of %.3f s, %zu statics, %zu movers\n",
              course.value("name", "?").c_str(), run.motors.size(), run.steps, run.deltaTime, run.statics.size(),
              run.movers.size());
  std::printf("physics step: median %.4f ms, min %.4f ms, %.2f us per character\n", median, minimum, perCharacterUs);
  std::printf(
      "sanity: %d beyond z = 100, %d respawns, %ld grounded character-steps, deepest static penetration %.4f m\n",
      beyond, respawns, groundedSteps, maxPenetration);
  std::printf(
      "motor_course step_ms_median=%.4f step_ms_min=%.4f per_character_us=%.3f beyond_z100=%d respawns=%d "
      "grounded_steps=%ld max_static_penetration_m=%.4f\n",
      median, minimum, perCharacterUs, beyond, respawns, groundedSteps, maxPenetration);

  const MotorSettings& settings = run.settings;
  // Built after the motor's loop has finished, so the two worlds are not stepped in turn. Sizes,
  // step length and step count come from the same run, which keeps the medians comparable.
  BulletCourse stock(course, settings.capsuleRadius, settings.capsuleHeight, settings.maxStepHeight,
                     settings.maxStableSlopeAngle);
  std::vector<double> stockMs;
  stockMs.reserve(run.steps);
  for (int step = 0; step < run.steps; ++step) {
    auto begin = std::chrono::steady_clock::now();
    stock.Step(run.deltaTime, run.tuning.maxSpeed, settings.capsuleHeight);
    auto end = std::chrono::steady_clock::now();
    stockMs.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
  }
  const double stockMedian = Median(stockMs);
  int stockBeyond = 0;
  for (const auto& runner : stock.runners) stockBeyond += runner.ghost->getWorldTransform().getOrigin().z() > 100.f;
  std::printf("Bullet's btKinematicCharacterController, same course and characters: median %.4f ms, "
              "%d beyond z = 100, %d respawns\n",
              stockMedian, stockBeyond, stock.respawns);
  // Below 1 the motor is the faster one: 0.5 ms against 1 ms prints 0.500.
  std::printf("motor / stock controller: %.3f of its time per step\n", median / stockMedian);
  std::printf("motor_course stock_step_ms_median=%.4f ratio=%.3f\n", stockMedian, median / stockMedian);
  return 0;
}
