// The README's example episode, written into a folder of the author's own as the README says: the
// plot checker finds nothing in it, and the app started with that folder on its command line offers
// it in the lobby's story list and plays it to the end.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "game/GameContent.h"
#include "game/frame/ServerManager.h"
#include "game/save/GameDataManager.h"
#include "game/story/GalController_Text.h"
#include "game/story/GalManager.h"
#include "game/story/PlotItemController.h"
#include "tests/game/frame/StartupTestSupport.h"
#include "tests/support/StepUntil.h"
#include "tests/support/TempDir.h"
#include "tools/plotcheck/ContentCheck.h"

namespace {

namespace fs = std::filesystem;
using GameManager::GameDataManager;
using ScenesScripts::GalPlot::GalController_Text;
using ScenesScripts::GalPlot::GalManager;

// The README and the packaged catalogue are read from the source tree named at compile time, so a
// change to either one is what the next run tests.
const fs::path kSource = VELKIE_SOURCE_DIR;
constexpr const char* kPlotList = "MainCanvas/PlotPanel/Frame/Content/PlotList";

std::string ReadFile(const fs::path& file) {
    // Binary mode keeps the bytes as they are, and the searches below rely on plain "\n" line
    // ends. Throwing turns an absent file into a test failure instead of an empty string.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, const std::string& text) {
    // The author's folder starts out empty, so subfolders such as TextAsset/Plots have to be made
    // first.
    fs::create_directories(file.parent_path());
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before anyone reads it.
    std::ofstream(file, std::ios::binary) << text;
}

/// The XML blocks of the README's section on writing an episode, in order.
std::vector<std::string> ExampleBlocks(const std::string& readme) {
    const std::size_t section = readme.find("\n## Writing an episode\n");
    if (section == std::string::npos) return {};
    // Searching from section + 1 skips this section's own heading, and a "###" subheading does not
    // match because of the space. In the last section find returns npos, which min cuts down to
    // the text's length.
    const std::size_t end = std::min(readme.find("\n## ", section + 1), readme.size());
    std::vector<std::string> blocks;
    const std::string fence = "\n```xml\n";
    // When no fence is left, open becomes npos, which is never below end, so the loop stops.
    for (std::size_t open = readme.find(fence, section); open < end; open = readme.find(fence, open + 1)) {
        const std::size_t begin = open + fence.size();
        // The search starts at the line break that ends the opening fence, so an empty block still
        // finds its closing fence.
        const std::size_t close = readme.find("\n```", begin - 1);
        if (close == std::string::npos || close > end) break;
        // The block keeps its last line break. With open at 100 the eight-character fence puts
        // begin at 108; a close at 150 gives 43 characters, 108 to 150 inclusive.
        blocks.push_back(readme.substr(begin, close + 1 - begin));
    }
    return blocks;
}

class AuthorEpisodeTest : public ::testing::Test {
protected:
    ~AuthorEpisodeTest() override {
        // Later tests search the packaged resources only.
        engine::Platform::Configure({.dataDir = environment.data.Path()}, engine::Settings::FromText("", {}));
        engine::ResetProcessState();
    }

    /// The README's files in the author's folder, the packaged catalogue with the entry added.
    void WriteTheExample() {
        const std::vector<std::string> blocks = ExampleBlocks(ReadFile(kSource / "README.md"));
        ASSERT_EQ(blocks.size(), 2u) << "the script and the catalogue entry";
        const std::string& script = blocks[0];
        // Each line of the block ends in a line break, the last one too, so counting breaks counts
        // lines.
        EXPECT_EQ(std::count(script.begin(), script.end(), '\n'), 5) << "the README says five lines";
        WriteFile(author.Path() / "TextAsset/Plots/rooftop.xml", script);
        std::string catalogue = ReadFile(kSource / "resources/Config/plots.xml");
        const std::size_t close = catalogue.rfind("</plots>");
        ASSERT_NE(close, std::string::npos);
        // Inserting before the last closing tag makes the example the final entry and leaves the
        // packaged plots in the list.
        catalogue.insert(close, blocks[1]);
        WriteFile(author.Path() / "Config/plots.xml", catalogue);
    }

    /// Configures the platform from a command line naming the author's folder, as main does.
    void StartWithTheAuthorsFolder() {
        const std::string data = environment.data.Path().string();
        const std::string folder = author.Path().string();
        // The array only borrows the characters of data and folder, so both strings must outlive
        // the parsing below. The first element stands for the program's name, as in argv.
        const char* arguments[] = {"velkie", "--data-dir", data.c_str(), "--resources", folder.c_str()};
        engine::Platform::Configure(engine::LaunchPaths::FromCommandLine(std::size(arguments), arguments),
                                    engine::Settings::FromText("[support]\nemail = help@velkie.test\n", {}));
        engine::ResetProcessState();
        harness = std::make_unique<engine::testing::Harness>(environment.ResourceRoots());
        pointer = std::make_unique<engine::testing::Pointer>(*harness);
        harness->engine().display() = {1920, 1080};
        GameManager::RegisterGameContent(harness->engine());
    }

    std::string ActiveScene() { return harness->engine().scenes().GetActiveScene().name(); }

