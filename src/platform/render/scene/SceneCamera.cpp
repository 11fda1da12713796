/*
 * Keeps the enabled cameras in a shared list, picks a world's main one from it, and copies pose
 * and lens values into a plain Camera. The choice is made afresh on each call, so retagging or
 * disabling a camera counts from the next one.
 */
#include "platform/render/scene/SceneCamera.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/scene/EnabledComponents.h"

namespace qv {

QV_COMPONENT(SceneCamera, fields.Add("fieldOfView", &SceneCamera::fieldOfView)
                              .Add("nearClipPlane", &SceneCamera::nearClipPlane)
                              .Add("farClipPlane", &SceneCamera::farClipPlane));

SceneCamera* SceneCamera::Main() {
  const World* world = World::CurrentOrNull();
  return world ? Main(*world) : nullptr;
}

SceneCamera* SceneCamera::Main(const World& world) {
  SceneCamera* firstEnabled = nullptr;
  for (SceneCamera* camera : EnabledComponents<SceneCamera>::All()) {
    if (&camera->world() != &world) continue;
    if (camera->CompareTag(kMainCameraTag)) return camera;
    // Only remembered, since a tagged camera may still follow in the list.
    if (!firstEnabled) firstEnabled = camera;
  }
  return firstEnabled;
}

Camera SceneCamera::View() const {
  // The pose is uncorrected; RenderSystem::AddCamera applies the interpolation to its own copy.
  return {.position = transform().position(),
          .rotation = transform().rotation(),
          .verticalFov = fieldOfView,
          .nearPlane = nearClipPlane,
          .farPlane = farClipPlane};
}

void SceneCamera::OnEnable() { EnabledComponents<SceneCamera>::Add(this); }
void SceneCamera::OnDisable() { EnabledComponents<SceneCamera>::Remove(this); }

}  // namespace qv
