#include "ui/lobby/MenuUI.h"

#include <string>

#include "analytics/GameEventTracker.h"
#include "core/PlayerDataManager.h"
#include "core/ScenesManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "profile/CoinManager.h"
#include "ui/AudioManager.h"
#include "ui/RotateShowCse.h"

namespace quorvix {

QV_COMPONENT(MenuUI, fields.Add("Parent", &MenuUI::Parent)
                         .Add("playerRotateScript", &MenuUI::playerRotateScript)
                         .Add("goShadow", &MenuUI::goShadow)
                         .Add("StartBtn", &MenuUI::StartBtn)
                         .Add("CanvasR", &MenuUI::CanvasR)
                         .Add("goBtnChangeName", &MenuUI::goBtnChangeName)
                         .Add("txtGoldAmount", &MenuUI::txtGoldAmount));

namespace {

qv::Routine StartMatch(qv::Ref<RotateShowCse> character) {
  co_await qv::WaitSeconds{MenuUI::kSinkDelaySeconds};
  if (character) {
    qv::Transform& body = character->transform();
    qv::Vec3 sunk = body.position();
    sunk.y = MenuUI::kSinkHeight;
    co_await qv::TweenService::Get().Move(body, sunk, MenuUI::kSinkSeconds).SetEase(qv::Ease::Linear)
        .WaitForCompletion();
  }
  co_await qv::WaitSeconds{MenuUI::kLoadDelaySeconds};
  if (PlayerDataManager* roster = PlayerDataManager::Instance()) roster->RestartGame();
  if (ScenesManager* scenes = ScenesManager::Instance()) scenes->Load1stPhase();
}

}  // namespace

void MenuUI::Awake() {
  if (StartBtn) StartBtn->onClick.AddListener([this] { Starting(); });
}

void MenuUI::Start() {
  starting = false;
  GameEventTracker::LogScreenViewLobby();
}

void MenuUI::OnEnable() {
  CoinManager* coins = CoinManager::Instance();
  if (!coins) return;
  // The counter starts at the balance, so only later changes count up.
  totalGold = currentGoldUI = coins->TotalCoin();
  WriteGold();
  coinListener = coins->OnTotalCoinChanged.Subscribe([this](int32_t total) { OnTotalCoinChanged(total); });
}

void MenuUI::OnDisable() {
  if (CoinManager* coins = CoinManager::Instance(); coins && coinListener) coins->OnTotalCoinChanged.Unsubscribe(coinListener);
  coinListener = 0;
}

void MenuUI::OnTotalCoinChanged(int32_t total) {
  totalGold = total;
  qv::TweenService::Get()
      .To([this] { return currentGoldUI; },
          [this](int32_t value) {
            currentGoldUI = value;
            WriteGold();
          },
          totalGold, kGoldCountSeconds)
      .SetEase(qv::Ease::Linear)
      .SetTarget(*this)
      .OnComplete([] {
        if (AudioManager::Instance()) AudioManager::Instance()->PlaySoundFX(SoundFX::GoldCount);
      });
}

void MenuUI::WriteGold() {
  if (txtGoldAmount) txtGoldAmount->text = std::to_string(currentGoldUI);
}

void MenuUI::Starting() {
  if (starting) return;
  starting = true;
  if (Parent) {
    for (qv::Transform* child : Parent->children()) {
      if (auto* element = child->gameObject().GetComponent<qv::RectTransform>()) SlideOut(*element);
    }
  }
  if (goShadow) goShadow->SetActive(false);
  GameEventTracker::LogGameClickPlay("", "");
  if (goBtnChangeName) goBtnChangeName->SetActive(false);
  StartRoutine(StartMatch(playerRotateScript));
}

// Out past the nearer side: the centre goes half a canvas-half beyond that edge.
void MenuUI::SlideOut(qv::RectTransform& element) const {
  if (!CanvasR) return;
  const qv::Rect canvas = CanvasR->ScreenRect();
  const qv::Rect rect = element.ScreenRect();
  const float canvasCentre = canvas.center().x;
  const float centre = rect.center().x;
  const float halfWidth = canvas.size.x / 2;
  const float target = canvasCentre + (centre > canvasCentre ? kSlideEdgeFactor : -kSlideEdgeFactor) * halfWidth;
  const float pixelsPerUnit = element.ComputePlacement().scale.x;
  if (pixelsPerUnit == 0) return;
  qv::Vec2 end = element.anchoredPosition;
  end.x += (target - centre) / pixelsPerUnit;
  qv::UiTweens::AnchorPos(element, end, kSlideSeconds).SetEase(qv::Ease::Linear);
}

}  // namespace quorvix
