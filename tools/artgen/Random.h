#pragma once

#include <cstdint>

namespace artgen {

/// A small deterministic generator (SplitMix64): the same seed draws the same picture on
/// every machine and compiler, which the standard distributions do not promise.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    /// Uniform in [0, 1).
    double Next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
    }
    /// Uniform in [low, high).
    double Range(double low, double high) { return low + (high - low) * Next(); }

private:
    std::uint64_t m_state;
};

}  // namespace artgen
