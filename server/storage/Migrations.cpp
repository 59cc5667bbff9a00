/*
 * Brings a database's schema up to the version this server knows. Migrate reads the stored
 * version, runs the scripts from MigrationSql in order from the next number on, then records the
 * version reached. All of it happens in one transaction, so the tables and the version number
 * change together.
 */
#include "server/storage/Migrations.h"

#include <string>

namespace server {
namespace {

// Times are milliseconds since the Unix epoch; a record's data_time is its own DataTime in
// 100 ns ticks, which is what decides between two copies.
constexpr const char* kFirstSchemaTables = R"(
CREATE TABLE tokens (
  token_hash TEXT PRIMARY KEY,
  account_id BIGINT NOT NULL REFERENCES accounts(id),
  created_at BIGINT NOT NULL,
  expires_at BIGINT NOT NULL,
  revoked_at BIGINT
);
CREATE INDEX tokens_by_account ON tokens(account_id);
CREATE TABLE verification_codes (
  account TEXT PRIMARY KEY,
  code_hash TEXT NOT NULL,
  created_at BIGINT NOT NULL,
  expires_at BIGINT NOT NULL,
  attempts INTEGER NOT NULL DEFAULT 0,
  used_at BIGINT
);
CREATE TABLE attempts (
  scope TEXT NOT NULL,
  subject TEXT NOT NULL,
  window_start BIGINT NOT NULL,
  count INTEGER NOT NULL,
  PRIMARY KEY (scope, subject, window_start)
);
CREATE INDEX attempts_by_window ON attempts(window_start);
CREATE TABLE records (
  account_id BIGINT NOT NULL REFERENCES accounts(id),
  record_key TEXT NOT NULL,
  value TEXT NOT NULL,
  data_time BIGINT NOT NULL,
  stored_at BIGINT NOT NULL,
  PRIMARY KEY (account_id, record_key)
);
)";

// Raising this needs a matching case in MigrationSql, or Migrate ends in its StorageError.
constexpr int kLatest = 1;

/// The statements of migration `number` (1-based) for one dialect.
std::string MigrationSql(int number, bool postgres) {
    switch (number) {
        case 1:
            // The accounts table comes first because tokens and records refer to it. Its id column
            // is the one part written differently for the two dialects.
            return std::string("CREATE TABLE accounts (") +
                   (postgres ? "id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY, "
                             : "id INTEGER PRIMARY KEY AUTOINCREMENT, ") +
                   "account TEXT NOT NULL UNIQUE, kind TEXT NOT NULL, password_hash TEXT NOT NULL, "
                   "created_at BIGINT NOT NULL, password_changed_at BIGINT NOT NULL);" +
                   kFirstSchemaTables;
    }
    throw StorageError("no migration " + std::to_string(number));
}

}  // namespace

int LatestSchemaVersion() { return kLatest; }

int Migrate(SqlConnection& connection) {
    const bool postgres = connection.Dialect() == SqlDialect::Postgres;
    SqlTransaction transaction(connection);
    // Transactional DDL on PostgreSQL: the lock holds until commit, so a second server waits and
    // then finds the schema done.
    if (postgres) connection.Query("SELECT pg_advisory_xact_lock(7305196113)", {});
    connection.ExecuteScript("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    const auto rows = connection.Query("SELECT version FROM schema_version", {});
    // A table without a row means a new database: it counts as version 0, and the row is inserted
    // so that the UPDATE at the end has one to change.
    int version = rows.empty() ? 0 : static_cast<int>(rows.front().Integer(0));
    if (rows.empty()) connection.Execute("INSERT INTO schema_version (version) VALUES (0)", {});
    // Checked before any migration runs, so a database from a newer server is refused instead of
    // being worked on with an unknown schema.
    if (version > LatestSchemaVersion())
        throw StorageError("the database is at schema version " + std::to_string(version) +
                           ", newer than this server's " + std::to_string(LatestSchemaVersion()) +
                           ": run a newer server");
    // A new database starts at 0, runs migration 1 and ends at 1; one already at 1 runs none.
    for (; version < LatestSchemaVersion(); ++version)
        connection.ExecuteScript(MigrationSql(version + 1, postgres));
    connection.Execute("UPDATE schema_version SET version = $1", {static_cast<std::int64_t>(version)});
    transaction.Commit();
    return version;
}

}  // namespace server
