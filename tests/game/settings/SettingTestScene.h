/*
 * Puts a working settings screen on top of throwaway folders so that tests can operate it and look
 * at the result. Building the fixture resets the process-wide state, points the platform at the
 * data folder, writes the resource files, registers the content and opens the settings store last;
 * a test then calls OpenSettings and goes on through the harness or the pointer. The store hangs
 * on a static pointer, not on the fixture, so two fixtures must not be alive at the same time. The
 * remaining helpers read back what the store holds or the screen shows.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/render/PixelImage.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/EventSystem.h"
#include "game/frame/ServerManager.h"
#include "game/frame/loading/LoadingContent.h"
#include "game/frame/popup/PopupContent.h"
#include "game/frame/popup/PopupMessageControler.h"
#include "game/frame/settings/IniConfig.h"
#include "game/lobby/LobbyContent.h"
#include "game/settings/SettingContent.h"
#include "game/settings/SettingManager.h"
#include "game/settings/SettingPaths.h"
#include "tests/support/TempDir.h"

namespace settingtest {

namespace fs = std::filesystem;

/// A small city table: a municipality of one city, a province of three, one of two.
inline constexpr const char* kCities = R"({"provinces":[
  {"provinceName":"北京市","citys":[{"cityName":"北京市","cityType":"直辖市","id":"110000"}]},
  {"provinceName":"甲省","citys":[{"cityName":"一市","cityType":"地级市","id":"010100"},
                                 {"cityName":"二市","cityType":"地级市","id":"010200"},
                                 {"cityName":"三市","cityType":"地级市","id":"010300"}]},
  {"provinceName":"乙省","citys":[{"cityName":"四市","cityType":"地级市","id":"020100"},
                                 {"cityName":"五市","cityType":"地级市","id":"020200"}]}]})";

/// A headless 1920 × 1080 window with the settings, lobby, popup and loading content, a fresh
/// data folder with the user settings store open, and a resource folder holding the city table
/// and two small thank-you pictures (every other picture missing, shown as colour).
struct SettingFixture {
    // Only the folder's path is handed over here; the files are written in the body, before
    // OpenSettings can ask for them.
    SettingFixture() : harness({resources.Path()}) {
        // Comes first so that static state from an earlier test in the same process is gone before
        // this one sets up its own.
        engine::ResetProcessState();
        Configure("");
        Write("Config/city.json", kCities);
        WritePicture("Texture2D/Setting/ThanksW", {200, 40, 90, 255});
        WritePicture("Texture2D/Setting/ThanksA", {30, 160, 90, 128});
        harness.engine().display() = {1920, 1080};
        GameManager::RegisterLoadingContent(harness.engine());
        Common::RegisterPopupContent(harness.engine());
        ScenesScripts::Lobby::RegisterLobbyContent(harness.engine());
        ScenesScripts::Setting::RegisterSettingContent(harness.engine());
        OpenStore();
    }
    // A destructor body runs before the members are destroyed, so the reset happens while the
    // harness and both folders still exist.
    ~SettingFixture() { engine::ResetProcessState(); }

    // Can be called again by a test to change the settings text. The data folder stays the same
    // and the open store is not touched.
    void Configure(const std::string& settings) {
        engine::Platform::Configure({.dataDir = data.Path()}, engine::Settings::FromText(settings, {}));
    }
    // Calling this again builds a new store on the same path. A reference obtained earlier from
    // Store() must not be used after that, because this pointer no longer keeps the old object
    // alive.
    void OpenStore() {
        GameManager::ServerManager::Config::GameCommonConfig =
            std::make_shared<Common::IniConfig>(data / "Config/GameCommonConfig.ini");
    }
    Common::IniConfig& Store() { return *GameManager::ServerManager::Config::GameCommonConfig; }
    // A missing key and a key stored with an empty value both come back as "".
    std::string Stored(const char* section, const char* key) {
        return Store().GetValue(section, key).value_or("");
    }

    // The path is relative to the resource folder. Binary mode keeps line endings as given, and
    // the temporary stream closes at the end of its statement, so the file is complete on return.
    void Write(const std::string& path, const std::string& text) {
        const fs::path file = resources / path;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    /// A 6 × 4 PNG of one colour with a different top-left pixel.
    void WritePicture(const std::string& path, engine::PixelImage::Pixel colour) {
        fs::create_directories((resources / path).parent_path());
        // The extension is added here, so callers pass the name without it.
        engine::SavePng(Picture(colour), resources / (path + ".png"));
    }
    static engine::PixelImage Picture(engine::PixelImage::Pixel colour) {
        engine::PixelImage image{6, 4, {}};
        for (int i = 0; i < 24; ++i)
            image.rgba.insert(image.rgba.end(), {colour.r, colour.g, colour.b, colour.a});
        // Changes the red byte of the first pixel only, for example 200 to 55. No whole number
        // equals 255 minus itself, so that pixel differs for every colour, and a flipped picture
        // can be told from an upright one.
        image.rgba[0] = 255 - colour.r;
        return image;
    }

    /// Opens the settings canvas in a fresh scene and lets it start.
    ScenesScripts::Setting::SettingManager& OpenSettings() {
        // Created only when absent, so opening the settings twice in one scene does not add a
        // second event system.
        if (!engine::GameObject::Find("EventSystem"))
            engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        harness.engine().resources().Instantiate(ScenesScripts::Setting::SettingPaths::SettingCanvas);
        harness.Step(2);
        return *harness.Require("SettingCanvas").GetComponent<ScenesScripts::Setting::SettingManager>();
    }
    /// The pages now under the scroll content.
    std::vector<std::string> PagesShown(ScenesScripts::Setting::SettingManager& manager) {
        std::vector<std::string> names;
        engine::GameObject& content = manager.Content->gameObject();
        for (std::size_t i = 0; i < content.childCount(); ++i) names.push_back(content.GetChild(i).name());
        return names;
    }
    // Gives "title|content", or "" when no popup is open. A popup with two empty texts gives "|",
    // so the two cases stay distinct.
    std::string MessageText() {
        engine::GameObject* popup = engine::GameObject::Find("Popup_Message");
        if (!popup) return "";
        auto* controller = popup->GetComponent<Common::PopupMessageControler>();
        return controller->Title->text() + "|" + controller->Content->text();
    }

    // The order of these four members matters: the harness is built from the resource path and the
    // pointer from the harness. Destruction runs in reverse, so the folders outlive the engine
    // that reads from them.
    testing_support::TempDir data;
    testing_support::TempDir resources;
    engine::testing::Harness harness;
    engine::testing::Pointer pointer{harness};
};

}  // namespace settingtest