    /// Moves the story list with the wheel until the item is on show, then clicks it.
    void PressItem(engine::GameObject& item) {
        using engine::testing::Pointer;
        // The viewport's centre is the reference for deciding which way to scroll.
        engine::GameObject& viewport = harness->Require(std::string(kPlotList) + "/Viewport");
        for (int attempt = 0; attempt < 100; ++attempt) {
            try {
                // RequireHit throws while the item cannot be hit, so the exception is the signal
                // to scroll on. The attempt limit keeps an item that never appears from hanging
                // the test.
                Pointer::RequireHit(item, Pointer::CenterOf(item));
                break;
            } catch (const std::exception&) {
                const bool right = Pointer::CenterOf(item).x > Pointer::CenterOf(viewport).x;
                // Turned towards the player the row moves on to the right.
                pointer->Scroll(Pointer::CenterOf(viewport), {0, right ? -1.f : 1.f});
                // A frame has to run for the scroll to move the list before the next attempt.
                harness->Step();
            }
        }
        pointer->Click(item);
    }

    startup_test::StartupEnvironment environment;
    testing_support::TempDir author;
    // Declared before the harness, so it is already capturing when the engine starts and still
    // there when the engine is destroyed.
    engine::LogCapture log;
    std::unique_ptr<engine::testing::Harness> harness;
    // Made from *harness, so it is declared after it and is destroyed first.
    std::unique_ptr<engine::testing::Pointer> pointer;
};

TEST_F(AuthorEpisodeTest, TheReadmeExampleChecksCleanAndPlaysFromTheStoryList) {
    WriteTheExample();
    // A failed ASSERT inside a helper only returns from that helper, so the test has to stop
    // itself here.
    if (HasFatalFailure()) return;

    // The author's folder comes first, then the packaged roots, so the example is checked together
    // with the content it is added to.
    std::vector<fs::path> roots{author.Path()};
    for (const fs::path& packaged : engine::Platform::PackagedResourceRoots()) roots.push_back(packaged);
    const plotcheck::DiagnosticList findings = plotcheck::CheckContent(plotcheck::ContentFiles(roots));
    for (const plotcheck::Diagnostic& finding : findings.All()) ADD_FAILURE() << FormatDiagnostic(finding);

    StartWithTheAuthorsFolder();
    GameManager::ServerManager::Init();
    GameDataManager::GameData.Name = "小星";
    // The name goes into the save file as well as into memory, because the lobby reads the file
    // for its nickname check.
    WriteFile(environment.data.Path() / "gameData.json", R"({"Name":"小星"})");
    harness->engine().scenes().LoadScene("Game-Lobby");
    harness->Step(2);
    // Waits for the background work to finish; the frames after it let the results reach the
    // scene.
    startup_test::DrainWorkers(harness->engine().workers());
    harness->Step(2);

    pointer->Click("MainCanvas/Buttons/Button_Story");
    harness->Step(2);
    engine::GameObject& item = harness->Require(std::string(kPlotList) + "/Viewport/Content/Plot_rooftop");
    EXPECT_TRUE(item.GetComponent<ScenesScripts::GalPlot::PlotItemController>()->IsEnable)
        << "an empty condition is always open";
    PressItem(item);
    pointer->Click("PlotInfoCanvas/Panel/StartButton");
    ASSERT_TRUE(testing_support::StepUntil(*harness, [&] { return ActiveScene() == "Gal_Common"; }));

    // At most 3600 frames, so a plot that gets stuck ends in a failed check below and not in an
    // endless loop.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        GalManager* player = GalManager::Find();
        if (!player || player->ended()) break;
        // Taps only once the current line has finished typing and the tap surface is active; other
        // frames just pass.
        if (!GalController_Text::IsSpeak && engine::GameObject::Find("MainCanvas/TouchBack") &&
            engine::GameObject::Find("MainCanvas/TouchBack")->activeInHierarchy()) {
            pointer->Click("MainCanvas/TouchBack");
        }
        harness->Step();
    }
    ASSERT_TRUE(testing_support::StepUntil(*harness, [&] { return ActiveScene() == "Game-Lobby"; }));

    // Both lines in order, each as speaker and text. The player's name in the first is the one set
    // in GameData above.
    EXPECT_EQ(GalManager::PlotHistory,
              (std::vector<std::string>{"<color=#B5470B>薇尔琪</color> : "
                                        "<color=#B5470B>小星</color>，欢迎来到天台！这是你写的第一个故事吗？",
                                        "<color=#B5470B>薇尔琪</color> : 风好舒服……下次也写一个给我看吧。"}));
    ASSERT_EQ(GameDataManager::GameData.PlotData.size(), 1u);
    EXPECT_EQ(GameDataManager::GameData.PlotData[0].id, "rooftop");
    EXPECT_TRUE(GameDataManager::GameData.PlotData[0].isDone);
    EXPECT_FLOAT_EQ(GameDataManager::GameData.LoveLevel, 0) << "the entry gives no affection";
    // Covers everything captured since the fixture was made, so a single warning or error during
    // start, lobby or plot fails the test.
    for (const engine::LogEntry& entry : log.Entries()) {
        EXPECT_TRUE(entry.level == engine::LogLevel::Info) << entry.message;
    }
}

}  // namespace
