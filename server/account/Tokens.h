#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "server/storage/Storage.h"
#include "server/util/Clock.h"

namespace server {

/// Sign-in tokens: issued at sign-in and registration, checked by the game service and the game
/// server, revoked at sign-out and by a password reset. Only their hashes are stored.
class Tokens {
public:
    Tokens(Storage& storage, const Clock& clock, std::chrono::seconds lifetime)
        : m_storage(storage), m_clock(clock), m_lifetime(lifetime) {}

    /// A new token for the account (the only time its text exists on the server).
    std::string Issue(AccountId account);
    /// The account of a live token; nothing for unknown, expired, revoked or malformed ones.
    std::optional<AccountId> Check(const std::string& token);
    bool Revoke(const std::string& token);
    void RevokeAll(AccountId account);

    /// 32 hex digits: anything else is not a token and is never looked up.
    static bool LooksLikeToken(const std::string& token);

private:
    Storage& m_storage;
    const Clock& m_clock;
    std::chrono::seconds m_lifetime;
};

}  // namespace server
