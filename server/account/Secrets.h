#pragma once

#include <string>
#include <string_view>

namespace server {

/// 32 lower-case hex digits from 128 random bits.
std::string NewToken();
/// Six decimal digits, uniformly drawn.
std::string NewVerificationCode();
/// The form tokens and codes are stored in: SHA-256 of the text, as hex. A stolen database
/// does not hand out live tokens.
std::string HashSecret(std::string_view secret);

}  // namespace server
