/*
 * Runs statements on an SQLite file. Query and Execute both go through Run, which fetches a cached
 * prepared statement, binds the values, steps through the rows and copies the cells out; a guard
 * then makes the statement ready for reuse. The connection is opened without SQLite's own mutex,
 * so one thread at a time may use it. Errors become StorageError with SQLite's message.
 */
#include "server/storage/SqliteConnection.h"

#include <sqlite3.h>

namespace server {
namespace {

// "$1" -> "?1": one statement text serves both databases.
std::string NumberedPlaceholders(std::string_view sql) {
    std::string text(sql);
    // Replaces every '$', even inside a quoted literal, so statement texts may use it for
    // placeholders only.
    for (char& c : text) {
        if (c == '$') c = '?';
    }
    return text;
}

// Returns a cached statement to its starting state when Run ends, by return or by exception.
// Without the reset it could keep its read lock and refuse new bindings; without the clearing it
// would hold on to the last values.
class StatementReset {
public:
    explicit StatementReset(sqlite3_stmt* statement) : m_statement(statement) {}
    ~StatementReset() {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;

private:
    sqlite3_stmt* m_statement;
};

}  // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& file) {
    const int opened = sqlite3_open_v2(
        file.c_str(), &m_database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (opened != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. It carries the message, so
        // that is copied before the handle is closed.
        const std::string reason = m_database ? sqlite3_errmsg(m_database) : sqlite3_errstr(opened);
        sqlite3_close(m_database);
        throw StorageError("cannot open the database " + file.string() + ": " + reason);
    }
    sqlite3_extended_result_codes(m_database, 1);
    // Other connections (threads, a second process during a restart) wait for the write lock.
    sqlite3_busy_timeout(m_database, 10'000);
    // Comes after the busy timeout, since switching to WAL may itself have to wait for a lock. WAL
    // lets readers go on during a write, FULL syncs at each commit, and foreign keys are off in
    // SQLite unless a connection turns them on.
    try {
        ExecuteScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the handle is closed here.
        sqlite3_close(m_database);
        throw;
    }
}

SqliteConnection::~SqliteConnection() {
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones.
    for (auto& [text, statement] : m_statements) sqlite3_finalize(statement);
    sqlite3_close(m_database);
}

// Must be called right after the failing call, as another SQLite call on this connection may
// replace the message.
void SqliteConnection::Fail(std::string_view what) const {
    throw StorageError(std::string(what) + ": " + sqlite3_errmsg(m_database));
}

sqlite3_stmt* SqliteConnection::Prepared(std::string_view sql) {
    if (const auto found = m_statements.find(sql); found != m_statements.end()) return found->second;
    const std::string text = NumberedPlaceholders(sql);
    sqlite3_stmt* statement = nullptr;
    // The length includes the terminating zero, which spares SQLite a copy of the text. The
    // persistent flag tells it that the statement will be kept for long.
    if (sqlite3_prepare_v3(m_database, text.c_str(), static_cast<int>(text.size() + 1),
                           SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
        Fail("cannot prepare a statement");
    // The key is the text as the caller wrote it, with '$', because that is what the lookup above
    // compares.
    m_statements.emplace(std::string(sql), statement);
    return statement;
}

std::vector<SqlRow> SqliteConnection::Run(std::string_view sql, const std::vector<SqlValue>& parameters) {
    sqlite3_stmt* statement = Prepared(sql);
    StatementReset reset(statement);
    // SQLite would treat an unbound parameter as NULL without an error. The count is the highest
    // number used, so a text with $1, $2, $3, $4, $4 expects four values.
    if (static_cast<int>(parameters.size()) != sqlite3_bind_parameter_count(statement))
        throw StorageError("a statement got " + std::to_string(parameters.size()) + " values for " +
                           std::to_string(sqlite3_bind_parameter_count(statement)) + " parameters");
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        // SQLite numbers parameters from 1, the vector from 0.
        const int index = static_cast<int>(i + 1);
        int bound = SQLITE_OK;
        if (const auto* number = std::get_if<std::int64_t>(&parameters[i]))
            bound = sqlite3_bind_int64(statement, index, *number);
        else if (const auto* text = std::get_if<std::string>(&parameters[i]))
            bound = sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_TRANSIENT,
                                        SQLITE_UTF8);
        else
            bound = sqlite3_bind_null(statement, index);
        if (bound != SQLITE_OK) Fail("cannot bind a value");
    }
    std::vector<SqlRow> rows;
    for (;;) {
        const int step = sqlite3_step(statement);
        // Stepping on to SQLITE_DONE also completes the statement, so a write outside a
        // transaction is committed by then and a failure to commit is reported here.
        if (step == SQLITE_DONE) break;
        if (step != SQLITE_ROW) Fail("a statement failed");
        const int columns = sqlite3_column_count(statement);
        std::vector<SqlValue> cells;
        cells.reserve(static_cast<std::size_t>(columns));
        for (int column = 0; column < columns; ++column) {
            switch (sqlite3_column_type(statement, column)) {
                case SQLITE_NULL:
                    cells.emplace_back(std::monostate{});
                    break;
                case SQLITE_INTEGER:
                    cells.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(statement, column)));
                    break;
                default: {
                    // The text is asked for before its size, because this call may convert the
                    // value and so change the byte count. The size, not a terminator, sets the
                    // length, so embedded zero bytes survive.
                    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                    const int size = sqlite3_column_bytes(statement, column);
                    cells.emplace_back(std::string(data ? data : "", static_cast<std::size_t>(size)));
                }
            }
        }
        rows.emplace_back(std::move(cells));
    }
    return rows;
}

std::vector<SqlRow> SqliteConnection::Query(std::string_view sql, const std::vector<SqlValue>& parameters) {
    return Run(sql, parameters);
}

std::int64_t SqliteConnection::Execute(std::string_view sql, const std::vector<SqlValue>& parameters) {
    Run(sql, parameters);
    // Gives the count of the latest INSERT, UPDATE or DELETE on this connection, so it is read
    // before another statement runs.
    return sqlite3_changes64(m_database);
}

void SqliteConnection::ExecuteScript(std::string_view sql) {
    const std::string text(sql);
    char* message = nullptr;
    if (sqlite3_exec(m_database, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        // The message is allocated by SQLite and may be null; it is copied first and then released
        // with sqlite3_free, which accepts null.
        const std::string reason = message ? message : sqlite3_errmsg(m_database);
        sqlite3_free(message);
        throw StorageError("a database command failed: " + reason);
    }
}

}  // namespace server
