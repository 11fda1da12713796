#pragma once
// The name tag over a character: a world text that follows it at an offset and turns towards the
// camera. Made at scene start, only while the roster service shows names.
#include <cstdint>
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
  // What the tag of the roster character shows: the player's flag sprite and name, or a bot's name.
  static std::string TagText(int32_t characterIndex);

  qv::Ref<qv::GameObject> textTemplate;  // carries a WorldLabel; unset: a plain label
  qv::Ref<qv::WorldLabel> text;
  qv::Ref<qv::Transform> followed;  // unset: this object
  qv::Vec3 offset{-0.2f, 1, 0};
  qv::Ref<qv::Transform> cameraTransform;  // unset: the main camera's
  bool showName = false;
  int32_t characterIndex = -1;  // roster index, set by whoever places the character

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
