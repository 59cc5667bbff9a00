#include "game/account/AccountInput.h"

// g++ 12 warns, wrongly, that the std::function inside a compiled pattern may be used
// uninitialised (optimised builds with sanitizers). clang has no such warning and refuses the name.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace GameManager::AccountInput {
namespace {

bool Matches(std::string_view text, std::size_t mostBytes, const std::regex& pattern) {
    return text.size() <= mostBytes && std::regex_match(text.begin(), text.end(), pattern);
}

}  // namespace

bool IsEmail(std::string_view text) {
    static const std::regex pattern(R"(^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\.[a-zA-Z]{2,}$)");
    return Matches(text, kMostEmailBytes, pattern);
}

bool IsMobileNumber(std::string_view text) {
    static const std::regex pattern(R"(^1[3-9]\d{9}$)");
    return Matches(text, 11, pattern);
}

bool IsPassword(std::string_view text) {
    static const std::regex pattern(R"(^(?=.*[a-zA-Z])[a-zA-Z0-9]{6,}$)");
    return Matches(text, kMostPasswordBytes, pattern);
}

AccountKind Classify(std::string_view text) {
    if (IsEmail(text)) return AccountKind::Email;
    if (IsMobileNumber(text)) return AccountKind::MobileNumber;
    return AccountKind::Neither;
}

}  // namespace GameManager::AccountInput
