#include "core/PlayerMarker.h"

#include <cmath>

#include "core/PlayerDataManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/scene/SceneCamera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace quorvix {

QV_COMPONENT(PlayerMarker, fields.Add("target", &PlayerMarker::target)
                               .Add("label", &PlayerMarker::label)
                               .Add("heightAbove", &PlayerMarker::heightAbove));

void PlayerMarker::Start() {
  const PlayerDataManager* roster = PlayerDataManager::Instance();
  if (label) label->text = roster && roster->showName ? roster->TagText(PlayerDataManager::kPlayerIndex) : "";
  LateUpdate();
}

void PlayerMarker::Show(bool visible) {
  shown = visible;
  transform().SetLocalScale(visible ? qv::Vec3(1) : qv::Vec3(0, 0, 1));
}

void PlayerMarker::LateUpdate() {
  const qv::SceneCamera* camera = qv::SceneCamera::Main(world());
  const qv::Canvas* canvas = gameObject().GetComponentInParent<qv::Canvas>();
  if (!target || !target->gameObject().activeInHierarchy() || !camera || !canvas) return Show(false);
  const qv::Vec2 screen = canvas->ScreenSize();
  // Above the head along the character's own up, which on round ground is not the world's.
  const auto head = camera->View().WorldToScreen(target->position() + target->up() * heightAbove, screen);
  if (!head) return Show(false);
  // Screen pixels run down from the top; the canvas runs up from the bottom in its own units.
  const float scale = canvas->ScaleFactor();
  const float bob = kBobHeight * std::sin(kBobRate * static_cast<float>(qv::Time::RealTime()));
  qv::RectTransform& rect = qv::RectTransform::Of(gameObject());
  rect.anchorMin = rect.anchorMax = qv::Vec2(0, 0);
  // Kept whole on screen: with the camera pulled in close the head's point lies above the top edge.
  const qv::Vec2 canvasSize = canvas->CanvasSize();
  const qv::Vec2 size = rect.sizeDelta;
  qv::Vec2 position = qv::Vec2(head->x, screen.y - head->y) / scale + qv::Vec2(0, bob);
  position.x = qv::Clamp(position.x, size.x / 2, canvasSize.x - size.x / 2);
  position.y = qv::Clamp(position.y, 0.f, canvasSize.y - size.y - kTopMargin);
  rect.anchoredPosition = position;
  Show(true);
}

}  // namespace quorvix
