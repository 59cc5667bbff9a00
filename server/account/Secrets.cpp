/*
 * Draws tokens and codes from libsodium's random generator, and digests secrets for storage.
 */
#include "server/account/Secrets.h"

#include <sodium.h>

#include <array>
#include <cstdio>
#include <stdexcept>

#include "engine/crypto/Crypto.h"

namespace server {
namespace {

void EnsureSodium() {
    // Repeated calls are fine: sodium_init returns 1 when it has already run, and only a negative
    // result is a failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
}

}  // namespace

std::string NewToken() {
    EnsureSodium();
    std::array<std::uint8_t, 16> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    return engine::crypto::ToHex(bytes);
}

std::string NewVerificationCode() {
    EnsureSodium();
    char digits[8];
    // The bound is exclusive, so the largest draw is 999999; padding keeps small ones at six
    // digits, 42 becoming "000042".
    std::snprintf(digits, sizeof digits, "%06u", static_cast<unsigned>(randombytes_uniform(1'000'000)));
    return digits;
}

std::string HashSecret(std::string_view secret) {
    return engine::crypto::ToHex(engine::crypto::Sha256(secret));
}

}  // namespace server
