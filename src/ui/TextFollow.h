#pragma once
// The name tag over a character: a world text that follows it at an offset and turns towards the
// camera. Made at scene start, only when whoever places the character has handed it a name to show.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"

namespace qv {
class GameObject;
class Transform;
class WorldLabel;
}  // namespace qv

namespace quorvix {

class TextFollow : public qv::Component {
 public:
  qv::Ref<qv::GameObject> textTemplate;  // carries a WorldLabel; unset: a plain label
  qv::Ref<qv::WorldLabel> text;
  qv::Ref<qv::Transform> followed;  // unset: this object
  qv::Vec3 offset{-0.2f, 1, 0};
  qv::Ref<qv::Transform> cameraTransform;  // unset: the main camera's
  // Set by whoever places the character, from the roster, which knows who is called what.
  bool showName = false;
  std::string name;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  qv::Transform& Followed() { return followed ? *followed : transform(); }
  void ShowTag(bool shown);
};

}  // namespace quorvix
