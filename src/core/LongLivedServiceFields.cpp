// Scene-file registrations of the long-lived services that the start-up's templates name.
#include "ads/AdsManager.h"
#include "ads/WaitLoadingAdsScreen.h"
#include "core/CloseScreenFX.h"
#include "core/PlayerDataManager.h"
#include "core/ReviveManager.h"
#include "core/ScenesManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/CoinManager.h"
#include "profile/SkinManager.h"
#include "profile/SkinTextureMapper.h"

namespace quorvix {

// Registrations that give the type alone bind no fields here; the ones further down add a field
// list.
QV_COMPONENT(ScenesManager);
QV_COMPONENT(SkinTextureMapper);
QV_COMPONENT(SkinManager);
QV_COMPONENT(PlayerDataManager);
QV_COMPONENT(CoinManager);
// Each pair ties a field name, kept as text, to a member pointer. The compiler catches a renamed
// member, but a changed string still compiles and just stops matching the scene data that uses the
// old name, so change both sides together.
QV_COMPONENT(CloseScreenFX, fields.Add("goElementHolder", &CloseScreenFX::goElementHolder)
                                .Add("trfGoUp", &CloseScreenFX::trfGoUp)
                                .Add("trfGoDown", &CloseScreenFX::trfGoDown));
// timeShowDialog is bound along with the panel, buttons and text, so its value can come from scene
// data as well.
QV_COMPONENT(ReviveManager, fields.Add("panel", &ReviveManager::panel)
                                .Add("btnRevive", &ReviveManager::btnRevive)
                                .Add("btnNoThank", &ReviveManager::btnNoThank)
                                .Add("txtCountDown", &ReviveManager::txtCountDown)
                                .Add("timeShowDialog", &ReviveManager::timeShowDialog));
QV_COMPONENT(AdsManager);
QV_COMPONENT(WaitLoadingAdsScreen, fields.Add("container", &WaitLoadingAdsScreen::container)
                                       .Add("btnClose", &WaitLoadingAdsScreen::btnClose));

}  // namespace quorvix
