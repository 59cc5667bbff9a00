#pragma once

#include <string>

namespace GameManager {

/// The sign-in state kept in the settings store ("UserInfo" section); without a store (before the
/// bootstrap), nobody is signed in.
struct PlayerLogin {
    /// "UserInfo"/"IsLogin" is "True".
    static bool IsLogin();
    /// "UserInfo"/"LoginType" is "account" and IsLogin().
    static bool SignedInWithAccount();
    /// "UserInfo"/"Token", "" when none.
    static std::string Token();
};

}  // namespace GameManager
