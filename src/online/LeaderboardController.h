#pragma once
// The monthly leaderboard service: the player's user id, the player's record in the current season's
// branch of the cloud database, the top 100 by trophies and by level, the one-time merge of the cloud
// record into the local profile, and the announcements the leaderboard screen listens to. Database
// completions arrive on a worker thread and are handed to the main thread; every effect and every
// announcement happens in the per-frame step.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/LeaderboardEventArgs.h"
#include "online/LeaderboardSync.h"
#include "online/MulticastCallback.h"
#include "online/UserScore.h"
#include "platform/engine/Singleton.h"
#include "platform/services/clouddb/CloudDatabase.h"
#include "profile/Event.h"

namespace quorvix {

class LeaderboardController : public qv::Singleton<LeaderboardController>, public LeaderboardSync {
 public:
  static constexpr int32_t maxAmountUserScoreRetrieve = 100;
  static constexpr int64_t DefaultMonthRank = 202205;
  static constexpr const char* IsFoundUserInRemoteKey = "IsFoundUserInRemote";
  static constexpr const char* IsSyncedDataWithRemoteKey = "IsSyncedData";
  static constexpr const char* LAST_TIME_FETCH_LEADERBOARD_KEY = "LAST_TIME_FETCH_LEADERBOARD";

  // What the service borrows from the match flow, which sits above it: the seconds between two
  // top-list fetches, the one-time merge, the player's record as the local profile has it, and, for
  // the embedded database only, the rival records a season starts with so that a board played
  // offline is never empty. Set by the app at start-up.
  struct MatchFlow {
    std::function<int64_t()> leaderboardPeriod;
    std::function<UserScore()> localProfileScore;
    std::function<void(const UserScore&, LeaderboardSync&)> syncDataLeaderboardWithLocal;
    std::function<std::vector<UserScore>(int64_t season)> offlineRivals;
  };
  static void ConnectMatchFlow(MatchFlow flow);

  // The stored "TV_USER_ID", else the device's identifier (then stored); never changes afterwards,
  // except that a server which assigns its own ids replaces it once at sign-in.
  const std::string& UserID();
  // Points the service at the season stored in "CURRENT_MONTH_RANK".
  void UpdateDatabaseReference();
  // Fetches both top lists on the first call of a process and then when the period has passed.
  void RefreshUserScore();
  void GetTopUserScoreByLevelAsync();
  void GetTopUserScoreByTrophyAsync();
  // Writes the player's whole record once the service is ready; the level never goes below the
  // cloud's.
  void AddUserScore(UserScore userScore);
  void UpdateUserNameAsync(const std::string& newName) override;
  void UpdateTrophyAsync(int32_t trophy) override;
  void UpdateLevelAsync(double level) override;
  void UpdateCoinAsync(int32_t coin) override;
  // The player's record from the local profile (user id, name, trophies, level, gold), stamped now.
  UserScore LocalProfileScore();
  // 1-based place in the level or trophy list; -1 when the own record is unknown or not listed.
  int32_t GetLocalUserRank(bool isOrderByLevel) const;

  std::string RootUserScoreDataPathkey = std::to_string(DefaultMonthRank);
  Event<const UserScoreArgs&> eventLocalUserScoreUpdated;
  Event<const ListUserScoreArgs&> eventListTopUserByTrophyUpdated;
  Event<const ListUserScoreArgs&> eventListTopUserByLevelUpdated;
  std::optional<UserScore> localUserScore;
  std::vector<UserScore> listTopUserScoreByTrophy;
  std::vector<UserScore> listTopUserScoreByLevel;
  bool isCloudInitialized = false;
  bool IsSyncedDataWithRemote = false;
  static inline bool isFirstTimeFetchLeaderboard = true;

 protected:
  void Initial() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void CheckInitCloud();
  void OnCloudReady();
  void ReadOwnRecord();
  void FetchTopList(const char* child, bool isLevelList);
  // Runs `task` on the main thread at the next frame, unless the service is gone by then.
  void HandOver(std::function<void()> task);
  void ApplyArrivedResults();
  void ApplyOwnRecordFound(UserScore record);
  void ApplyTopList(std::vector<UserScore>& list, std::vector<UserScore> arrived, bool isLevelList);
  void SeedOfflineRivals();
  void Announce();
  qv::Routine WaitAndAddUserScore(UserScore userScore);

  bool sendLocalUserScoreUpdated = false;
  bool sendListTopUserByTrophyUpdated = false;
  bool sendListTopUserByLevelUpdated = false;
  qv::DatabaseReference databaseReference;
  std::string deviceId;
  std::string userID;

  // Completions handed over to the main thread, applied by the next per-frame step.
  std::optional<UserScore> arrivedOwnRecord;
  bool arrivedOwnRecordMissing = false;
  std::optional<std::vector<UserScore>> arrivedLevelList;
  std::optional<std::vector<UserScore>> arrivedTrophyList;

  MulticastCallback::HandlerId initHandler = 0;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace quorvix
