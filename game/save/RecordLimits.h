#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace GameManager {

/// What a save record may hold. A record read from the save file or the game service beyond these is
/// refused as damaged; the screens that change a record keep it within them.

/// Most characters (Unicode code points) of a nickname; the name panel refuses longer ones.
inline constexpr std::size_t kMostNameLength = 12;
/// Most characters of the pet's name and of its strip index (the pet screen writes a short name and
/// one digit).
inline constexpr std::size_t kMostPetTextLength = 32;
/// LoveLevel is a fraction in which 1 is full affection (the lobby shows it × 100 out of 100). Plot
/// rewards may be negative, and a catalogue's rewards may add up past 1, so the bound is ten times full
/// affection either way: far past what any catalogue grants, far short of what breaks the arithmetic.
inline constexpr float kMostLoveLevel = 10;
inline constexpr float kLeastLoveLevel = -10;
/// Coins.
inline constexpr std::int64_t kMostMoney = 1'000'000'000;
/// Plot entries: one per plot of the catalogue is all the app ever writes.
inline constexpr std::size_t kMostPlotEntries = 10'000;
/// The record's JSON text, as the save file holds it or the game service sends it.
inline constexpr std::size_t kMostRecordBytes = 4 * 1024 * 1024;

/// The characters (Unicode code points) of UTF-8 text.
inline std::size_t CodePointCount(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

}  // namespace GameManager
