/*
 * Shows the guide at scene start to a player whose completion flag is not set, then hides it again
 * through a timed routine.
 */
#include "ui/lobby/GuideManager.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "profile/KeyGame.h"
#include "profile/PlayerPrefX.h"
#include "ui/lobby/Settings.h"

namespace quorvix {

QV_COMPONENT(GuideManager, fields.Add("goContainer", &GuideManager::goContainer)
                               .Add("goGuideRotateCam", &GuideManager::goGuideRotateCam));

void GuideManager::Start() {
  // A missing flag counts as not completed, so a new player gets the guide.
  const bool show = !PlayerPrefX::GetBool(KeyGame::IS_COMPLETE_GUIDE, false);
  if (goContainer) goContainer->SetActive(show);
  if (!show) return;
  if (goGuideRotateCam) goGuideRotateCam->SetActive(Settings::CanRotateCamera);
  StartRoutine(HideLater());
}

qv::Routine GuideManager::HideLater() {
  co_await qv::WaitSeconds{kShowSeconds};
  if (goContainer) goContainer->SetActive(false);
}

}  // namespace quorvix
