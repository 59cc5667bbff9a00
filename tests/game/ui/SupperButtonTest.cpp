/*
 * Drives a SupperButton with a simulated mouse and checks the state it shows, the click sound and
 * the lines it writes to the file log. The click sound lives in the static AudioEffict_Click and
 * outlasts any one engine, so the fixture clears it before and after a test. A test normally
 * writes the sound file, builds a ButtonScene, adds a button and runs one frame before it moves
 * the pointer. The log is read back from the temporary data folder that the fixture gives to
 * Platform.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/SupperButton.h"
#include "tests/engine/audio/AudioFixtures.h"
#include "tests/support/TempDir.h"

namespace OBJScripts {
namespace {

namespace fs = std::filesystem;
using State = engine::Selectable::SelectionState;

// Length of the test sound in seconds. The first test uses it to work out when playback has to
// end.
constexpr double kClickSeconds = 0.2;

void WriteClickSound(const fs::path& root) {
    const fs::path folder = root / "Audio" / "Effict";
    fs::create_directories(folder);
    // The last argument is 0.2 × 1000 = 200 samples, which at 1000 a second last 0.2 s.
    std::ofstream(folder / "click.wav", std::ios::binary)
        << audio_fixtures::Wav(1000, 1, 8, static_cast<std::uint32_t>(kClickSeconds * 1000));
}

// Every line of the day's file logs, in order.
std::vector<std::string> LogLines(const fs::path& dataDir) {
    std::vector<std::string> lines;
    // Without this check directory_iterator would throw when nothing has been logged yet.
    if (!fs::is_directory(dataDir / "log")) return lines;
    for (const auto& entry : fs::directory_iterator(dataDir / "log")) {
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    return lines;
}

// Counts lines, not occurrences: a line that holds the text twice adds one.
int CountLogged(const fs::path& dataDir, const std::string& text) {
    int count = 0;
    for (const std::string& line : LogLines(dataDir)) {
        if (line.find(text) != std::string::npos) ++count;
    }
    return count;
}

// One canvas over a 1920 × 1080 window with an event system and a mouse.
struct ButtonScene {
    explicit ButtonScene(const fs::path& resources) : harness({resources}) {
        harness.engine().display() = {1920, 1080};
        canvas = &engine::CreateUiRoot(harness.engine().scenes().GetActiveScene(), "Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    }

    // A button with an image and, when asked, a sound player of its own.
    SupperButton& Button(const std::string& name, bool ownPlayer = true) {
        engine::GameObject& object = engine::CreateUiObject(*canvas, name);
        engine::RectOf(object).SetSizeDelta({200, 100});
        object.AddComponent<engine::Image>();
        // The image and player go on before the SupperButton, so they are already there when it is
        // added. With ownPlayer false the test must assign a player itself or expect silence.
        if (ownPlayer) object.AddComponent<engine::AudioSource>();
        return object.AddComponent<SupperButton>();
    }

    engine::testing::Harness harness;
    // Built from harness and therefore declared after it, since members are initialised in the
    // order they are declared.
    engine::testing::Pointer pointer{harness};
    engine::GameObject* canvas = nullptr;
};

class SupperButtonTest : public ::testing::Test {
protected:
    SupperButtonTest() {
        // Sends the file log into this test's own folder, so the line counts start from zero.
        engine::Platform::Configure({.dataDir = data.Path()}, engine::Environment{});
        // A sound left from an earlier test would hide a failed load, which
        // MissingSoundIsReportedAndTheButtonStaysSilent depends on seeing.
        SupperButton::AudioEffict_Click.reset();
        // Every state change echoes its log line; keep them off the console.
        engine::Debug::SetEcho(false);
    }
    ~SupperButtonTest() override {
        engine::Debug::SetEcho(true);
        SupperButton::AudioEffict_Click.reset();
    }

    // Both folders exist before the constructor body uses data.Path(), and they are removed only
    // after the destructor body has run.
    testing_support::TempDir data;
    testing_support::TempDir resources;
};

TEST_F(SupperButtonTest, PressClicksOnceAndEveryStateShownIsLogged) {
    WriteClickSound(resources.Path());
    ButtonScene scene(resources.Path());
    SupperButton& button = scene.Button("Button_Start");
    scene.harness.Step();
    auto* player = button.GetComponent<engine::AudioSource>();
    ASSERT_NE(SupperButton::AudioEffict_Click, nullptr);
    // No player was assigned, so the button has taken the AudioSource on its own object.
    EXPECT_EQ(button.AudioPlayer.TryGet(), player);

    scene.pointer.MoveTo(engine::testing::Pointer::CenterOf(button.gameObject()));
    EXPECT_EQ(button.currentSelectionState(), State::Highlighted);
    // Highlighting is logged but makes no sound; only the press starts it.
    EXPECT_FALSE(player->isPlaying());
    scene.pointer.Press();
    EXPECT_EQ(button.currentSelectionState(), State::Pressed);
    EXPECT_TRUE(player->isPlaying());
    scene.pointer.Release();
    EXPECT_EQ(button.currentSelectionState(), State::Selected);

    // One click, as long as the sound (it began a frame ago, with the press).
    scene.harness.RunFor(kClickSeconds - scene.harness.frameSeconds() - 0.001);
    EXPECT_TRUE(player->isPlaying());
    // The run above stops about 0.001 s before the sound ends, and 0.002 s more passes that end.
    // Had the release started the sound again, it would still be playing here.
    scene.harness.RunFor(0.002);
    EXPECT_FALSE(player->isPlaying());

    // Normal (when enabled), highlighted, pressed, selected.
    EXPECT_EQ(CountLogged(data.Path(), "] operate : Click Button:Button_Start"), 4);
}

TEST_F(SupperButtonTest, WithoutClickAudioItLogsButPlaysNothing) {
    WriteClickSound(resources.Path());
    ButtonScene scene(resources.Path());
    SupperButton& button = scene.Button("Button_Quiet");
    // Set before the first frame. It turns off the sound alone: the four states are still logged.
    button.Has_ClickAudio = false;
    scene.harness.Step();
    auto* player = button.GetComponent<engine::AudioSource>();

    scene.pointer.MoveTo(engine::testing::Pointer::CenterOf(button.gameObject()));
    scene.pointer.Press();
    EXPECT_EQ(button.currentSelectionState(), State::Pressed);
    EXPECT_FALSE(player->isPlaying());
    scene.pointer.Release();
    EXPECT_EQ(CountLogged(data.Path(), "operate : Click Button:Button_Quiet"), 4);
}

TEST_F(SupperButtonTest, AnAssignedPlayerIsUsedAndTheSoundIsLoadedOnceForTheProcess) {
    WriteClickSound(resources.Path());
    {
        ButtonScene first(resources.Path());
        first.Button("First");
        first.harness.Step();
    }
    ASSERT_NE(SupperButton::AudioEffict_Click, nullptr);
    // Kept to show by pointer identity that the second button reuses this clip instead of loading
    // an equal one.
    const auto loaded = SupperButton::AudioEffict_Click;
    // With the files gone a second load could not succeed and would leave an error in the log.
    fs::remove_all(resources.Path() / "Audio");

    engine::LogCapture log;
    ButtonScene second(resources.Path());
    auto& speaker = engine::GameObject::Create("AudioSystem").AddComponent<engine::AudioSource>();
    SupperButton& button = second.Button("Second", false);
    // The player sits on a different object, and the button has none of its own to fall back on.
    button.AudioPlayer = &speaker;
    second.harness.Step();
    EXPECT_EQ(SupperButton::AudioEffict_Click, loaded);

    second.pointer.MoveTo(engine::testing::Pointer::CenterOf(button.gameObject()));
    second.pointer.Press();
    EXPECT_TRUE(speaker.isPlaying());
    EXPECT_FALSE(log.Contains("SupperButton", engine::LogLevel::Error));
}

TEST_F(SupperButtonTest, MissingSoundIsReportedAndTheButtonStaysSilent) {
    // Capture starts before the scene exists, so an error logged while the button is set up is not
    // missed. No sound file is written in this test.
    engine::LogCapture log;
    ButtonScene scene(resources.Path());
    SupperButton& button = scene.Button("Button_Mute");
    scene.harness.Step();
    EXPECT_TRUE(log.Contains("Audio/Effict/click", engine::LogLevel::Error));
    EXPECT_EQ(SupperButton::AudioEffict_Click, nullptr);

    scene.pointer.MoveTo(engine::testing::Pointer::CenterOf(button.gameObject()));
    scene.pointer.Press();
    EXPECT_EQ(button.currentSelectionState(), State::Pressed);
    // The button does have a player here; what is missing is the clip.
    EXPECT_FALSE(button.GetComponent<engine::AudioSource>()->isPlaying());
    scene.pointer.Release();
    EXPECT_EQ(CountLogged(data.Path(), "Click Button:Button_Mute"), 4);
}

TEST_F(SupperButtonTest, WithoutAnySoundPlayerAPressIsSilentAndSaysWhy) {
    WriteClickSound(resources.Path());
    engine::LogCapture log;
    ButtonScene scene(resources.Path());
    SupperButton& button = scene.Button("Button_NoPlayer", false);
    scene.harness.Step();
    EXPECT_TRUE(log.Contains("has no sound player", engine::LogLevel::Warning));
    scene.pointer.MoveTo(engine::testing::Pointer::CenterOf(button.gameObject()));
    // With neither an own nor an assigned player, the press must still change the state.
    scene.pointer.Press();
    EXPECT_EQ(button.currentSelectionState(), State::Pressed);
}

TEST_F(SupperButtonTest, AFailingFileLogDoesNotBreakTheButton) {
    WriteClickSound(resources.Path());
    // A plain file takes the name of the log folder, so the folder cannot be created and writing a
    // log line fails.
    std::ofstream(data / "log") << "not a folder";
    engine::LogCapture log;
    ButtonScene scene(resources.Path());
    SupperButton& button = scene.Button("Button_Start");
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    scene.harness.Step();
    scene.pointer.Click(button.gameObject());
    // The failed write must not stop the click from reaching its listeners or the sound from
    // starting.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button.GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_TRUE(log.Contains("could not write 'Click Button:Button_Start'", engine::LogLevel::Error));
}

}  // namespace
}  // namespace OBJScripts
