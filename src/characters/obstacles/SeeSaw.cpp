/*
 * Turns the list of characters standing on the plank into a goal rotation for its mover. Enter and
 * leave calls edit the list; each movement update reads its size and takes the unloaded or the
 * loaded path, which share the idle timer. Roll is handled as 0 to 360 degrees, so a tilt to the
 * negative side appears just under 360 and every limit is tested at both ends.
 */
#include "characters/obstacles/SeeSaw.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace quorvix {

QV_COMPONENT(SeeSaw, fields.Add("startRotate", &SeeSaw::startRotate)
                         .Add("maxRotationAnlge", &SeeSaw::maxRotationAnlge));

namespace {

constexpr float kLevellingShare = 0.5f;  // of the rotation velocity, when levelling or pushed back

float Roll(qv::Quat rotation) { return qv::EulerAngles(rotation).z; }

// About the plank's own forward axis.
qv::Quat Turned(qv::Quat rotation, float degrees) { return rotation * qv::AngleAxis(degrees, qv::axis::forward); }

// A roll of 350 is a tilt of 10 degrees, the same as a roll of 10.
float AbsoluteTilt(float roll) { return roll > 180 ? 360 - roll : roll; }

}  // namespace

void SeeSaw::Start() {
  if (!Mover) Mover = GetComponent<qv::PhysicsMover>();
  if (Mover) Mover->SetController(this);
  if (const auto* box = GetComponent<qv::BoxCollider>()) Bounds = box->bounds();
  maxRotationVelocity = kRotationVelocity;
  minRotaionVelocity = -kRotationVelocity;
}

// Nothing filters duplicates: a character entered twice weighs twice until it has left twice.
void SeeSaw::OnCharacterEnter(qv::Transform& Position) { DinosTransform.emplace_back(&Position); }

void SeeSaw::OnCharacterLeave(qv::Transform& Position) {
  auto found = std::find_if(DinosTransform.begin(), DinosTransform.end(),
                            [&Position](const qv::Ref<qv::Transform>& listed) { return listed == &Position; });
  if (found != DinosTransform.end()) DinosTransform.erase(found);
}

void SeeSaw::UpdateMovement(qv::Vec3&, qv::Quat& goalRotation, float deltaTime) {
  const qv::Quat r = goalRotation;
  const float e = Roll(r);
  amount = static_cast<int>(DinosTransform.size());
  eulerZ = e;
  rotationZ = r.z;
  goalRotation = amount == 0 ? Unloaded(r, e, deltaTime) : Loaded(r, e, deltaTime);
}

qv::Quat SeeSaw::Unloaded(qv::Quat r, float e, float deltaTime) {
  noContactTime += deltaTime;
  if (noContactTime <= kSettleSeconds) return r;
  const float A = maxRotationAnlge;
  // With the default limit of 15, rolls between 325 and 359.9 turn up toward 360 at 3.1 degrees
  // per second; the others outside the tolerance turn down toward 0.
  const float step = kLevellingShare * maxRotationVelocity * deltaTime;
  // Level within the same tolerance on both sides, so the plank comes to rest instead of rocking.
  if (360 - (A + 20) < e && e < 360 - kLevelTolerance) return Turned(r, step);
  if (e <= kLevelTolerance || e >= 360 - kLevelTolerance) return r;
  return Turned(r, -step);
}

qv::Quat SeeSaw::Loaded(qv::Quat r, float e, float deltaTime) {
  noContactTime = 0;
  const float A = maxRotationAnlge;
  // One character at the +x edge gives load 1 and -6.2 degrees per second; two there give load 2,
  // but the clamp keeps the same speed.
  const float omega = std::clamp(-Load() * maxRotationVelocity, minRotaionVelocity, maxRotationVelocity);
  const qv::Quat n = Turned(r, omega * deltaTime);
  const float en = Roll(n);
  if (amount >= 2 && amount <= 7) {
    const float step = kLevellingShare * maxRotationVelocity * deltaTime;
    // With a limit of 15, a group of two to seven is pushed back from rolls of 325 to 349 and 11
    // to 35.
    if (340 - A < e && e < 364 - A) return Turned(r, step);
    if (A - 4 < e && e < A + 20) return Turned(r, -step);
    // Pushed back into the band between the limits, a group can still bring the plank toward level.
    const bool towardLevel = AbsoluteTilt(en) < AbsoluteTilt(e);
    return en < A - 5 || en > 365 - A || towardLevel ? n : r;
  }
  // A step past 15.1 degrees either way is dropped whole, so the plank waits at its last accepted
  // roll.
  return en < A + kLevelTolerance || en > 360 - (A + kLevelTolerance) ? n : r;
}

// Sums offsets along world x as shares of the half width, so characters halfway out on opposite
// sides add +0.5 and -0.5 and cancel out.
float SeeSaw::Load() const {
  const float centreX = Bounds.center.x;
  const float halfWidth = Bounds.Max().x - centreX;
  float load = 0;
  for (const qv::Ref<qv::Transform>& character : DinosTransform) {
    if (character) load += (character->position().x - centreX) / halfWidth;
  }
  return load;
}

}  // namespace quorvix
