#pragma once

#include <string>
#include <string_view>

#include "server/account/HashSlots.h"
#include "server/config/ServerConfig.h"

namespace server {

/// argon2id through libsodium. What is hashed is the text the app sends (the SHA-256 hex of the
/// password); only the argon2id string, with its salt and cost, is ever stored. At most
/// `hashesAtOnce` hashes or checks run at once; the others wait for a place.
class PasswordHasher {
public:
    PasswordHasher(PasswordCost cost, int hashesAtOnce);

    std::string Hash(std::string_view secret) const;
    bool Verify(const std::string& stored, std::string_view secret) const;
    /// True when `stored` was made with another cost than the configured one.
    bool NeedsRehash(const std::string& stored) const;
    /// Spends the time of one Verify on nothing, so an unknown account answers as slowly as a
    /// wrong password.
    void VerifyNothing(std::string_view secret) const;

    /// The places the hashes share.
    HashSlots& Slots() const { return m_slots; }

private:
    PasswordCost m_cost;
    mutable HashSlots m_slots;
    std::string m_decoy;
};

}  // namespace server
