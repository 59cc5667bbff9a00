/*
 * Answers each question by reading the settings store afresh, so a changed setting shows at the
 * next call; a missing store or value reads as empty text, which makes both checks false.
 */
#include "game/save/PlayerLogin.h"

#include <string_view>

#include "game/frame/ServerManager.h"

namespace GameManager {
namespace {

std::string UserInfo(std::string_view key) {
    const auto& store = ServerManager::Config::GameCommonConfig;
    if (!store) return "";
    return store->GetValue("UserInfo", key).value_or("");
}

}  // namespace

bool PlayerLogin::IsLogin() { return UserInfo("IsLogin") == "True"; }

bool PlayerLogin::SignedInWithAccount() { return UserInfo("LoginType") == "account" && IsLogin(); }

std::string PlayerLogin::Token() { return UserInfo("Token"); }

}  // namespace GameManager
