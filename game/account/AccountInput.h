#pragma once

#include <cstddef>
#include <string_view>

namespace GameManager::AccountInput {

// The checks of what a player types into the account panels. Each pattern sees a bounded text
// (the regular-expression engine recurses per character): a longer text does not match.

/// The longest e-mail address a mail system carries.
inline constexpr std::size_t kMostEmailBytes = 254;
/// No password pattern looks at more than this.
inline constexpr std::size_t kMostPasswordBytes = 1024;

/// ^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\.[a-zA-Z]{2,}$
bool IsEmail(std::string_view text);
/// ^1[3-9]\d{9}$: a mainland-China mobile number, 11 digits.
bool IsMobileNumber(std::string_view text);
/// ^(?=.*[a-zA-Z])[a-zA-Z0-9]{6,}$: at least 6 ASCII letters and digits, one letter among them.
bool IsPassword(std::string_view text);

/// What an account text is.
enum class AccountKind { Neither = 0, Email = 1, MobileNumber = 2 };
AccountKind Classify(std::string_view text);

}  // namespace GameManager::AccountInput
