#pragma once
// One wall row of Block Party. Released, it rises from below along its forward direction (up, as
// placed in the scene), turns once it reaches the waves' turning height until it travels toward
// -z, slides across the field at the waves' speed and puts itself away past z -20. Each release
// starts again from where the scene placed it. It moves and turns in the physics step only, so it
// takes the same path whatever the frame rate.
#include "characters/destination/BlockRow.h"
#include "platform/math/Math.h"

namespace quorvix {

class ObstacleMover : public BlockRow {
 public:
  static constexpr float kHoldAbove = 1.5f;  // units above the turning height a row rises at most
  static constexpr float kRetireZ = -20;

  bool rotate = false;
  float t = 0;  // turning progress, 0 to 1
  float moveSpeed = 0;
  float rotateSpeed = 0;
  float Height = 0;
  qv::Vec3 originPos{0};
  qv::Vec3 originRot{0};  // Euler degrees

 protected:
  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void Update() override;
};

}  // namespace quorvix
