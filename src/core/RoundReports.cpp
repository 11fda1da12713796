/*
 * Passes the characters' and rounds' calls on to RankManager and GameManager, so callers depend on
 * neither.
 */
#include "core/RoundReports.h"

#include "core/GameManager.h"
#include "core/RankManager.h"

namespace quorvix {

int32_t ReportPlaced(int32_t index) { return RankManager::Instance()->FinishRank(index); }

bool RoundStarting() { return GameManager::Instance()->RoundStarting(); }

bool RoundFinished() { return GameManager::Instance()->RoundFinish(); }

}  // namespace quorvix
