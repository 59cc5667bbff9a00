/*
 * Runs libsodium's argon2id for hashing and checking, holding a place from m_slots for the length
 * of each run. The constructor starts libsodium before it hashes the decoy that VerifyNothing
 * later checks against.
 */
#include "server/account/PasswordHasher.h"

#include <sodium.h>

#include <stdexcept>

namespace server {

PasswordHasher::PasswordHasher(PasswordCost cost, int hashesAtOnce) : m_cost(cost), m_slots(hashesAtOnce) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
    // Made with the configured cost, so checking it takes about as long as checking a stored hash
    // of that cost.
    m_decoy = Hash("decoy");
}

std::string PasswordHasher::Hash(std::string_view secret) const {
    const HashSlots::Slot slot = m_slots.Take();
    char out[crypto_pwhash_STRBYTES];
    // libsodium takes the memory in bytes: 65536 KiB becomes 67108864.
    if (crypto_pwhash_str_alg(out, secret.data(), secret.size(), m_cost.iterations,
                              static_cast<std::size_t>(m_cost.memoryKiB * 1024),
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("argon2id ran out of memory");
    return out;
}

bool PasswordHasher::Verify(const std::string& stored, std::string_view secret) const {
    const HashSlots::Slot slot = m_slots.Take();
    // Salt and cost come from `stored`, so hashes made under an earlier cost still verify.
    return crypto_pwhash_str_verify(stored.c_str(), secret.data(), secret.size()) == 0;
}

bool PasswordHasher::NeedsRehash(const std::string& stored) const {
    // A string libsodium cannot parse gives -1, and so also counts as true.
    return crypto_pwhash_str_needs_rehash(stored.c_str(), m_cost.iterations,
                                          static_cast<std::size_t>(m_cost.memoryKiB * 1024)) != 0;
}

void PasswordHasher::VerifyNothing(std::string_view secret) const { (void)Verify(m_decoy, secret); }

}  // namespace server
