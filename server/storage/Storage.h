#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace server {

using AccountId = std::int64_t;

struct AccountRow {
    AccountId id = 0;
    std::string account;
    std::string kind;          ///< "Email" or "Phone"
    std::string passwordHash;  ///< argon2id string
};

struct CodeRow {
    std::string codeHash;
    std::int64_t createdAt = 0;  ///< ms since the Unix epoch
    std::int64_t expiresAt = 0;
    int attempts = 0;  ///< checks made against it, this one included
};

struct RecordRow {
    std::string value;          ///< the save record's JSON text
    std::int64_t dataTime = 0;  ///< the record's own DataTime, in its 100 ns ticks
    std::int64_t storedAt = 0;  ///< ms since the Unix epoch
};

/// What the server keeps: accounts, sign-in tokens, verification codes, attempt counters and
/// save records. Every call is one atomic step, durable when it returns; implementations are
/// safe to call from many threads at once. Tokens and codes arrive already hashed. Failures
/// raise StorageError.
class Storage {
public:
    virtual ~Storage() = default;

    /// The schema version the database is at.
    virtual int SchemaVersion() = 0;

    /// A new account; nothing when the account name is taken.
    virtual std::optional<AccountId> CreateAccount(const std::string& account, const std::string& kind,
                                                   const std::string& passwordHash, std::int64_t now) = 0;
    virtual std::optional<AccountRow> FindAccount(const std::string& account) = 0;
    virtual void SetPasswordHash(AccountId id, const std::string& passwordHash, std::int64_t now) = 0;

    virtual void AddToken(const std::string& tokenHash, AccountId id, std::int64_t now,
                          std::int64_t expiresAt) = 0;
    /// The account of a token that is neither expired nor revoked.
    virtual std::optional<AccountId> FindLiveToken(const std::string& tokenHash, std::int64_t now) = 0;
    /// True when a live token was revoked.
    virtual bool RevokeToken(const std::string& tokenHash, std::int64_t now) = 0;
    virtual void RevokeAllTokens(AccountId id, std::int64_t now) = 0;

    /// Replaces the account's code with a new one (a new code ends the old one).
    virtual void PutCode(const std::string& account, const std::string& codeHash, std::int64_t now,
                         std::int64_t expiresAt) = 0;
    /// The account's latest code, live or not, as it stands (for the resend lock).
    virtual std::optional<CodeRow> FindCode(const std::string& account) = 0;
    /// Counts one check against the account's live code and returns it: nothing when there is
    /// none, it has expired, was used, or already had `maxAttempts` checks.
    virtual std::optional<CodeRow> CountCodeCheck(const std::string& account, std::int64_t now,
                                                  int maxAttempts) = 0;
    /// Uses the code up; true for the one caller that did (a code works once).
    virtual bool UseCode(const std::string& account, const std::string& codeHash, std::int64_t now) = 0;

    /// Adds one to the counter of (scope, subject) in the window starting at `windowStart` and
    /// returns the new count.
    virtual int CountAttempt(const std::string& scope, const std::string& subject,
                             std::int64_t windowStart) = 0;
    virtual int Attempts(const std::string& scope, const std::string& subject, std::int64_t windowStart) = 0;
    virtual void ClearAttempts(const std::string& scope, const std::string& subject) = 0;
    /// Drops counters of windows that started before `before`.
    virtual void PruneAttempts(std::int64_t before) = 0;

    /// Stores the record unless the stored one carries a later DataTime; true when stored.
    virtual bool PutRecord(AccountId id, const std::string& key, const RecordRow& record) = 0;
    virtual std::optional<RecordRow> FindRecord(AccountId id, const std::string& key) = 0;
};

}  // namespace server
