/*
 * Carries out the storage operations as SQL, mostly one statement per call on a connection taken
 * from the pool. Rules that must hold between simultaneous requests, such as using a code once,
 * sit in the WHERE and ON CONFLICT clauses, so the database decides them in one step and the
 * affected or returned rows tell the outcome. Times come from the caller and must share one unit.
 * Record writes go through the group commit instead.
 */
#include "server/storage/SqlStorage.h"

#include "server/storage/Migrations.h"

namespace server {
namespace {

// Relies on the column order code_hash, created_at, expires_at, attempts; FindCode and
// CountCodeCheck must both list them so.
CodeRow CodeOf(const SqlRow& row) {
    return {row.Text(0), row.Integer(1), row.Integer(2), static_cast<int>(row.Integer(3))};
}

}  // namespace

// `m_records` keeps a reference to the pool, so it is built from the member, as the parameter has
// been moved from. If the migration throws, no storage object comes into being.
SqlStorage::SqlStorage(std::unique_ptr<ConnectionPool> pool) : m_pool(std::move(pool)), m_records(*m_pool) {
    auto connection = m_pool->Take();
    Migrate(*connection);
}

int SqlStorage::SchemaVersion() {
    auto connection = m_pool->Take();
    const auto rows = connection->Query("SELECT version FROM schema_version", {});
    // A version table without a row reads as version 0.
    return rows.empty() ? 0 : static_cast<int>(rows.front().Integer(0));
}

std::optional<AccountId> SqlStorage::CreateAccount(const std::string& account, const std::string& kind,
                                                   const std::string& passwordHash, std::int64_t now) {
    auto connection = m_pool->Take();
    // An account name already taken inserts nothing and returns no row, which becomes nullopt.
    // Checking first with a SELECT would let two requests both find the name free. $4 is used
    // twice, so the password's change time starts equal to the creation time.
    const auto rows = connection->Query(
        "INSERT INTO accounts (account, kind, password_hash, created_at, password_changed_at) "
        "VALUES ($1, $2, $3, $4, $4) ON CONFLICT (account) DO NOTHING RETURNING id",
        {account, kind, passwordHash, now});
    if (rows.empty()) return std::nullopt;
    return rows.front().Integer(0);
}

std::optional<AccountRow> SqlStorage::FindAccount(const std::string& account) {
    auto connection = m_pool->Take();
    const auto rows = connection->Query(
        "SELECT id, account, kind, password_hash FROM accounts WHERE account = $1", {account});
    if (rows.empty()) return std::nullopt;
    const SqlRow& row = rows.front();
    return AccountRow{row.Integer(0), row.Text(1), row.Text(2), row.Text(3)};
}

void SqlStorage::SetPasswordHash(AccountId id, const std::string& passwordHash, std::int64_t now) {
    auto connection = m_pool->Take();
    // An unknown id changes no row and raises no error. Tokens are not touched; ending sessions
    // takes a separate RevokeAllTokens.
    connection->Execute("UPDATE accounts SET password_hash = $1, password_changed_at = $2 WHERE id = $3",
                        {passwordHash, now, id});
}

void SqlStorage::AddToken(const std::string& tokenHash, AccountId id, std::int64_t now,
                          std::int64_t expiresAt) {
    auto connection = m_pool->Take();
    connection->Execute(
        "INSERT INTO tokens (token_hash, account_id, created_at, expires_at) VALUES ($1, $2, $3, $4)",
        {tokenHash, id, now, expiresAt});
}

std::optional<AccountId> SqlStorage::FindLiveToken(const std::string& tokenHash, std::int64_t now) {
    auto connection = m_pool->Take();
    // The expiry is exclusive: a token with expires_at 1000 is found at 999 and no longer at 1000.
    // Unknown, revoked and expired tokens all give the same nullopt.
    const auto rows = connection->Query(
        "SELECT account_id FROM tokens WHERE token_hash = $1 AND revoked_at IS NULL AND expires_at > $2",
        {tokenHash, now});
    if (rows.empty()) return std::nullopt;
    return rows.front().Integer(0);
}

bool SqlStorage::RevokeToken(const std::string& tokenHash, std::int64_t now) {
    auto connection = m_pool->Take();
    // True only for the call that did the revoking; a repeat matches no row and returns false, and
    // the first revocation time stays.
    return connection->Execute(
               "UPDATE tokens SET revoked_at = $1 WHERE token_hash = $2 AND revoked_at IS NULL",
               {now, tokenHash}) > 0;
}

void SqlStorage::RevokeAllTokens(AccountId id, std::int64_t now) {
    auto connection = m_pool->Take();
    // Tokens revoked earlier keep their original time.
    connection->Execute("UPDATE tokens SET revoked_at = $1 WHERE account_id = $2 AND revoked_at IS NULL",
                        {now, id});
}

void SqlStorage::PutCode(const std::string& account, const std::string& codeHash, std::int64_t now,
                         std::int64_t expiresAt) {
    auto connection = m_pool->Take();
    // An account has one code row at most. A new code overwrites the old one and clears its
    // attempts and used mark, so the previous code stops working and the new one starts with a
    // full allowance.
    connection->Execute(
        "INSERT INTO verification_codes (account, code_hash, created_at, expires_at, attempts, used_at) "
        "VALUES ($1, $2, $3, $4, 0, NULL) ON CONFLICT (account) DO UPDATE SET code_hash = "
        "excluded.code_hash, "
        "created_at = excluded.created_at, expires_at = excluded.expires_at, attempts = 0, used_at = NULL",
        {account, codeHash, now, expiresAt});
}

std::optional<CodeRow> SqlStorage::FindCode(const std::string& account) {
    auto connection = m_pool->Take();
    // Returns the row even when the code is used, expired or out of attempts; CountCodeCheck
    // applies those conditions.
    const auto rows = connection->Query(
        "SELECT code_hash, created_at, expires_at, attempts FROM verification_codes WHERE account = $1",
        {account});
    if (rows.empty()) return std::nullopt;
    return CodeOf(rows.front());
}

// Counts the check before the caller compares hashes, in the same statement that tests the limit,
// so parallel guesses cannot pass it together. With maxAttempts 5, a row at 4 becomes 5 and is
// returned; the next call matches nothing. Missing, used and expired codes give nullopt as well.
std::optional<CodeRow> SqlStorage::CountCodeCheck(const std::string& account, std::int64_t now,
                                                  int maxAttempts) {
    auto connection = m_pool->Take();
    const auto rows = connection->Query(
        "UPDATE verification_codes SET attempts = attempts + 1 WHERE account = $1 AND used_at IS NULL "
        "AND expires_at > $2 AND attempts < $3 RETURNING code_hash, created_at, expires_at, attempts",
        {account, now, static_cast<std::int64_t>(maxAttempts)});
    if (rows.empty()) return std::nullopt;
    return CodeOf(rows.front());
}

bool SqlStorage::UseCode(const std::string& account, const std::string& codeHash, std::int64_t now) {
    auto connection = m_pool->Take();
    // Of two requests with the same code, only one finds used_at still NULL and gets true.
    // Matching the hash keeps a code that PutCode has since replaced from using up the new one.
    return connection->Execute(
               "UPDATE verification_codes SET used_at = $1 WHERE account = $2 AND code_hash = $3 AND used_at "
               "IS NULL "
               "AND expires_at > $1",
               {now, account, codeHash}) > 0;
}

int SqlStorage::CountAttempt(const std::string& scope, const std::string& subject, std::int64_t windowStart) {
    auto connection = m_pool->Take();
    // The first attempt in a window inserts 1, later ones add to it, and the new total comes back
    // from the same statement, so simultaneous attempts each get their own number: 1, 2, 3.
    const auto rows = connection->Query(
        "INSERT INTO attempts (scope, subject, window_start, count) VALUES ($1, $2, $3, 1) "
        "ON CONFLICT (scope, subject, window_start) DO UPDATE SET count = attempts.count + 1 RETURNING count",
        {scope, subject, windowStart});
    return rows.empty() ? 0 : static_cast<int>(rows.front().Integer(0));
}

// Reads the count without adding to it; no row means 0. `windowStart` must equal the value given
// to CountAttempt exactly.
int SqlStorage::Attempts(const std::string& scope, const std::string& subject, std::int64_t windowStart) {
    auto connection = m_pool->Take();
    const auto rows = connection->Query(
        "SELECT count FROM attempts WHERE scope = $1 AND subject = $2 AND window_start = $3",
        {scope, subject, windowStart});
    return rows.empty() ? 0 : static_cast<int>(rows.front().Integer(0));
}

void SqlStorage::ClearAttempts(const std::string& scope, const std::string& subject) {
    auto connection = m_pool->Take();
    // Removes the counts of every window for this scope and subject, not just the current one.
    connection->Execute("DELETE FROM attempts WHERE scope = $1 AND subject = $2", {scope, subject});
}

void SqlStorage::PruneAttempts(std::int64_t before) {
    auto connection = m_pool->Take();
    // A window starting exactly at `before` is kept.
    connection->Execute("DELETE FROM attempts WHERE window_start < $1", {before});
}

bool SqlStorage::PutRecord(AccountId id, const std::string& key, const RecordRow& record) {
    // No connection is taken here: a caller waiting for its group would otherwise hold one that
    // the committing thread may need.
    return m_records.Put(id, key, record);
}

std::optional<RecordRow> SqlStorage::FindRecord(AccountId id, const std::string& key) {
    auto connection = m_pool->Take();
    const auto rows = connection->Query(
        "SELECT value, data_time, stored_at FROM records WHERE account_id = $1 AND record_key = $2",
        {id, key});
    // nullopt means no record under this key; a record with an empty value still comes back as a
    // row.
    if (rows.empty()) return std::nullopt;
    const SqlRow& row = rows.front();
    return RecordRow{row.Text(0), row.Integer(1), row.Integer(2)};
}

}  // namespace server
