/*
 * Wraps the OpenSSL calls for digests, MACs, Base64 and random bytes in functions that hand back
 * whole containers or throw. Digests and HMACs run through one shared helper each, which takes the
 * algorithm, while the GUID builder combines the random source with the hex writer. A failed
 * OpenSSL call goes to one raising function that reads the thread's error queue, so nothing may
 * call OpenSSL in between. Base64 and random data are processed in pieces because the library
 * takes those lengths as int.
 */
#include "engine/crypto/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/core/Errors.h"

namespace engine::crypto {
namespace {

// Reports the oldest entry of the calling thread's error queue and then empties the queue, so
// leftovers cannot be blamed on a later failure. Code 0 means the queue was empty, and the message
// then stops at "failed".
[[noreturn]] void RaiseOpenSslError(const char* operation) {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    std::string message = std::string(operation) + " failed";
    if (code != 0) {
        char text[256];
        ERR_error_string_n(code, text, sizeof text);
        message += ": ";
        message += text;
    }
    throw EngineError(message);
}

// Size has to equal the algorithm's digest length, because EVP_Digest writes into the array
// without being told how large it is.
template <std::size_t Size>
std::array<std::uint8_t, Size> Digest(const EVP_MD* algorithm, std::string_view data, const char* name) {
    std::array<std::uint8_t, Size> digest{};
    unsigned int length = 0;
    if (algorithm == nullptr ||
        EVP_Digest(data.data(), data.size(), digest.data(), &length, algorithm, nullptr) != 1)
        RaiseOpenSslError(name);
    if (length != Size) throw EngineError(std::string(name) + " returned a digest of unexpected length");
    return digest;
}

Bytes Hmac(const char* digestName, std::string_view key, std::string_view data) {
    // The buffer starts at the largest digest size and is cut to the length reported: 20 bytes for
    // SHA1, 32 for SHA256.
    Bytes mac(EVP_MAX_MD_SIZE);
    std::size_t length = 0;
    // An empty key must still be a valid pointer for the MAC provider.
    static const std::uint8_t emptyKey = 0;
    const void* keyBytes = key.empty() ? &emptyKey : static_cast<const void*>(key.data());
    if (EVP_Q_mac(nullptr, "HMAC", nullptr, digestName, nullptr, keyBytes, key.size(),
                  reinterpret_cast<const unsigned char*>(data.data()), data.size(), mac.data(), mac.size(),
                  &length) == nullptr)
        RaiseOpenSslError("HMAC");
    mac.resize(length);
    return mac;
}

// EVP_EncodeBlock and EVP_DecodeBlock take int lengths; whole Base64 groups are fed per call.
constexpr std::size_t kEncodeChunk = 3 * (1u << 20);
// Multiples of 3 bytes and 4 characters keep padding out of every piece but the last, so the
// pieces can simply be joined. A full encoding piece of 3145728 bytes gives 4194304 characters,
// exactly one decoding piece.
constexpr std::size_t kDecodeChunk = 4 * (1u << 20);

bool IsBase64Alphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::array<std::uint8_t, 16> Md5(std::string_view data) { return Digest<16>(EVP_md5(), data, "MD5"); }

std::array<std::uint8_t, 32> Sha256(std::string_view data) {
    return Digest<32>(EVP_sha256(), data, "SHA-256");
}

Bytes HmacSha1(std::string_view key, std::string_view data) { return Hmac("SHA1", key, data); }

Bytes HmacSha256(std::string_view key, std::string_view data) { return Hmac("SHA256", key, data); }

std::string ToHex(std::span<const std::uint8_t> bytes, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes) {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0x0F]);
    }
    return text;
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::vector<unsigned char> block;
    for (std::size_t offset = 0; offset < bytes.size(); offset += kEncodeChunk) {
        const std::size_t count = std::min(kEncodeChunk, bytes.size() - offset);
        // EVP_EncodeBlock writes a terminating NUL after the text.
        block.resize((count + 2) / 3 * 4 + 1);
        const int written = EVP_EncodeBlock(block.data(), bytes.data() + offset, static_cast<int>(count));
        if (written < 0) RaiseOpenSslError("Base64 encoding");
        text.append(reinterpret_cast<const char*>(block.data()), static_cast<std::size_t>(written));
    }
    return text;
}

std::string Base64Encode(std::string_view text) {
    return Base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

Bytes Base64Decode(std::string_view text) {
    // EVP_DecodeBlock skips white space, accepts "=" anywhere and counts padding as data,
    // so the text is checked here first and the padding taken off the count afterwards.
    if (text.size() % 4 != 0)
        throw EngineError("Base64 text has " + std::to_string(text.size()) +
                          " characters, which is not a multiple of 4");
    std::size_t padding = 0;
    // A non-empty text has at least 4 characters here, so size() - 2 is in range. "TQ==" has
    // padding 2, "TWE=" has 1.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    // Only the padding counted above is exempt: "TQ=A" counts none and is refused at offset 2.
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsBase64Alphabet(text[i]))
            throw EngineError("Base64 text has an invalid character at offset " + std::to_string(i));
    }

    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::vector<unsigned char> block;
    for (std::size_t offset = 0; offset < text.size(); offset += kDecodeChunk) {
        const std::size_t count = std::min(kDecodeChunk, text.size() - offset);
        block.resize(count / 4 * 3);
        const int written =
            EVP_DecodeBlock(block.data(), reinterpret_cast<const unsigned char*>(text.data()) + offset,
                            static_cast<int>(count));
        if (written < 0 || static_cast<std::size_t>(written) != block.size())
            RaiseOpenSslError("Base64 decoding");
        bytes.insert(bytes.end(), block.begin(), block.end());
    }
    // "TQ==" decodes to 3 bytes, of which the 2 padding bytes go, leaving one.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string NewGuid() {
    std::array<std::uint8_t, 16> bytes{};
    SecureRandomBytes(bytes);
    // Only the high digit is fixed: 0xAB becomes 0x4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    // The top two bits become 10, so this digit is 8, 9, a or b: 0xFF becomes 0xBF.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    const std::string hex = ToHex(bytes);
    return hex.substr(0, 8) + '-' + hex.substr(8, 4) + '-' + hex.substr(12, 4) + '-' + hex.substr(16, 4) +
           '-' + hex.substr(20);
}

void SecureRandomBytes(std::span<std::uint8_t> buffer) {
    for (std::size_t offset = 0; offset < buffer.size(); offset += INT_MAX) {
        const std::size_t count = std::min<std::size_t>(INT_MAX, buffer.size() - offset);
        if (RAND_bytes(buffer.data() + offset, static_cast<int>(count)) != 1)
            RaiseOpenSslError("secure random source");
    }
}

}  // namespace engine::crypto
