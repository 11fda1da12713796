/*
 * Registers the round's rank service with the base manager's fields and, when asked, reports the
 * player's current rank through the shared finish path.
 */
#include "core/CrownStealRankManager.h"

#include "core/PlayerDataManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace quorvix {

QV_COMPONENT(CrownStealRankManager, RankManager::AddFields(fields));

CrownStealRankManager::~CrownStealRankManager() = default;

void CrownStealRankManager::ReportPlayerOut() const {
  ReportFinish(PlayerDataManager::kPlayerIndex, PlayerEntry().Rank);
}

}  // namespace quorvix
