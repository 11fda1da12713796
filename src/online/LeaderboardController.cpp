/*
 * Signs the player in to the cloud database, keeps the season's two rankings and the player's own
 * record, and writes scores back. Sign-in starts once the online services are up; its success sets
 * isCloudInitialized, which RefreshUserScore, the writes and Update check first. Read completions
 * fill only the arrived fields, through HandOver. Update then moves them into the public lists and
 * record, raises the send flags and fires the events.
 */
#include "online/LeaderboardController.h"

#include <algorithm>

#include "online/OnlineServicesManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/device/Device.h"
#include "profile/KeyGame.h"
#include "profile/PlayerPrefX.h"
#include "profile/SettingSave.h"
#include "profile/ToolUtils.h"

namespace quorvix {

namespace {

LeaderboardController::MatchFlow& Flow() {
  static LeaderboardController::MatchFlow flow;
  return flow;
}

constexpr int64_t kDefaultLeaderboardPeriod = 30;  // seconds, when no match flow lends one

}  // namespace

QV_COMPONENT(LeaderboardController);

void LeaderboardController::ConnectMatchFlow(MatchFlow flow) { Flow() = std::move(flow); }

// isFirstTimeFetchLeaderboard is static and would keep its value from an earlier instance, so it
// is set again here. The stored sync flag is read before the sign-in starts, because its
// completion uses the flag to decide whether to read the player's record.
void LeaderboardController::Initial() {
  isFirstTimeFetchLeaderboard = true;
  sendLocalUserScoreUpdated = false;
  sendListTopUserByTrophyUpdated = false;
  sendListTopUserByLevelUpdated = false;
  listTopUserScoreByTrophy.clear();
  listTopUserScoreByLevel.clear();
  deviceId = qv::Device::Current().UniqueIdentifier();
  IsSyncedDataWithRemote = PlayerPrefX::GetBool(IsSyncedDataWithRemoteKey, false);
  CheckInitCloud();
}

// Tasks already posted by HandOver see the false value and do nothing. The init handler captures
// this, so it must not stay registered; 0 means none, as ids start at 1.
void LeaderboardController::OnDestroy() {
  *alive = false;
  if (initHandler != 0) OnlineServicesManager::GetInstance().EventInitSuccessful().Remove(initHandler);
  initHandler = 0;
}

void LeaderboardController::CheckInitCloud() {
  OnlineServicesManager& online = OnlineServicesManager::GetInstance();
  if (online.IsInitSuccessful()) {
    OnCloudReady();
    return;
  }
  // The handler removes itself, so a repeated init event does not sign in a second time.
  initHandler = online.EventInitSuccessful().Add([this] {
    OnlineServicesManager::GetInstance().EventInitSuccessful().Remove(initHandler);
    initHandler = 0;
    OnCloudReady();
  });
}

void LeaderboardController::OnCloudReady() {
  const std::string proposed = UserID();
  qv::CloudDatabase::Current().SignIn(proposed, SettingSave::playerData.PlayerName, [this](qv::CloudSignIn signIn) {
    HandOver([this, signIn = std::move(signIn)] {
      if (!signIn.userId) {
        qv::log::Warning("Leaderboard: cannot sign in (", signIn.error, "); the board stays as it is");
        return;
      }
      // An id assigned by the server wins over the proposed one. It is stored before ReadOwnRecord
      // runs below, which uses it as the record's key.
      if (*signIn.userId != UserID()) {
        userID = *signIn.userId;
        qv::PrefsStore::Current().SetString(KeyGame::USER_ID, userID);
      }
      // Set before UpdateDatabaseReference, which seeds the rival records only when this is
      // already true.
      isCloudInitialized = true;
      UpdateDatabaseReference();
      qv::log::Info("Leaderboard: ready, season ", RootUserScoreDataPathkey);
      if (!IsSyncedDataWithRemote) ReadOwnRecord();
    });
  });
}

// The posted task holds only a weak pointer to the flag: the lock fails once the service is
// destroyed, and a false value means OnDestroy has run. Completions pass through here instead of
// changing members on their own thread.
void LeaderboardController::HandOver(std::function<void()> task) {
  world().Post([alive = std::weak_ptr<bool>(alive), task = std::move(task)] {
    if (auto living = alive.lock(); living && *living) task();
  });
}

// Looks in the member, then in the prefs, then at the device, and stores a device id so that later
// starts find the same one.
const std::string& LeaderboardController::UserID() {
  if (!userID.empty()) return userID;
  qv::PrefsStore& prefs = qv::PrefsStore::Current();
  if (prefs.HasKey(KeyGame::USER_ID)) {
    userID = prefs.GetString(KeyGame::USER_ID);
  } else {
    userID = qv::Device::Current().UniqueIdentifier();
    prefs.SetString(KeyGame::USER_ID, userID);
  }
  return userID;
}

// A stored season of 202205 gives the branch "202205", whose children are records keyed by user
// id. Before sign-in only the reference is set; afterwards the season's rivals are seeded too.
void LeaderboardController::UpdateDatabaseReference() {
  RootUserScoreDataPathkey = std::to_string(PlayerPrefX::GetLong(KeyGame::CURRENT_MONTH_RANK, DefaultMonthRank));
  databaseReference = qv::DatabaseReference::Root(qv::CloudDatabase::Current()).Child(RootUserScoreDataPathkey);
  if (isCloudInitialized) SeedOfflineRivals();
}

void LeaderboardController::SeedOfflineRivals() {
  if (!Flow().offlineRivals) return;
  int64_t season = DefaultMonthRank;
  // std::stoll throws on text that is not a number or does not fit; the season then stays
  // DefaultMonthRank.
  try {
    season = std::stoll(RootUserScoreDataPathkey);
  } catch (const std::exception&) {
  }
  for (const UserScore& rival : Flow().offlineRivals(season)) {
    databaseReference.Child(rival.UserID).SetValueAsync(rival.ToDictionary());
  }
}

void LeaderboardController::ReadOwnRecord() {
  databaseReference.Child(UserID()).GetValueAsync([this](qv::CloudReadResult result) {
    HandOver([this, result = std::move(result)] {
      if (result.faulted) {
        qv::log::Warning("Leaderboard: reading the player's record failed: ", result.error);
        return;
      }
      if (result.snapshot.Exists() && result.snapshot.ChildrenCount() > 0) {
        arrivedOwnRecord = UserScore::CreateUserScoreFromRecord(&result.snapshot);
        if (!arrivedOwnRecord) qv::log::Warning("Leaderboard: the player's record is incomplete");
      } else {
        // Absence is kept apart from a failed read because it marks the profile as synced. A
        // failure must not do that, or the one-time merge would be skipped for good.
        arrivedOwnRecordMissing = true;
      }
    });
  });
}

void LeaderboardController::RefreshUserScore() {
  if (!isCloudInitialized) return;
  const int64_t now = ToolUtils::GetCurrentUnixTimestampSeconds();
  const int64_t period = Flow().leaderboardPeriod ? Flow().leaderboardPeriod() : kDefaultLeaderboardPeriod;
  // The comparison is strict: with a last fetch at 1000 and a period of 30, 1030 still waits and
  // 1031 fetches. The time is saved when the requests go out, so a failed read also waits for the
  // next period.
  if (isFirstTimeFetchLeaderboard || now - PlayerPrefX::GetLong(LAST_TIME_FETCH_LEADERBOARD_KEY, 0) > period) {
    GetTopUserScoreByLevelAsync();
    GetTopUserScoreByTrophyAsync();
    isFirstTimeFetchLeaderboard = false;
    PlayerPrefX::SetLong(LAST_TIME_FETCH_LEADERBOARD_KEY, now);
  }
}

void LeaderboardController::GetTopUserScoreByLevelAsync() { FetchTopList(UserScore::LevelPath, true); }

void LeaderboardController::GetTopUserScoreByTrophyAsync() { FetchTopList(UserScore::TrophyPath, false); }

// Asks for at most 100 records by the given child and parses them before handing the finished list
// over. A failed or empty answer leaves the previous list in place and announces nothing. Sign-in
// is not checked here; RefreshUserScore does that.
void LeaderboardController::FetchTopList(const char* child, bool isLevelList) {
  qv::CloudQuery query{child, static_cast<size_t>(maxAmountUserScoreRetrieve)};
  databaseReference.GetValueAsync(
      [this, isLevelList](qv::CloudReadResult result) {
        if (result.faulted) {
          qv::log::Warning("Leaderboard: a top-list read failed: ", result.error);
          return;
        }
        if (result.snapshot.ChildrenCount() == 0) return;
        auto records = std::make_shared<std::vector<UserScore>>(UserScore::CreateListUserScoreFromRecord(result.snapshot));
        HandOver([this, isLevelList, records] {
          (isLevelList ? arrivedLevelList : arrivedTrophyList) = std::move(*records);
        });
      },
      query);
}

void LeaderboardController::Update() {
  if (!isCloudInitialized) return;
  ApplyArrivedResults();
  Announce();
}

// Each optional is reset after the move, since a moved-from optional still counts as filled and
// would be applied again in the next frame. The own record goes first, so a copy found in one of
// the lists replaces it.
void LeaderboardController::ApplyArrivedResults() {
  if (arrivedOwnRecord) {
    ApplyOwnRecordFound(std::move(*arrivedOwnRecord));
    arrivedOwnRecord.reset();
  }
  if (arrivedOwnRecordMissing) {
    arrivedOwnRecordMissing = false;
    PlayerPrefX::SetBool(IsFoundUserInRemoteKey, false);
    PlayerPrefX::SetBool(IsSyncedDataWithRemoteKey, true);
    IsSyncedDataWithRemote = true;  // a new player has nothing to merge
  }
  if (arrivedLevelList) {
    ApplyTopList(listTopUserScoreByLevel, std::move(*arrivedLevelList), true);
    arrivedLevelList.reset();
  }
  if (arrivedTrophyList) {
    ApplyTopList(listTopUserScoreByTrophy, std::move(*arrivedTrophyList), false);
    arrivedTrophyList.reset();
  }
}

void LeaderboardController::ApplyOwnRecordFound(UserScore record) {
  localUserScore = std::move(record);
  PlayerPrefX::SetBool(IsFoundUserInRemoteKey, true);
  sendLocalUserScoreUpdated = true;
}

void LeaderboardController::ApplyTopList(std::vector<UserScore>& list, std::vector<UserScore> arrived,
                                         bool isLevelList) {
  // Best first; of two equal values the older record ranks higher.
  std::stable_sort(arrived.begin(), arrived.end(), [isLevelList](const UserScore& a, const UserScore& b) {
    if (isLevelList ? a.Level != b.Level : a.Trophy != b.Trophy) {
      return isLevelList ? a.Level > b.Level : a.Trophy > b.Trophy;
    }
    return a.Timestamp < b.Timestamp;
  });
  // Cut only after sorting, so that of 101 records the lowest-ranked one goes.
  if (arrived.size() > static_cast<size_t>(maxAmountUserScoreRetrieve)) arrived.resize(maxAmountUserScoreRetrieve);
  list = std::move(arrived);

  const std::string& own = UserID();
  auto found = std::find_if(list.begin(), list.end(), [&own](const UserScore& score) { return score.UserID == own; });
  if (found != list.end()) {
    ApplyOwnRecordFound(*found);
  } else if (isLevelList) {
    // Only the level list asks for the missing record: a refresh requests both lists, and the
    // trophy list would repeat the same read.
    ReadOwnRecord();
  }
  (isLevelList ? sendListTopUserByLevelUpdated : sendListTopUserByTrophyUpdated) = true;
}

// Each flag is cleared before its event fires, so a flag raised again by a listener survives and
// leads to a new announcement.
void LeaderboardController::Announce() {
  if (sendLocalUserScoreUpdated && localUserScore) {
    sendLocalUserScoreUpdated = false;
    eventLocalUserScoreUpdated.Invoke(UserScoreArgs{*localUserScore});
    // Listeners hear of the cloud record before the merge runs. The merge gets this service as its
    // LeaderboardSync, to send single fields back, and the stored flag makes later starts skip it.
    if (!IsSyncedDataWithRemote) {
      if (Flow().syncDataLeaderboardWithLocal) Flow().syncDataLeaderboardWithLocal(*localUserScore, *this);
      IsSyncedDataWithRemote = true;
      PlayerPrefX::SetBool(IsSyncedDataWithRemoteKey, true);
    }
  }
  if (sendListTopUserByLevelUpdated) {
    sendListTopUserByLevelUpdated = false;
    eventListTopUserByLevelUpdated.Invoke(ListUserScoreArgs{listTopUserScoreByLevel});
  }
  if (sendListTopUserByTrophyUpdated) {
    sendListTopUserByTrophyUpdated = false;
    eventListTopUserByTrophyUpdated.Invoke(ListUserScoreArgs{listTopUserScoreByTrophy});
  }
}

void LeaderboardController::AddUserScore(UserScore userScore) { StartRoutine(WaitAndAddUserScore(std::move(userScore))); }

// The record is taken by value, so it lives in the coroutine while frames pass before sign-in.
qv::Routine LeaderboardController::WaitAndAddUserScore(UserScore userScore) {
  while (!isCloudInitialized) co_await qv::NextFrame{};
  // The higher level wins: a cloud level of 12 turns an incoming 10 into 12, while an incoming 15
  // also raises the local copy to 15. Without a known cloud record the level goes out unchanged.
  if (localUserScore) {
    if (userScore.Level < localUserScore->Level) {
      userScore.Level = localUserScore->Level;
    } else {
      localUserScore->Level = userScore.Level;
    }
  }
  qv::log::Info("tvlog AddUserScore ", userScore.ToString());
  databaseReference.Child(userScore.UserID).SetValueAsync(userScore.ToDictionary());
}

// This and the three updates below each send one child of the player's record. Calls before
// sign-in are dropped, whereas AddUserScore waits.
void LeaderboardController::UpdateUserNameAsync(const std::string& newName) {
  if (!isCloudInitialized) return;
  databaseReference.Child(UserID()).UpdateChildrenAsync({{UserScore::UsernamePath, newName}});
}

void LeaderboardController::UpdateTrophyAsync(int32_t trophy) {
  if (!isCloudInitialized) return;
  databaseReference.Child(UserID()).UpdateChildrenAsync({{UserScore::TrophyPath, trophy}});
}

void LeaderboardController::UpdateLevelAsync(double level) {
  if (!isCloudInitialized) return;
  databaseReference.Child(UserID()).UpdateChildrenAsync({{UserScore::LevelPath, level}});
}

void LeaderboardController::UpdateCoinAsync(int32_t coin) {
  if (!isCloudInitialized) return;
  databaseReference.Child(UserID()).UpdateChildrenAsync({{UserScore::CoinPath, coin}});
}

UserScore LeaderboardController::LocalProfileScore() {
  UserScore score = Flow().localProfileScore ? Flow().localProfileScore() : UserScore();
  score.UserID = UserID();
  return score;
}

// Finds the entry equal to localUserScore and turns its index into a place, so index 0 gives 1.
int32_t LeaderboardController::GetLocalUserRank(bool isOrderByLevel) const {
  if (!localUserScore) return -1;
  const auto& list = isOrderByLevel ? listTopUserScoreByLevel : listTopUserScoreByTrophy;
  auto found = std::find(list.begin(), list.end(), *localUserScore);
  return found == list.end() ? -1 : static_cast<int32_t>(found - list.begin()) + 1;
}

}  // namespace quorvix
