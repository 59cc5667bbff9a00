#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace server {

/// An upload whose scrambling does not reverse: not hex, odd length, or check characters that
/// do not belong to the token.
class UnscrambleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reverses the app's upload scrambling: the text's bytes XORed with K as upper-case hex, then
/// the 9 upper-case characters of MD5(token) in hex from offset P.
class UploadUnscrambler {
public:
    UploadUnscrambler(std::uint8_t k, std::size_t p) : m_k(k), m_p(p) {}

    /// The 9 check characters that belong to `token`.
    std::string CheckCharacters(std::string_view token) const;
    /// The original text; raises UnscrambleError.
    std::string Unscramble(std::string_view value, std::string_view token) const;

private:
    std::uint8_t m_k;
    std::size_t m_p;
};

}  // namespace server
