#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Hashing, message authentication, Base64, GUID text and the secure random
/// source (OpenSSL 3). Failures of the library raise engine::EngineError.
namespace engine::crypto {

using Bytes = std::vector<std::uint8_t>;

std::array<std::uint8_t, 16> Md5(std::string_view data);
std::array<std::uint8_t, 32> Sha256(std::string_view data);
Bytes HmacSha1(std::string_view key, std::string_view data);
Bytes HmacSha256(std::string_view key, std::string_view data);

/// Two hex digits per byte, lower case unless asked otherwise.
std::string ToHex(std::span<const std::uint8_t> bytes, bool upperCase = false);

std::string Base64Encode(std::span<const std::uint8_t> bytes);
std::string Base64Encode(std::string_view text);
/// Raises engine::EngineError on text that is not Base64.
Bytes Base64Decode(std::string_view text);

/// A random (version 4) GUID as 36 lower-case characters, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
std::string NewGuid();

/// Fills the buffer from the cryptographic random source.
void SecureRandomBytes(std::span<std::uint8_t> buffer);

}  // namespace engine::crypto
