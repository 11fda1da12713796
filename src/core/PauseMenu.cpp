/*
 * Links three buttons to pausing, resuming and leaving, all sharing paused_, which records that
 * this menu stopped the clock. Update shows the pause button from that flag and the rank manager's
 * answer. Every way out of a pause, be it resuming, leaving or destruction, sets the time scale
 * back to 1.
 */
#include "core/PauseMenu.h"

#include "core/RankManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"

namespace quorvix {

QV_COMPONENT(PauseMenu, fields.Add("panel", &PauseMenu::panel)
                            .Add("btnPause", &PauseMenu::btnPause)
                            .Add("btnResume", &PauseMenu::btnResume)
                            .Add("btnLeave", &PauseMenu::btnLeave));

void PauseMenu::Awake() {
  if (btnPause) btnPause->onClick.AddListener([this] { Pause(); });
  if (btnResume) btnResume->onClick.AddListener([this] { Resume(); });
  if (btnLeave) btnLeave->onClick.AddListener([this] { Leave(); });
}

bool PauseMenu::PlayerStillPlays() {
  const RankManager* ranks = RankManager::Instance();
  return ranks && ranks->PlayerStillPlays();
}

void PauseMenu::Update() {
  if (btnPause) btnPause->gameObject().SetActive(!paused_ && PlayerStillPlays());
}

void PauseMenu::Pause() {
  if (paused_ || !PlayerStillPlays()) return;
  paused_ = true;
  if (panel) panel->SetActive(true);
  if (btnPause) btnPause->gameObject().SetActive(false);
  qv::Time::SetTimeScale(0);
  qv::log::Info("Paused");
}

void PauseMenu::Resume() {
  // Without this check a stray call would overwrite a time scale set elsewhere.
  if (!paused_) return;
  paused_ = false;
  if (panel) panel->SetActive(false);
  qv::Time::SetTimeScale(1);
  qv::log::Info("Resumed");
}

void PauseMenu::Leave() {
  // Restarts the clock and hides the panel before the match is left; does nothing when not paused.
  Resume();
  if (RankManager* ranks = RankManager::Instance()) ranks->LeaveMatch();
}

// A scene unloaded while paused must not leave the next one frozen.
void PauseMenu::OnDestroy() {
  if (paused_) qv::Time::SetTimeScale(1);
}

}  // namespace quorvix
