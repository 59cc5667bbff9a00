#pragma once

#include <string_view>

namespace server {

enum class AccountKind { None, Email, Phone };

/// What the app accepts as an account, checked again here: an e-mail address
/// (local part of letters, digits and ._%+-, a domain of letters, digits, '.' and '-' with a
/// final label of two or more letters, 254 characters at most) or a mainland mobile number
/// (11 digits: 1, then 3..9, then nine more).
AccountKind ClassifyAccount(std::string_view account);

/// "Email" / "Phone": the account's "Type" in sign-in replies.
std::string_view KindName(AccountKind kind);

/// The password field: the SHA-256 of the password as 64 hex digits.
bool IsPasswordDigest(std::string_view text);

}  // namespace server
