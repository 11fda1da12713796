/*
 * Keeps a separate name-tag object near a character. Start builds the tag and stores its label in
 * text; LateUpdate then moves and tilts it, and the other hooks pass the character's state on to
 * it. showName and name must be set before Start, which reads them once.
 */
#include "ui/TextFollow.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/scene/SceneCamera.h"
#include "platform/render/scene/WorldLabel.h"

namespace quorvix {

QV_COMPONENT(TextFollow, fields.Add("textTemplate", &TextFollow::textTemplate)
                             .Add("followed", &TextFollow::followed)
                             .Add("offset", &TextFollow::offset)
                             .Add("cameraTransform", &TextFollow::cameraTransform));

void TextFollow::Start() {
  if (!showName) return;
  if (!cameraTransform) {
    if (qv::SceneCamera* camera = qv::SceneCamera::Main(world())) cameraTransform = &camera->transform();
  }
  // A root of its own, so the tag does not spin with the character.
  qv::GameObject& tag = textTemplate ? world().Instantiate(*textTemplate) : world().CreateObject("NameTag");
  tag.SetActive(true);
  qv::WorldLabel* label = tag.GetComponent<qv::WorldLabel>();
  if (!label) label = &tag.AddComponent<qv::WorldLabel>();
  label->text = name;
  text = label;
  // Places the tag at once, so it does not wait at its creation point for the next late update.
  LateUpdate();
}

void TextFollow::OnEnable() { ShowTag(true); }

void TextFollow::OnDisable() { ShowTag(false); }

// The tag is a root object, so it would outlive the character if it were not destroyed here.
void TextFollow::OnDestroy() {
  if (text) world().Destroy(text->gameObject());
}

void TextFollow::ShowTag(bool shown) {
  if (text) text->gameObject().SetActive(shown);
}

void TextFollow::LateUpdate() {
  if (!text) return;
  qv::Transform& tag = text->transform();
  tag.SetPosition(Followed().position() + offset);
  if (cameraTransform) {
    const qv::Vec3 eye = cameraTransform->position();
    // Aiming at a point with the tag's own x makes it tilt without turning sideways.
    tag.LookAt(qv::Vec3{tag.position().x, eye.y, eye.z});
  }
}

}  // namespace quorvix
