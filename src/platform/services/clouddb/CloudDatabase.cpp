/*
 * Keeps the process-wide database behind Current and SetCurrent, and implements DatabaseReference
 * as a path that forwards each request to the database it points at.
 */
#include "platform/services/clouddb/CloudDatabase.h"

#include "platform/services/clouddb/SqliteCloudDatabase.h"

namespace qv {

namespace {
std::unique_ptr<CloudDatabase>& CurrentDatabase() {
  static std::unique_ptr<CloudDatabase> database;
  return database;
}
}  // namespace

CloudDatabase& CloudDatabase::Current() {
  auto& database = CurrentDatabase();
  if (!database) database = std::make_unique<SqliteCloudDatabase>(SqliteCloudDatabase::kInMemory);
  return *database;
}

// Destroys the previous database, so references into it must not be used afterwards. After a null,
// Current creates a fresh in-memory one.
void CloudDatabase::SetCurrent(std::unique_ptr<CloudDatabase> database) { CurrentDatabase() = std::move(database); }

DatabaseReference DatabaseReference::Child(const std::string& segment) const {
  CloudPath path = path_;
  // Extends a copy; this reference keeps its own path.
  path.push_back(segment);
  return DatabaseReference(*database_, std::move(path));
}

void DatabaseReference::GetValueAsync(CloudDatabase::ReadDone done, const CloudQuery& query) const {
  database_->Read(path_, query, std::move(done));
}

void DatabaseReference::SetValueAsync(const CloudRecord& record, CloudDatabase::WriteDone done) const {
  // An empty callback becomes a no-op, so the backend receives a callable one.
  database_->SetValue(path_, record, done ? std::move(done) : [](bool) {});
}

void DatabaseReference::UpdateChildrenAsync(const CloudRecord& children, CloudDatabase::WriteDone done) const {
  database_->UpdateChildren(path_, children, done ? std::move(done) : [](bool) {});
}

}  // namespace qv
