#pragma once
// The cloud database: a tree of locations addressed by paths of segments. A location holds records,
// each a flat map of named values (season / user id / fields, for instance). Reads may be ordered by
// one child of the records and limited to the last n (the n records with the highest values of that
// child). Every completion runs on a worker thread of the backend; callers hand results to the main
// thread themselves. Requests of one database complete in the order they were made.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/clouddb/CloudValue.h"
#include "platform/services/clouddb/DataSnapshot.h"

namespace qv {

using CloudPath = std::vector<std::string>;

struct CloudQuery {
  std::string orderByChild;  // empty: unordered, unlimited
  size_t limitToLast = 0;    // with orderByChild: at most this many, the highest values
};

struct CloudReadResult {
  bool faulted = false;
  std::string error;  // why, when faulted
  DataSnapshot snapshot;
};

// Who writes: the backend may have to register the player first and may assign its own id.
struct CloudSignIn {
  std::optional<std::string> userId;  // nothing when signing in failed
  std::string error;
};

class CloudDatabase {
 public:
  using ReadDone = std::function<void(CloudReadResult)>;
  using WriteDone = std::function<void(bool succeeded)>;
  using SignInDone = std::function<void(CloudSignIn)>;

  virtual ~CloudDatabase() = default;

  // Makes the player known to the backend under a display name and reports the user id its records
  // go under: the proposed one, or one the backend assigned earlier or now.
  virtual void SignIn(const std::string& proposedUserId, const std::string& name, SignInDone done) = 0;
  virtual void Read(const CloudPath& path, const CloudQuery& query, ReadDone done) = 0;
  // Replaces the record at the path as a whole.
  virtual void SetValue(const CloudPath& path, const CloudRecord& record, WriteDone done) = 0;
  // Changes only the named children of the record at the path.
  virtual void UpdateChildren(const CloudPath& path, const CloudRecord& children, WriteDone done) = 0;
  // Blocks until every request made so far has completed.
  virtual void WaitForPendingWork() = 0;

  // The database of the process. Until one is set, an embedded database in memory serves.
  static CloudDatabase& Current();
  static void SetCurrent(std::unique_ptr<CloudDatabase> database);
};

// A location: a database and a path in it.
class DatabaseReference {
 public:
  DatabaseReference() = default;
  DatabaseReference(CloudDatabase& database, CloudPath path) : database_(&database), path_(std::move(path)) {}
  static DatabaseReference Root(CloudDatabase& database) { return DatabaseReference(database, {}); }

  DatabaseReference Child(const std::string& segment) const;
  const CloudPath& Path() const { return path_; }
  bool Valid() const { return database_ != nullptr; }

  void GetValueAsync(CloudDatabase::ReadDone done, const CloudQuery& query = {}) const;
  void SetValueAsync(const CloudRecord& record, CloudDatabase::WriteDone done = {}) const;
  void UpdateChildrenAsync(const CloudRecord& children, CloudDatabase::WriteDone done = {}) const;

 private:
  CloudDatabase* database_ = nullptr;
  CloudPath path_;
};

}  // namespace qv
