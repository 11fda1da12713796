/*
 * Runs the round's clock and the player's live place, then settles everyone's place when time is
 * up. Start picks the numbers for the round; each running Update shortens the clock, recomputes
 * the player's place from the bots' crowns and hold times, and stores it through SetPlayerRank. At
 * zero, CheckGameResult reads that stored place back, so it has to be refreshed first. Bots and
 * crowns come from the crown manager's lists.
 */
#include "rounds/crownsteal/CrownStealGameManager.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/NetworkChecking.h"
#include "core/PlayerDataManager.h"
#include "core/ScenesManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "rounds/crownsteal/Crown.h"
#include "rounds/crownsteal/CrownStealAI.h"
#include "rounds/crownsteal/CrownStealManager.h"
#include "rounds/crownsteal/CrownStealPlayer.h"

namespace quorvix {

QV_COMPONENT(CrownStealGameManager, GameManager::AddFields(fields)
                                        .Add("crownStealManager", &CrownStealGameManager::crownStealManager)
                                        .Add("crownStealRankManager", &CrownStealGameManager::crownStealRankManager)
                                        .Add("txtRank", &CrownStealGameManager::txtRank)
                                        .Add("txtTimeHoldCrown", &CrownStealGameManager::txtTimeHoldCrown));

namespace {

int CurrentRound() {
  const ScenesManager* scenes = ScenesManager::Instance();
  return scenes ? scenes->currentRound : 1;
}

// Where the player starts and which place qualifies last: 40 characters in round 1, 20, then 10.
struct RoundSetup {
  int crowns;
  int playerRank;
  int lastQualifyingRank;
};

// The crown count equals the last qualifying place in each round, so a place at or under it means
// a crown. CrownStealManager::CrownCount holds the same counts and has to change together with
// these.
RoundSetup SetupOf(int round) {
  if (round == 1) return {20, 40, 20};
  if (round == 2) return {10, 20, 10};
  return {1, 10, 1};
}

}  // namespace

// totalCrown has to be set before the first running Update, which adds it to the place of a player
// without a crown. The player begins in last place, 40 in round 1.
void CrownStealGameManager::Start() {
  GameManager::Start();
  if (!crownStealManager) crownStealManager = world().FindObjectOfType<CrownStealManager>();
  if (!crownStealRankManager) crownStealRankManager = world().FindObjectOfType<CrownStealRankManager>();
  player = world().FindObjectOfType<CrownStealPlayer>();
  time = kRoundSeconds;
  if (txtRoundTimer) txtRoundTimer->text = FormatClock(time);
  const RoundSetup setup = SetupOf(CurrentRound());
  totalCrown = setup.crowns;
  SetPlayerRank(setup.playerRank);
}

// While the start is pending, the round is over or the connection is down, both the clock and the
// ranking stand still.
void CrownStealGameManager::Update() {
  if (waitingForStart || TimeOver || !NetworkChecking::GetInternetStatus()) return;
  time = std::max(0.f, time - qv::Time::DeltaTime());
  if (txtRoundTimer) txtRoundTimer->text = FormatClock(time);
  if (player) SetPlayerRank(GetCharacterRank(player->hasCrown, player->timeHoldCrown));
  if (time <= 0) CheckGameResult();
}

// Only strictly longer times count, so equal times share a place. With 10 crowns, a crownless
// player behind three crownless bots gets 1 + 3 + 10 = 14.
int CrownStealGameManager::GetCharacterRank(bool isHoldCrown, float timeHoldCrown) const {
  int rank = 1;
  if (crownStealManager) {
    for (const qv::Ref<CrownStealAI>& bot : crownStealManager->listAI) {
      if (bot && bot->hasCrown == isHoldCrown && bot->timeHoldCrown > timeHoldCrown) ++rank;
    }
  }
  return isHoldCrown ? rank : rank + totalCrown;
}

void CrownStealGameManager::SetPlayerRank(int rank) {
  if (RankManager* ranks = crownStealRankManager ? crownStealRankManager.Get() : RankManager::Instance()) {
    ranks->PlayerRank = rank;
  }
  if (PlayerDataManager* roster = PlayerDataManager::Instance()) {
    roster->DinoList[PlayerDataManager::kPlayerIndex].Rank = rank;
  }
  if (txtRank) txtRank->text = std::to_string(rank);
  if (txtTimeHoldCrown) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", player ? player->timeHoldCrown : 0.f);
    txtTimeHoldCrown->text = seconds;
  }
}

void CrownStealGameManager::CheckGameResult() {
  // TimeOver, raised on the last line, makes a second call do nothing.
  if (TimeOver) return;
  RankManager* ranks = crownStealRankManager ? crownStealRankManager.Get() : RankManager::Instance();
  PlayerDataManager* roster = PlayerDataManager::Instance();
  const int playerRank = ranks->PlayerRank;
  std::vector<CrownStealAI*> bots;
  if (crownStealManager) {
    for (const qv::Ref<CrownStealAI>& bot : crownStealManager->listAI) {
      if (bot && bot->Characters) bots.push_back(bot.Get());
    }
  }
  // The player's place is left free among the bots of his own group; the holders' places already
  // count him when he wears a crown, so the places run from 1 to the number of characters.
  const bool playerHoldsCrown = player && player->hasCrown;
  for (CrownStealAI* bot : bots) {
    int rank = 1 + (bot->hasCrown ? 0 : totalCrown);
    for (const CrownStealAI* other : bots) {
      if (other != bot && other->hasCrown == bot->hasCrown && other->timeHoldCrown > bot->timeHoldCrown) ++rank;
    }
    // Bots were ranked without the player, so those level with him or behind him move down one: if
    // he is 14th, a bot that came out 14th becomes 15th and the 13th stays.
    if (bot->hasCrown == playerHoldsCrown && rank >= playerRank) ++rank;
    if (roster) roster->DinoList[bot->Characters->GetIndex()].Rank = rank;
  }

  // Without a crown the place is at least totalCrown + 1, such as 21 against a limit of 20 in
  // round 1.
  if (playerRank <= SetupOf(CurrentRound()).lastQualifyingRank) {
    std::vector<Crown*> crowns;
    if (crownStealManager) {
      for (const qv::Ref<Crown>& crown : crownStealManager->listCrown) {
        if (crown) crowns.push_back(crown.Get());
      }
    }
    // Finishers are reported in this order; crowns with equal times stay in the order they were
    // handed out.
    std::stable_sort(crowns.begin(), crowns.end(), [](const Crown* a, const Crown* b) {
      return a->GetCurCharacterHoldTime() > b->GetCurCharacterHoldTime();
    });
    for (const Crown* crown : crowns) {
      if (crown->crownStealAI && crown->crownStealAI->Characters) {
        ranks->FinishRank(crown->crownStealAI->Characters->GetIndex());
      } else if (crown->crownStealPlayer) {
        ranks->FinishRank(PlayerDataManager::kPlayerIndex);
      }
    }
  } else {
    if (roster) roster->DinoList[PlayerDataManager::kPlayerIndex].Kill();
    if (crownStealRankManager) crownStealRankManager->ReportPlayerOut();
    ranks->StartRoutine(ranks->LoseSurvivor());
  }
  TimeOver = true;
}

}  // namespace quorvix
