/*
 * Keeps the runner's best distance as decimal text in the shared settings store. Offer compares
 * against Read, so a missing or damaged entry counts as 0 and any positive distance replaces it.
 */
#include "game/minigames/runner/JumpBestDistance.h"

#include <charconv>
#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "game/frame/ServerManager.h"

namespace ScenesScripts::MiniGame::Jump {

namespace {

// Null when no config is set; both callers check for that.
Common::IniConfig* Store() { return GameManager::ServerManager::Config::GameCommonConfig.get(); }

}  // namespace

int JumpBestDistance::Read() {
    Common::IniConfig* store = Store();
    if (!store) return 0;
    const std::string text = store->GetValue(Section, Key).value_or("");
    if (text.empty()) return 0;
    int metres = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), metres);
    // The whole text must be one number: "128" passes, while "128m" stops early and "-5" is
    // negative, so both count as 0.
    if (error != std::errc() || end != text.data() + text.size() || metres < 0) {
        engine::Debug::LogWarning("The runner's best distance \"" + text +
                                  "\" is not a distance; counting 0");
        return 0;
    }
    return metres;
}

bool JumpBestDistance::Offer(int metres) {
    Common::IniConfig* store = Store();
    // Equalling the best is not beating it, so nothing is written.
    if (!store || metres <= Read()) return false;
    try {
        store->SetValue(Section, Key, std::to_string(metres));
        return true;
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("The runner's best distance was not kept: ") + error.what());
        return false;
    }
}

}  // namespace ScenesScripts::MiniGame::Jump
