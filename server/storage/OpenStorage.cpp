/*
 * Picks the database from the configuration and hands SqlStorage a pool with a factory for new
 * connections; SqlStorage's constructor migrates the schema.
 */
#include "server/storage/OpenStorage.h"

#include "server/storage/PostgresConnection.h"
#include "server/storage/SqlStorage.h"
#include "server/storage/SqliteConnection.h"

namespace server {

std::unique_ptr<Storage> OpenStorage(const ServerConfig& config) {
    ConnectionPool::Factory factory;
    if (config.databaseUrl.empty()) {
        // Each lambda captures its own copy of the path or URL, so the factory does not depend on
        // `config` staying alive.
        const std::filesystem::path file = config.SqlitePath();
        factory = [file] { return std::make_unique<SqliteConnection>(file); };
    } else if (IsPostgresUrl(config.databaseUrl)) {
        const std::string url = config.databaseUrl;
        factory = [url] { return std::make_unique<PostgresConnection>(url); };
    } else {
        throw StorageError("database.url must name PostgreSQL (postgresql://...); leave it empty for SQLite");
    }
    return std::make_unique<SqlStorage>(
        std::make_unique<ConnectionPool>(factory, config.databaseConnections));
}

}  // namespace server
