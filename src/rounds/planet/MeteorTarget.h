#pragma once
// The red ring on the planet's surface where a meteor will land. It keeps to the shrinking
// surface (its distance from the centre and its depth follow two curves of the shrink), and once
// its meteor lands it turns into a scorch mark that fades out in 2 s before going back to the pool.
#include <memory>

#include "platform/anim/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace quorvix {

class MeteorTarget : public qv::Component {
 public:
  static constexpr float kLargestScale = 38;  // the planet's scale when the shrink begins
  static constexpr float kSmallestScale = 15;
  static constexpr float kFadeSeconds = 2;

  qv::Ref<qv::Transform> targetMesh;  // holds the ring's renderer
  // Of the shrink progress: 1 at the largest planet, 0 at the smallest.
  qv::AnimationCurve radiusCurve;      // distance from the centre, units
  qv::AnimationCurve childScaleCurve;  // the mesh's depth (z scale)
  std::shared_ptr<const qv::Texture> texTarget;
  qv::Color colorTarget{1, 0.2f, 0.3f, 1};
  std::shared_ptr<const qv::Texture> texDamaged;
  qv::Color colorDamaged{0.3f, 0.2f, 0.2f, 1};
  qv::Ref<qv::Transform> orbit;
  qv::Vec3 childScale{1};

  void Initial(qv::Transform* planet);
  void DamagedTarget();
  bool IsDamaged() const { return damaged; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  qv::Routine FadeAndRecycle();
  std::shared_ptr<qv::Material> material;  // the ring's own: each ring fades alone
  bool damaged = false;
};

}  // namespace quorvix
