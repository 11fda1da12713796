#pragma once
// The scene's registry of see-saw planks, so that a character can find the plank under it from the
// ground collider it stands on.
#include <vector>

#include "characters/obstacles/SeeSaw.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"

namespace quorvix {

class SeeSawManager : public qv::Component {
 public:
  static constexpr float kSamePositionSqr = 9.99999944e-11f;

  // The scene's registry; a new object "SeeSawManager" carries one when the scene has none.
  static SeeSawManager* Instance();

  // The first plank whose object stands at `position`; null when none does.
  SeeSaw* getSeesaw(qv::Vec3 position) const;

  std::vector<qv::Ref<SeeSaw>> seesaws;

 protected:
  void Start() override;

 private:
  void CollectPlanks();

  static inline qv::Ref<SeeSawManager> instance_;
};

}  // namespace quorvix
