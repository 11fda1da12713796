/*
 * Gives a world an interface of one panel with a label stretched over it, where the caller chooses
 * the place, size and words. Screen size and reference resolution come from the same two numbers,
 * so one layout unit is one pixel.
 */
#include "HudScene.h"

#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace qv::test {

void AddHud(World& world, const HudLayout& layout, const char* label) {
  world.AddSystem<UiSystem>(world).SetScreenSize({layout.screenWidth, layout.screenHeight});
  auto& canvas = world.CreateObject("Canvas").AddComponent<Canvas>();
  canvas.referenceResolution = {layout.screenWidth, layout.screenHeight};

  GameObject& panel = world.CreateObject("Panel", &canvas.transform());
  auto& panelRect = panel.AddComponent<RectTransform>();
  // Anchors and pivot at the bottom-left corner make anchoredPosition that corner of the panel and
  // sizeDelta its full size.
  panelRect.anchorMin = panelRect.anchorMax = {0, 0};
  panelRect.pivot = {0, 0};
  panelRect.anchoredPosition = {layout.panelX, layout.panelY};
  panelRect.sizeDelta = {layout.panelWidth, layout.panelHeight};
  panel.AddComponent<Image>().sprite = "panel";

  GameObject& text = world.CreateObject("Label", &panel.transform());
  RectTransform::Of(text).StretchToParent();
  auto& labelText = text.AddComponent<Text>();
  labelText.text = label;
  labelText.fontSize = layout.textSize;
  labelText.outlineWidth = 2;
}

}  // namespace qv::test
