#pragma once

#include <filesystem>
#include <map>
#include <memory>

#include "server/storage/SqlConnection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

/// A connection to an SQLite file in WAL mode with synchronous=FULL: a commit returns only
/// once it is on disk, so an acknowledged upload survives a crash or a power cut.
class SqliteConnection final : public SqlConnection {
public:
    explicit SqliteConnection(const std::filesystem::path& file);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    SqlDialect Dialect() const override { return SqlDialect::Sqlite; }
    std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& parameters) override;
    std::int64_t Execute(std::string_view sql, const std::vector<SqlValue>& parameters) override;
    void ExecuteScript(std::string_view sql) override;
    void BeginWrite() override { ExecuteScript("BEGIN IMMEDIATE"); }

private:
    sqlite3_stmt* Prepared(std::string_view sql);
    std::vector<SqlRow> Run(std::string_view sql, const std::vector<SqlValue>& parameters);
    [[noreturn]] void Fail(std::string_view what) const;

    sqlite3* m_database = nullptr;
    std::map<std::string, sqlite3_stmt*, std::less<>> m_statements;
};

}  // namespace server
