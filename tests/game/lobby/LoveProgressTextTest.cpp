/*
 * Checks that an affection score is written as its hundredfold over 100, in plain decimal digits,
 * including scores that are not finite.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/lobby/LoveProgressText.h"

namespace ScenesScripts::Lobby {
namespace {

TEST(LoveProgressTextTest, ShowsTheScoreTimesAHundredInItsShortestForm) {
    // Very large and very small scores must not switch to exponents: 1e-9 times 100 is written
    // 0.0000001. Nothing is clamped, so 2.5 shows 250 and −0.05 shows −5.
    const struct {
        float loveLevel;
        const char* shown;
    } cases[] = {
        {0.35f, "35/100"},
        {0.0f, "0/100"},
        {0.125f, "12.5/100"},
        {1.0f, "100/100"},
        // 0.3f × 100 is 30.000002 in float: the display reads the score's own digits.
        {0.3f, "30/100"},
        {0.1f + 0.2f, "30/100"},
        {0.017f, "1.7/100"},
        {2.5f, "250/100"},
        {1e7f, "1000000000/100"},
        {1e-9f, "0.0000001/100"},
        {0.0123456f, "1.23456/100"},
        {-0.05f, "-5/100"},
    };
    for (const auto& c : cases) EXPECT_EQ(LoveProgressText(c.loveLevel), c.shown) << c.loveLevel;
}

TEST(LoveProgressTextTest, ValuesThatAreNotNumbersStayReadable) {
    EXPECT_EQ(LoveProgressText(std::numeric_limits<float>::quiet_NaN()), "NaN/100");
    EXPECT_EQ(LoveProgressText(std::numeric_limits<float>::infinity()), "Infinity/100");
    // Negative zero keeps its sign.
    EXPECT_EQ(LoveProgressText(-0.0f), "-0/100");
}

}  // namespace
}  // namespace ScenesScripts::Lobby
