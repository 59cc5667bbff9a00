/*
 * Decides what kind of account a string is and whether a password field has the right form, by
 * looking at the characters alone. ClassifyAccount tries the e-mail pattern and then the phone
 * pattern; no string fits both, since an e-mail address needs an '@' and a phone number is all
 * digits. KindName turns the result into the text used for the account's type.
 */
#include "server/account/AccountName.h"

#include <algorithm>

namespace server {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// ^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\.[a-zA-Z]{2,}$ without a regex: the domain's greedy part
// may itself hold dots, so any final dot followed by two or more letters to the end will do.
bool IsEmail(std::string_view text) {
    if (text.size() > 254) return false;
    const std::size_t at = text.find('@');
    if (at == 0 || at == std::string_view::npos) return false;
    const std::string_view local = text.substr(0, at);
    const std::string_view domain = text.substr(at + 1);
    const auto localChar = [](char c) {
        return IsAsciiLetter(c) || IsDigit(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
    };
    if (!std::all_of(local.begin(), local.end(), localChar)) return false;
    const auto domainChar = [](char c) { return IsAsciiLetter(c) || IsDigit(c) || c == '.' || c == '-'; };
    if (!std::all_of(domain.begin(), domain.end(), domainChar)) return false;
    const std::size_t dot = domain.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    const std::string_view top = domain.substr(dot + 1);
    return top.size() >= 2 && std::all_of(top.begin(), top.end(), IsAsciiLetter);
}

// The length is tested first, which makes reading text[0] and text[1] valid for short or empty
// input.
bool IsPhone(std::string_view text) {
    return text.size() == 11 && text[0] == '1' && text[1] >= '3' && text[1] <= '9' &&
           std::all_of(text.begin(), text.end(), IsDigit);
}

}  // namespace

AccountKind ClassifyAccount(std::string_view account) {
    if (IsEmail(account)) return AccountKind::Email;
    if (IsPhone(account)) return AccountKind::Phone;
    return AccountKind::None;
}

// None gives an empty string.
std::string_view KindName(AccountKind kind) {
    switch (kind) {
        case AccountKind::Email:
            return "Email";
        case AccountKind::Phone:
            return "Phone";
        case AccountKind::None:
            break;
    }
    return "";
}

// Takes hex digits in either case; AccountService brings them to upper case before hashing.
bool IsPasswordDigest(std::string_view text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

}  // namespace server
