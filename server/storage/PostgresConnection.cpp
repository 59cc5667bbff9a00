/*
 * Runs statements on PostgreSQL through libpq. Query and Execute share Run, which restores a lost
 * connection, looks up or prepares the statement, sends the values as text and copies the result
 * into rows. ExecuteScript takes the plain path without preparing. Failures leave as StorageError,
 * with a reason taken from the result if there is one, else from the connection.
 */
#include "server/storage/PostgresConnection.h"

#include <libpq-fe.h>

#include <memory>

namespace server {
namespace {

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// The primary message only: the detail line of a constraint failure repeats the values.
std::string ReasonOf(const PGresult* result, const PGconn* connection) {
    if (result != nullptr) {
        // PQresultErrorField gives null when the result has no such field; the connection's own
        // message then serves.
        if (const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)) return primary;
    }
    // libpq ends its messages with a newline, which would break up the exception text: "timeout\n"
    // becomes "timeout".
    std::string message = PQerrorMessage(connection);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return message;
}

}  // namespace

bool IsPostgresUrl(std::string_view url) {
    // The last test accepts libpq's key=value form, such as "host=db dbname=game", which has no
    // scheme to recognise.
    return url.starts_with("postgresql://") || url.starts_with("postgres://") ||
           url.find("dbname=") != std::string_view::npos;
}

PostgresConnection::PostgresConnection(const std::string& url) {
    m_connection = PQconnectdb(url.c_str());
    if (m_connection == nullptr || PQstatus(m_connection) != CONNECTION_OK) {
        // The reason is copied before PQfinish frees the connection that holds it. The destructor
        // does not run when a constructor throws, so the connection is closed here; PQfinish
        // accepts null.
        const std::string reason = m_connection ? ReasonOf(nullptr, m_connection) : "out of memory";
        PQfinish(m_connection);
        // The URL may hold a password: it is not repeated.
        throw StorageError("cannot connect to PostgreSQL: " + reason);
    }
    ExecuteScript("SET client_min_messages = warning");
}

PostgresConnection::~PostgresConnection() { PQfinish(m_connection); }

// Looks only at the status libpq last recorded and sends nothing to the server, so a drop shows up
// here once an earlier call has noticed it.
void PostgresConnection::ResetIfLost() {
    if (PQstatus(m_connection) == CONNECTION_OK) return;
    PQreset(m_connection);
    // Prepared statements belong to the server session, and a reset opens a new one. Keeping the
    // map would make Run execute names the new session does not know.
    m_statements.clear();
    if (PQstatus(m_connection) != CONNECTION_OK)
        throw StorageError("lost the connection to PostgreSQL: " + ReasonOf(nullptr, m_connection));
}

// The returned reference points into the map. It stays valid while other statements are added, but
// not past the clear in ResetIfLost, which is why Run resets first and looks up second.
const std::string& PostgresConnection::Prepared(std::string_view sql) {
    if (const auto found = m_statements.find(sql); found != m_statements.end()) return found->second;
    // Entries are removed only all together, so size + 1 is unused in this session: with two
    // statements cached, the next is velkie_3.
    std::string name = "velkie_" + std::to_string(m_statements.size() + 1);
    const std::string text(sql);
    Result result(PQprepare(m_connection, name.c_str(), text.c_str(), 0, nullptr), PQclear);
    if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK)
        throw StorageError("cannot prepare a statement: " + ReasonOf(result.get(), m_connection));
    // Stored only after the server accepted it, so a statement that failed to prepare is tried
    // afresh next time.
    return m_statements.emplace(text, std::move(name)).first->second;
}

PostgresConnection::Outcome PostgresConnection::Run(std::string_view sql,
                                                    const std::vector<SqlValue>& parameters) {
    ResetIfLost();
    const std::string& name = Prepared(sql);
    // Sized once, up front: `values` keeps pointers into these strings, and a growing vector would
    // move them and leave the pointers dangling.
    std::vector<std::string> texts(parameters.size());
    std::vector<const char*> values(parameters.size(), nullptr);
    std::vector<int> lengths(parameters.size(), 0);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (const auto* number = std::get_if<std::int64_t>(&parameters[i]))
            texts[i] = std::to_string(*number);
        else if (const auto* text = std::get_if<std::string>(&parameters[i]))
            texts[i] = *text;
        else
            continue;
        // A NULL parameter skips this through `continue` and keeps its null pointer, which libpq
        // sends as SQL NULL. An empty string gets a real pointer and stays an empty string.
        values[i] = texts[i].c_str();
        lengths[i] = static_cast<int>(texts[i].size());
    }
    Result result(PQexecPrepared(m_connection, name.c_str(), static_cast<int>(parameters.size()),
                                 values.data(), lengths.data(), nullptr, 0),
                  PQclear);
    // libpq may return no result at all, for example when out of memory; that counts as a fatal
    // error.
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        throw StorageError("a statement failed: " + ReasonOf(result.get(), m_connection));
    Outcome outcome;
    const int rows = PQntuples(result.get());
    const int columns = PQnfields(result.get());
    for (int row = 0; row < rows; ++row) {
        std::vector<SqlValue> cells;
        cells.reserve(static_cast<std::size_t>(columns));
        for (int column = 0; column < columns; ++column) {
            // PQgetvalue returns an empty string for NULL too, so only this check tells the two
            // apart.
            if (PQgetisnull(result.get(), row, column))
                cells.emplace_back(std::monostate{});
            else
                cells.emplace_back(
                    std::string(PQgetvalue(result.get(), row, column),
                                static_cast<std::size_t>(PQgetlength(result.get(), row, column))));
        }
        // The result format asked for is text, so a count of 42 arrives as "42" and
        // SqlRow::Integer parses it.
        outcome.rows.emplace_back(std::move(cells));
    }
    const char* changed = PQcmdTuples(result.get());
    // PQcmdTuples gives the count as text, "3" for three updated rows, and an empty string for
    // commands without one, which std::stoll would reject.
    outcome.changed = changed && *changed ? std::stoll(changed) : 0;
    return outcome;
}

std::vector<SqlRow> PostgresConnection::Query(std::string_view sql, const std::vector<SqlValue>& parameters) {
    return Run(sql, parameters).rows;
}

std::int64_t PostgresConnection::Execute(std::string_view sql, const std::vector<SqlValue>& parameters) {
    return Run(sql, parameters).changed;
}

void PostgresConnection::ExecuteScript(std::string_view sql) {
    ResetIfLost();
    const std::string text(sql);
    // PQexec accepts several statements separated by semicolons, which a prepared statement cannot
    // hold; the result is that of the last one run.
    Result result(PQexec(m_connection, text.c_str()), PQclear);
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw StorageError("a database command failed: " + ReasonOf(result.get(), m_connection));
}

}  // namespace server
