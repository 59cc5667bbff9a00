#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace server {

/// A database that failed or refused a statement. The message names the statement's purpose
/// and the database's reason, never a bound value.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A bound parameter or a result cell: NULL, a whole number or text.
using SqlValue = std::variant<std::monostate, std::int64_t, std::string>;

/// One result row. Cells come back as the database gives them: SQLite keeps numbers as numbers,
/// PostgreSQL's text results are numbers written out; Integer() reads either.
class SqlRow {
public:
    explicit SqlRow(std::vector<SqlValue> cells) : m_cells(std::move(cells)) {}
    bool IsNull(std::size_t column) const;
    std::int64_t Integer(std::size_t column) const;
    std::string Text(std::size_t column) const;
    std::optional<std::string> OptionalText(std::size_t column) const;

private:
    const SqlValue& Cell(std::size_t column) const;
    std::vector<SqlValue> m_cells;
};

enum class SqlDialect { Sqlite, Postgres };

/// One connection to the database. Statements are written with $1, $2, ... placeholders and
/// always run prepared, with their values bound, never pasted into the text. Not thread-safe:
/// one thread at a time (the pool hands connections out).
class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    virtual SqlDialect Dialect() const = 0;

    /// Runs a prepared statement; returns its rows (none for statements without results).
    virtual std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& parameters) = 0;
    /// Runs a prepared statement; returns the number of rows it changed.
    virtual std::int64_t Execute(std::string_view sql, const std::vector<SqlValue>& parameters) = 0;
    /// Runs fixed statements without parameters (schema changes, transaction control).
    virtual void ExecuteScript(std::string_view sql) = 0;

    /// Starts a transaction that takes the write lock at once (SQLite's BEGIN IMMEDIATE), so two
    /// writers never deadlock upgrading read locks.
    virtual void BeginWrite() = 0;
    void Commit() { ExecuteScript("COMMIT"); }
    void Rollback() { ExecuteScript("ROLLBACK"); }
};

/// Commits when Commit() is called; rolls back if it goes out of scope before.
class SqlTransaction {
public:
    explicit SqlTransaction(SqlConnection& connection) : m_connection(connection) {
        m_connection.BeginWrite();
    }
    ~SqlTransaction() {
        if (!m_done) {
            try {
                m_connection.Rollback();
            } catch (...) {
                // The connection is already broken; nothing more to undo.
            }
        }
    }
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;
    void Commit() {
        m_connection.Commit();
        m_done = true;
    }

private:
    SqlConnection& m_connection;
    bool m_done = false;
};

}  // namespace server
