#pragma once

#include <string>
#include <string_view>

namespace Common {

class GameAPI {
public:
    /// A random integer with minA <= result < maxB, from a generator seeded by the secure random source
    /// and the local clock. -1 when minA >= maxB or when drawing fails (so -1 is ambiguous for ranges
    /// that contain it). For one of n entries ask for [0, n).
    static int GetRandomInAB(int minA, int maxB) noexcept;

    /// SHA-256 of the UTF-8 bytes of `input` as 64 upper-case hex digits.
    static std::string GenerateSha256(std::string_view input);
};

}  // namespace Common
