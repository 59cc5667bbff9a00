#pragma once

// The plot scene as the app builds it, on a headless harness: fixture scripts, a character table with
// pictures of known widths, short music tracks and a stand-in lobby.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/Text.h"
#include "game/GameContent.h"
#include "game/frame/ServerManager.h"
#include "game/frame/popup/PopupMessageControler.h"
#include "game/frame/settings/IniConfig.h"
#include "game/save/GameDataManager.h"
#include "game/story/GalController_Text.h"
#include "game/story/GalManager.h"
#include "game/story/PlotIStartterManager.h"
#include "tests/engine/audio/AudioFixtures.h"
#include "tests/game/frame/StartupTestSupport.h"

namespace galtest {

using ScenesScripts::GalPlot::GalController_Text;
using ScenesScripts::GalPlot::GalManager;
using ScenesScripts::GalPlot::PlotIStartterManager;

inline constexpr const char* kSupportEmail = "help@velkie.test";
/// Title card: 2 s shown, 0.7 s fading; a little more for the frame that ends it.
inline constexpr double kTitleSeconds = 2.8;

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

/// A message pop-up as shown: its title and content.
struct ShownPopup {
    std::string title;
    std::string content;
    bool operator==(const ShownPopup&) const = default;
};

class GalScene {
public:
    GalScene() {
        engine::Platform::Configure(
            {.dataDir = environment.data.Path()},
            engine::Settings::FromText("[support]\nemail = " + std::string(kSupportEmail) + "\n", {}));
        harness.engine().display() = {1920, 1080};
        GameManager::RegisterGameContent(harness.engine());

        // The process's static state, as a fresh run has it.
        engine::ResetProcessState();
        GameManager::GameDataManager::GameData.Name = "小星";

        WriteTables();
        startup_test::WriteSvg(content.Path(), "Texture2D/Velkie/Plot/character/a/w500", 500, 1000);
        startup_test::WriteSvg(content.Path(), "Texture2D/Velkie/Plot/character/a/w501", 501, 1000);
        startup_test::WriteSvg(content.Path(), "Texture2D/Velkie/Plot/character/b/normal", 600, 1000);
        // 0.5 s and 0.3 s of sound.
        WriteFile(content / "Audio/Plot/calm.wav", audio_fixtures::Wav(8000, 1, 16, 4000));
        WriteFile(content / "Audio/Plot/storm.wav", audio_fixtures::Wav(8000, 1, 16, 2400));
    }
    ~GalScene() {
        GameManager::ServerManager::Config::CharacterInfo.reset();
        GameManager::ServerManager::Config::Department.reset();
    }

    /// Writes a plot script; `body` goes inside the root element.
    void Script(const std::string& id, const std::string& body) {
        WriteFile(content / ("TextAsset/Plots/" + id + ".xml"), "<plot>" + body + "</plot>");
    }
    /// A script whose music list plays calm.wav as "Normally" and storm.wav as "Storm".
    void ScriptWithMusic(const std::string& id, const std::string& body) {
        Script(id, "<AudioList><t Path=\"calm\">Normally</t><t Path=\"storm\">Storm</t></AudioList>" + body);
    }

    /// Opens the plot scene for the plot and runs until the title card has closed.
    void Play(const std::string& id) {
        PlotIStartterManager::ID = id;
        harness.engine().scenes().LoadScene("Gal_Common");
        harness.Step();
        harness.RunFor(kTitleSeconds);
    }

    /// The plot has ended: the player says so, or the lobby has already replaced it.
    bool Ended() {
        GalManager* playing = GalManager::Find();
        return !playing || playing->ended();
    }
    /// Opens the plot scene for the plot and runs until just before the title card closes.
    void Open(const std::string& id) {
        PlotIStartterManager::ID = id;
        harness.engine().scenes().LoadScene("Gal_Common");
        harness.Step();
        harness.RunFor(1.0);
    }
    GalManager& player() { return *harness.Require("EventSystem").GetComponent<GalManager>(); }
    GalController_Text& dialog() {
        return *harness.Require("MainCanvas/Dialog").GetComponent<GalController_Text>();
    }
    std::string Line() { return dialog().Text_TextContent->text(); }
    std::string NameLine() { return dialog().Text_CharacterName->text(); }
    std::string ActiveScene() { return harness.engine().scenes().GetActiveScene().name(); }

    /// Taps the stage.
    void Tap() { pointer.Click("MainCanvas/TouchBack"); }
    /// Runs until the line has typed out.
    void FinishTyping() {
        if (!harness.RunUntil([] { return !GalController_Text::IsSpeak; }, 30))
            throw std::runtime_error("still typing");
        harness.Step();
    }
    /// Taps and lets the line type out.
    void TapThrough() {
        Tap();
        FinishTyping();
    }
    /// The choice buttons shown, in order.
    std::vector<engine::GameObject*> ChoiceButtons() {
        engine::GameObject& container = harness.Require("MainCanvas/Choice");
        std::vector<engine::GameObject*> buttons;
        for (std::size_t i = 0; i < container.childCount(); ++i) buttons.push_back(&container.GetChild(i));
        return buttons;
    }
    /// Message pop-ups open in the scene.
    std::vector<ShownPopup> Popups() {
        std::vector<ShownPopup> shown;
        for (engine::GameObject* root : harness.engine().scenes().GetActiveScene().GetRootGameObjects()) {
            if (auto* popup = root->GetComponentInChildren<Common::PopupMessageControler>()) {
                if (!popup->isClosing()) shown.push_back({popup->Title->text(), popup->Content->text()});
            }
        }
        return shown;
    }
    void ClosePopups() {
        for (engine::GameObject* root : harness.engine().scenes().GetActiveScene().GetRootGameObjects()) {
            if (auto* popup = root->GetComponentInChildren<Common::PopupMessageControler>()) popup->Close();
        }
        harness.RunFor(0.5);
    }
    /// The name of the clip the music player holds, or "".
    std::string Music() {
        const auto& clip = player().Gal_Voice.BackMix->clip();
        return clip ? clip->name() : "";
    }

    startup_test::StartupEnvironment environment;
    testing_support::TempDir content;
    engine::LogCapture log;
    engine::testing::Harness harness{[this] {
        // The test's own scripts come first: they stand in for the shipped ones of the same id.
        auto roots = environment.ResourceRoots();
        roots.insert(roots.begin(), content.Path());
        return roots;
    }()};
    engine::testing::Pointer pointer{harness};
    engine::testing::Keyboard keyboard{harness};

private:
    void WriteTables() {
        const auto characters = environment.data / "plot-characters.ini";
        const auto departments = environment.data / "plot-departments.ini";
        WriteFile(characters,
                  "[A]\nName=艾琳\nDepartment=Club\nResourcePath=a\nPortrait-Normall=w500\nWide=w501\n"
                  "[A501]\nName=艾琳\nDepartment=Club\nResourcePath=a\nPortrait-Normall=w501\n"
                  "[B]\nName=小白\nDepartment=Bakery\nResourcePath=b\nPortrait-Normall=normal\n");
        WriteFile(departments, "[Club]\nName=星空社\n[Bakery]\nName=面包房\n");
        GameManager::ServerManager::Config::CharacterInfo = std::make_shared<Common::IniConfig>(characters);
        GameManager::ServerManager::Config::Department = std::make_shared<Common::IniConfig>(departments);
    }
};

/// A "Speak" line.
inline std::string Say(const std::string& who, const std::string& line) {
    return "<Speak CharacterID=\"" + who + "\" Content=\"" + line + "\"/>";
}

}  // namespace galtest
