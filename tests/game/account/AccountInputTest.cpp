/*
 * Checks which typed texts count as an email address, a mobile number or an acceptable password.
 * Tables pair a text with its expected verdict, and account texts go through Classify and through
 * both popups' own checks, so the three cannot drift apart. The last test covers length limits
 * with very long input and with texts right at the limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/account/AccountInput.h"
#include "game/account/Popup_ResetPassword.h"
#include "game/account/Popup_UserLogin.h"

namespace {

using namespace GameManager::AccountInput;

TEST(AccountInputTest, AnAccountIsAnEmailAddressOrAMainlandMobileNumber) {
    const struct {
        std::string text;
        AccountKind kind;
    } cases[] = {
        {"player@example.org", AccountKind::Email},
        {"first.last+tag%x@mail.example.co", AccountKind::Email},
        {"a@b.cn", AccountKind::Email},
        {"a@b.c", AccountKind::Neither},            // the last label needs two letters
        {"a b@example.org", AccountKind::Neither},  // no blanks
        {"player@example", AccountKind::Neither},
        {" player@example.org", AccountKind::Neither},  // used exactly as typed, no trimming
        {"玩家@example.org", AccountKind::Neither},
        {"13800138000", AccountKind::MobileNumber},
        {"19912345678", AccountKind::MobileNumber},
        {"12800138000", AccountKind::Neither},  // second digit 2
        {"1380013800", AccountKind::Neither},   // ten digits
        {"138001380000", AccountKind::Neither},
        {"23800138000", AccountKind::Neither},
        {"", AccountKind::Neither},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(Classify(test.text), test.kind) << test.text;
        // This popup answers with a number that must equal the value of the AccountKind, so
        // reordering that enum would change its answers.
        EXPECT_EQ(GameManager::Popup_ResetPassword::IsEmailOrPhone(test.text), static_cast<int>(test.kind))
            << test.text;
        // Here either kind gives true, without telling which.
        EXPECT_EQ(GameManager::Popup_UserLogin::IsEmailOrPhone(test.text), test.kind != AccountKind::Neither)
            << test.text;
    }
}

TEST(AccountInputTest, APasswordHasSixLettersOrDigitsOrMoreAndOneLetterAtLeast) {
    const struct {
        std::string text;
        bool accepted;
    } cases[] = {
        {"abc123", true},   {"ABCDEF", true},   {"a23456", true},    {"abcde", false},      {"123456", false},
        {"abc 123", false}, {"abc_123", false}, {"abc123\n", false}, {"密码abc123", false}, {"", false},
    };
    // "abcde" fails for having five characters and "123456" for having no letter. A trailing line
    // break counts as a forbidden character, so the whole text has to match, its end included.
    for (const auto& test : cases) EXPECT_EQ(IsPassword(test.text), test.accepted) << test.text;
}

TEST(AccountInputTest, TextFarLongerThanAnyAccountOrPasswordIsRefusedWithoutOverflowingTheStack) {
    // The pattern engine recurses per character: half a million of them would overflow the stack.
    const std::string huge(500'000, 'a');
    EXPECT_FALSE(IsPassword(huge));
    EXPECT_FALSE(IsEmail(huge + "@example.org"));
    EXPECT_FALSE(IsMobileNumber(std::string(500'000, '1')));
    // Exactly at the limit is accepted, one byte more is refused, so the limit itself is
    // inclusive.
    EXPECT_TRUE(IsPassword(std::string(kMostPasswordBytes, 'a')));
    EXPECT_FALSE(IsPassword(std::string(kMostPasswordBytes + 1, 'a')));
    // "@example.org" is 12 bytes, so this address is exactly kMostEmailBytes long and the next one
    // is a byte longer.
    EXPECT_TRUE(IsEmail(std::string(kMostEmailBytes - 12, 'a') + "@example.org"));
    EXPECT_FALSE(IsEmail(std::string(kMostEmailBytes - 11, 'a') + "@example.org"));
}

}  // namespace
