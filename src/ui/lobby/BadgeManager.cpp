/*
 * Sets both badges at start and keeps the leaderboard's in step with a stored flag.
 */
#include "ui/lobby/BadgeManager.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "profile/KeyGame.h"
#include "profile/PlayerPrefX.h"

namespace quorvix {

QV_COMPONENT(BadgeManager,
             fields.Add("badgeInventory", &BadgeManager::badgeInventory).Add("badgeLeaderboard", &BadgeManager::badgeLeaderboard));

void BadgeManager::Start() {
  if (badgeInventory) badgeInventory->SetActive(false);
  if (badgeLeaderboard) badgeLeaderboard->SetActive(!KeyGame::ReadBool(KeyGame::OPENED_NEW_SEASON_RANKING));
}

// Flag and badge are opposites: true hides the dot, and because the flag is stored, Start reads it
// back later.
void BadgeManager::SetLeaderboardBadgeOpened(bool isOpened) {
  PlayerPrefX::SetBool(KeyGame::OPENED_NEW_SEASON_RANKING, isOpened);
  if (badgeLeaderboard) badgeLeaderboard->SetActive(!isOpened);
}

}  // namespace quorvix
