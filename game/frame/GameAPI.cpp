/*
 * Draws bounded random integers and hashes text. GetRandomInAB seeds a new generator on each call,
 * so calls share no generator state.
 */
#include "game/frame/GameAPI.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <random>

#include "engine/crypto/Crypto.h"
#include "engine/platform/LocalTime.h"
#include "engine/platform/WallClock.h"

namespace Common {

int GameAPI::GetRandomInAB(int minA, int maxB) noexcept {
    // Also guarantees that maxB - 1 below neither underflows nor falls under minA.
    if (minA >= maxB) return -1;
    try {
        std::array<std::uint8_t, 4> bytes{};
        engine::crypto::SecureRandomBytes(bytes);
        const std::uint32_t secure =
            static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
            static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;

        std::string ticks = std::to_string(engine::LocalTicks(engine::WallClock::Now()));
        // The last eight digits are at most 99,999,999, which fits the 32-bit integer parsed next.
        if (ticks.size() > 8) ticks.erase(0, ticks.size() - 8);
        std::int32_t clock = 0;
        const auto parsed = std::from_chars(ticks.data(), ticks.data() + ticks.size(), clock);
        if (parsed.ec != std::errc() || parsed.ptr != ticks.data() + ticks.size()) return -1;

        // Unsigned addition wraps as the 32-bit sum of the two signed parts would.
        std::mt19937 generator(secure + static_cast<std::uint32_t>(clock));
        // The distribution includes both ends, hence maxB - 1: a call with 0 and 3 yields 0, 1 or
        // 2.
        return std::uniform_int_distribution<int>(minA, maxB - 1)(generator);
    } catch (...) {
        // The function is noexcept, so an exception that escaped would terminate the process.
        return -1;
    }
}

std::string GameAPI::GenerateSha256(std::string_view input) {
    return engine::crypto::ToHex(engine::crypto::Sha256(input), true);
}

}  // namespace Common
