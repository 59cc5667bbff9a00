#pragma once

#include <string>
#include <string_view>

#include "server/config/ServerConfig.h"

namespace server {

/// argon2id through libsodium. What is hashed is the text the app sends (the SHA-256 hex of the
/// password); only the argon2id string, with its salt and cost, is ever stored.
class PasswordHasher {
public:
    explicit PasswordHasher(PasswordCost cost);

    std::string Hash(std::string_view secret) const;
    bool Verify(const std::string& stored, std::string_view secret) const;
    /// True when `stored` was made with another cost than the configured one.
    bool NeedsRehash(const std::string& stored) const;
    /// Spends the time of one Verify on nothing, so an unknown account answers as slowly as a
    /// wrong password.
    void VerifyNothing(std::string_view secret) const;

private:
    PasswordCost m_cost;
    std::string m_decoy;
};

}  // namespace server
