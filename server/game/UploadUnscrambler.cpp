/*
 * Undoes the upload scrambling and confirms that the value belongs to the token sent with it.
 * Unscramble checks the length, then the trailing check characters, and only then decodes the hex
 * pairs.
 */
#include "server/game/UploadUnscrambler.h"

#include "engine/crypto/Crypto.h"

namespace server {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

// An MD5 digest has 32 hex characters, so m_p may be at most 23 for nine to remain.
std::string UploadUnscrambler::CheckCharacters(std::string_view token) const {
    std::string check = engine::crypto::ToHex(engine::crypto::Md5(token), true).substr(m_p, 9);
    return check;
}

std::string UploadUnscrambler::Unscramble(std::string_view value, std::string_view token) const {
    constexpr std::size_t kCheck = 9;
    // Two characters per byte must remain before the check: 13 characters leave 4, hence 2 bytes.
    // Exactly nine gives an empty text.
    if (value.size() < kCheck || (value.size() - kCheck) % 2 != 0)
        throw UnscrambleError("the scrambled value has the wrong length");
    if (value.substr(value.size() - kCheck) != CheckCharacters(token))
        throw UnscrambleError("the check characters do not belong to this sign-in");
    const std::string_view hex = value.substr(0, value.size() - kCheck);
    std::string text;
    text.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) throw UnscrambleError("the scrambled value is not hexadecimal");
        // With m_k = 5, "44" gives 0x44 ^ 0x05 = 0x41, the letter A.
        text += static_cast<char>(static_cast<std::uint8_t>(high * 16 + low) ^ m_k);
    }
    return text;
}

}  // namespace server
