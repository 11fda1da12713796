/*
 * Chooses the storage engine by the prefix of the --db value.
 */
#include "server/Storage.h"

#include <stdexcept>

#include "server/PostgresStorage.h"
#include "server/SqliteStorage.h"

namespace quorvix::server {

namespace {
constexpr size_t kPostgresConnections = 16;
}

std::unique_ptr<Storage> Storage::Open(const std::string& location) {
  // A bare "sqlite:" has no path after its 7 characters and falls through to the throw;
  // "sqlite:a.db" opens "a.db".
  if (location.rfind("sqlite:", 0) == 0 && location.size() > 7) return std::make_unique<SqliteStorage>(location.substr(7));
  if (location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0) {
    return std::make_unique<PostgresStorage>(location, kPostgresConnections);
  }
  throw std::invalid_argument("--db must be sqlite:PATH or a postgresql:// address");
}

}  // namespace quorvix::server
