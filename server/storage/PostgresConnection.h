#pragma once

#include <map>
#include <string>

#include "server/storage/SqlConnection.h"

struct pg_conn;

namespace server {

/// A connection to PostgreSQL through libpq. Statements are prepared once per connection and
/// run with their values sent apart from the text. A connection the server lost is reset at the
/// next statement (the failed statement's request fails; the next one works again).
class PostgresConnection final : public SqlConnection {
public:
    /// `url`: a libpq connection URI (postgresql://...) or key=value string.
    explicit PostgresConnection(const std::string& url);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    SqlDialect Dialect() const override { return SqlDialect::Postgres; }
    std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& parameters) override;
    std::int64_t Execute(std::string_view sql, const std::vector<SqlValue>& parameters) override;
    void ExecuteScript(std::string_view sql) override;
    void BeginWrite() override { ExecuteScript("BEGIN"); }

private:
    struct Outcome {
        std::vector<SqlRow> rows;
        std::int64_t changed = 0;
    };
    Outcome Run(std::string_view sql, const std::vector<SqlValue>& parameters);
    const std::string& Prepared(std::string_view sql);
    void ResetIfLost();

    pg_conn* m_connection = nullptr;
    std::map<std::string, std::string, std::less<>> m_statements;  ///< text -> prepared name
};

/// True when a database URL names PostgreSQL rather than an SQLite file.
bool IsPostgresUrl(std::string_view url);

}  // namespace server
