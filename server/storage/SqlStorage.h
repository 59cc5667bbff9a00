/*
 * Declares the SQL-backed storage. It owns the connection pool and shares it with the group commit
 * for record writes; other operations take a connection per call. Lookups report a missing row as
 * nullopt, while database failures arrive as StorageError.
 */
#pragma once

#include <memory>

#include "server/storage/ConnectionPool.h"
#include "server/storage/RecordGroupCommit.h"
#include "server/storage/Storage.h"

namespace server {

/// Storage over SQL: SQLite or PostgreSQL, the same statements for both.
class SqlStorage final : public Storage {
public:
    /// Migrates the schema with one of the pool's connections before anything else.
    explicit SqlStorage(std::unique_ptr<ConnectionPool> pool);

    int SchemaVersion() override;
    std::optional<AccountId> CreateAccount(const std::string& account, const std::string& kind,
                                           const std::string& passwordHash, std::int64_t now) override;
    std::optional<AccountRow> FindAccount(const std::string& account) override;
    void SetPasswordHash(AccountId id, const std::string& passwordHash, std::int64_t now) override;
    void AddToken(const std::string& tokenHash, AccountId id, std::int64_t now,
                  std::int64_t expiresAt) override;
    // The account that owns the token, or nullopt unless it is unrevoked and unexpired at `now`.
    std::optional<AccountId> FindLiveToken(const std::string& tokenHash, std::int64_t now) override;
    bool RevokeToken(const std::string& tokenHash, std::int64_t now) override;
    void RevokeAllTokens(AccountId id, std::int64_t now) override;
    void PutCode(const std::string& account, const std::string& codeHash, std::int64_t now,
                 std::int64_t expiresAt) override;
    std::optional<CodeRow> FindCode(const std::string& account) override;
    // Spends one attempt and returns the row with the raised count; call it before comparing the
    // code, then UseCode on a match.
    std::optional<CodeRow> CountCodeCheck(const std::string& account, std::int64_t now,
                                          int maxAttempts) override;
    bool UseCode(const std::string& account, const std::string& codeHash, std::int64_t now) override;
    // Adds one attempt and returns the window's new total, this attempt included.
    int CountAttempt(const std::string& scope, const std::string& subject, std::int64_t windowStart) override;
    int Attempts(const std::string& scope, const std::string& subject, std::int64_t windowStart) override;
    void ClearAttempts(const std::string& scope, const std::string& subject) override;
    void PruneAttempts(std::int64_t before) override;
    // False means a record with a later time is already stored, not that the write failed;
    // failures throw.
    bool PutRecord(AccountId id, const std::string& key, const RecordRow& record) override;
    std::optional<RecordRow> FindRecord(AccountId id, const std::string& key) override;

private:
    // Members are destroyed in reverse order, so the pool outlives `m_records`.
    std::unique_ptr<ConnectionPool> m_pool;
    RecordGroupCommit m_records;  ///< after m_pool, which it uses
};

}  // namespace server
