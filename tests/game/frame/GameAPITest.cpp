/*
 * Checks the half-open random range of GameAPI, including its empty and extreme cases, and its
 * SHA-256 text against known digests.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "game/frame/GameAPI.h"

namespace Common {
namespace {

TEST(GameAPI, GetRandomInABIsMinusOneForAnEmptyRange) {
    EXPECT_EQ(GameAPI::GetRandomInAB(5, 5), -1);
    EXPECT_EQ(GameAPI::GetRandomInAB(6, 5), -1);
    EXPECT_EQ(GameAPI::GetRandomInAB(INT_MAX, INT_MIN), -1);
}

TEST(GameAPI, GetRandomInABStaysInTheHalfOpenRangeAndReachesEveryValue) {
    std::set<int> seen;
    // Nine values are possible, 1 to 9. If they are equally likely, 3000 draws miss one of them
    // with a chance far too small to matter.
    for (int i = 0; i < 3000; ++i) {
        const int value = GameAPI::GetRandomInAB(1, 10);
        ASSERT_GE(value, 1);
        ASSERT_LT(value, 10);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 9u);
}

TEST(GameAPI, GetRandomInABAtTheEdgesOfInt) {
    EXPECT_EQ(GameAPI::GetRandomInAB(7, 8), 7);
    EXPECT_EQ(GameAPI::GetRandomInAB(INT_MAX - 1, INT_MAX), INT_MAX - 1);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int value = GameAPI::GetRandomInAB(-3, -1);
        ASSERT_TRUE(value == -3 || value == -2) << value;
        seen.insert(value);
        // The width of this range is 2^32 - 1, which does not fit an int, so the draw must not
        // compute it as one.
        EXPECT_NE(GameAPI::GetRandomInAB(INT_MIN, INT_MAX), INT_MAX);
    }
    EXPECT_EQ(seen.size(), 2u);
}

TEST(GameAPI, GenerateSha256IsUpperCaseHexOfTheUtf8Bytes) {
    EXPECT_EQ(GameAPI::GenerateSha256(""),
              "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855");
    EXPECT_EQ(GameAPI::GenerateSha256("abc"),
              "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    // Two characters but six bytes in UTF-8; the digest is over the bytes.
    EXPECT_EQ(GameAPI::GenerateSha256("密码"),
              "A621AB606DB2A11F63EDC576A729843B8269250DC324206871D90635AC5E531C");
}

}  // namespace
}  // namespace Common
