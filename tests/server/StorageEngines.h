#pragma once
// The storage engines the server's tests run against: SQLite always, PostgreSQL when scripts/test
// started a throw-away cluster and named it in QUORVIX_TEST_POSTGRES (each engine in a schema of
// its own, dropped afterwards, so test processes running at once never meet).
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>

#include <pqxx/pqxx>

#include "server/PostgresStorage.h"
#include "server/SqliteStorage.h"

namespace quorvix::server::testing {

inline const char* PostgresAddress() { return std::getenv("QUORVIX_TEST_POSTGRES"); }

inline constexpr const char* kNoPostgres =
    "PostgreSQL is not running for the tests (QUORVIX_TEST_POSTGRES is unset; scripts/test starts one): "
    "the PostgreSQL storage tests are skipped, the SQLite ones run";

// One engine for one test; the PostgreSQL schema goes when it does.
class Engine {
 public:
  static std::unique_ptr<Engine> Sqlite() {
    auto engine = std::unique_ptr<Engine>(new Engine);
    engine->storage = std::make_unique<SqliteStorage>(":memory:");
    return engine;
  }

  static std::unique_ptr<Engine> Postgres() {
    static std::atomic<int> counter{0};
    auto engine = std::unique_ptr<Engine>(new Engine);
    engine->schema = "test_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    {
      pqxx::connection admin(PostgresAddress());
      pqxx::work create(admin);
      create.exec("DROP SCHEMA IF EXISTS " + engine->schema + " CASCADE; CREATE SCHEMA " + engine->schema);
      create.commit();
    }
    engine->storage = std::make_unique<PostgresStorage>(
        std::string(PostgresAddress()) + " options='-csearch_path=" + engine->schema + "'", 4);
    return engine;
  }

  ~Engine() {
    storage.reset();
    if (schema.empty()) return;
    try {
      pqxx::connection admin(PostgresAddress());
      pqxx::work drop(admin);
      drop.exec("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
      drop.commit();
    } catch (const std::exception&) {
    }
  }

  std::unique_ptr<Storage> storage;

 private:
  Engine() = default;
  std::string schema;
};

}  // namespace quorvix::server::testing
