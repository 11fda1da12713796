#pragma once
// The networked cloud database: the game's own leaderboard server (quorvix-server) over HTTP. The
// tree's seasons and records map onto its routes: a record is read and written at
// /v1/seasons/{season}/scores/{userid}, an ordered, limited read of a season is its top list. The
// server assigns the player's id and a secret token at the first sign-in; both are kept in the
// preference store, per server, and the token is sent only in the Authorization header and never
// logged. Requests run on one worker thread, in order.
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/clouddb/CloudDatabase.h"
#include "platform/services/clouddb/WorkQueue.h"

namespace httplib {
class Client;
}

namespace qv {

class World;

class HttpCloudDatabase : public CloudDatabase {
 public:
  static constexpr const char* kAccountKey = "LEADERBOARD_ACCOUNT";

  // `server` is an http:// or https:// address. Reads the account this install holds there.
  explicit HttpCloudDatabase(std::string server, std::chrono::seconds timeout = std::chrono::seconds(5));
  ~HttpCloudDatabase() override;

  void SignIn(const std::string& proposedUserId, const std::string& name, SignInDone done) override;
  void Read(const CloudPath& path, const CloudQuery& query, ReadDone done) override;
  void SetValue(const CloudPath& path, const CloudRecord& record, WriteDone done) override;
  void UpdateChildren(const CloudPath& path, const CloudRecord& children, WriteDone done) override;
  void WaitForPendingWork() override { queue_.Drain(); }

 private:
  struct Account {
    std::string userid;
    std::string token;
  };

  CloudReadResult ReadNow(const CloudPath& path, const CloudQuery& query);
  bool Write(const std::string& method, const CloudPath& path, const CloudRecord& fields);
  std::optional<Account> Register(const std::string& name, std::string& error);

  std::string server_;
  std::unique_ptr<httplib::Client> client_;  // used on the worker thread only
  std::optional<Account> account_;           // written on the worker, after sign-in read there only
  WorkQueue queue_;                          // last: the worker stops before the rest goes
};

}  // namespace qv
