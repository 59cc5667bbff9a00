/*
 * Looks up the base address of a service by its settings key on each call, with BaseUrl doing the
 * work for all three getters.
 */
#include "game/frame/GameConst.h"

#include <string_view>

#include "engine/platform/Platform.h"

namespace GameManager {
namespace {

std::string BaseUrl(std::string_view key) {
    std::string url = engine::Platform::DeploymentSettings()->Get(key);
    while (!url.empty() && url.back() == '/') url.pop_back();
    // Every trailing slash is gone by now, so a value made only of slashes comes back empty.
    return url;
}

}  // namespace

std::string GameConst::API_URL() { return BaseUrl("services.game_url"); }

std::string GameConst::API_URL_Account() { return BaseUrl("services.account_url"); }

std::string GameConst::API_URL_MUSIC() { return BaseUrl("services.music_url"); }

}  // namespace GameManager
