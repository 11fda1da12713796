#pragma once
// A meteor falling straight at the planet's centre. Touching a character puts it out of the
// round; reaching the ground it explodes, scorches its target ring and goes back to the pool 2 s
// later. A meteor that has exploded harms no one.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace quorvix {

class MeteorTarget;
class PlanetManager;

class Meteor : public qv::Component {
 public:
  static constexpr float kRemainsSeconds = 2;

  qv::Ref<qv::GameObject> exploreObj;  // the explosion, shown when it lands
  qv::Ref<qv::GameObject> model;
  bool isExplored = false;
  qv::Ref<PlanetManager> planetManager;
  float speed = 5;  // units per second, set at spawn
  qv::Ref<MeteorTarget> meteorTarget;
  float hearingDistance = 30;  // units from the camera within which its explosion is heard

  void Initial(PlanetManager& manager, qv::Transform* orbit, float fallSpeed, MeteorTarget& target);

 protected:
  void Update() override;
  void OnTriggerEnter(qv::Collider& other) override;

 private:
  void Explode();
};

}  // namespace quorvix
