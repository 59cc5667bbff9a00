// The plot player: reading a 1 MB plot script against a bare pugixml parse of the same text, and a
// headless play-through at 60 frames per second of every plot in the catalogue (or of a generated
// plot when there is no catalogue), tapping whenever a tap is taken and picking the first choice.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "game/GameContent.h"
#include "game/frame/ServerManager.h"
#include "game/story/GalController_Text.h"
#include "game/story/GalManager.h"
#include "game/story/PlotCatalogue.h"
#include "game/story/PlotIStartterManager.h"
#include "game/story/PlotScript.h"

namespace {

using ScenesScripts::GalPlot::GalController_Text;
using ScenesScripts::GalPlot::GalManager;

/// A plot of `lines` spoken lines among two characters, with a choice into a branch every 20 lines.
std::string GeneratedScript(int lines) {
    // Branches and the main plot grow side by side in one loop but in separate strings, because
    // the finished text holds every branch in one block ahead of the main plot.
    std::string branches = "<BranchPlot>";
    std::string main =
        "<MainPlot><AddCharacter From=\"Velkie\" CharacterID=\"v\" SendMessage=\"Outside-ToLeft\"/>"
        "<AddCharacter From=\"Mio\" CharacterID=\"m\" SendMessage=\"Outside-ToRight\"/>";
    for (int i = 0; i < lines; ++i) {
        const std::string who = i % 2 ? "m" : "v";
        const std::string line =
            "第" + std::to_string(i) + "句：今天的星星特别亮，<b>{Name}</b>，我们一起去看看吧！";
        if (i % 20 == 19) {
            const std::string id = "b" + std::to_string(i);
            branches += "<b ID=\"" + id + "\"><Speak CharacterID=\"" + who + "\" Content=\"分支" + line +
                        "\" SendMessage=\"Shake\"/><Black/></b>";
            // The first choice carries the id of the branch just added, and PlayThrough presses
            // the first one, so a play-through asks for every branch. The second choice's -1
            // matches no branch id here.
            main += "<Speak CharacterID=\"" + who + "\" Content=\"" + line + "\"><Choice JumpID=\"" + id +
                    "\">去看看</Choice><Choice JumpID=\"-1\">不去</Choice></Speak>";
        } else {
            main += "<Speak CharacterID=\"" + who + "\" Content=\"" + line + "\"" +
                    (i % 7 == 3 ? " SendMessage=\"ToCenter\"" : "") + "/>";
        }
    }
    // The closing ExitGame follows the last spoken line. PlayThrough counts a plot as over once
    // the active scene is no longer Gal_Common.
    return "<plot><title><text>基准</text><img>sky</img></title><Synopsis>生成的剧情</Synopsis>" + branches +
           "</BranchPlot>" + main + "<ExitGame/></MainPlot></plot>";
}

/// About one megabyte of script.
const std::string& MegabyteScript() {
    // Built once, on first use, and shared, so both reading benchmarks work on identical bytes.
    static const std::string text = [] {
        std::string script = GeneratedScript(100);
        // Each pass rebuilds the whole script with 100 more lines, since the closing tags rule out
        // appending to the old one. The size is counted in bytes, not characters, and ends at or
        // just above 1,000,000.
        for (int lines = 100; script.size() < 1'000'000; lines += 100) script = GeneratedScript(lines);
        return script;
    }();
    return text;
}

void BM_ReadPlotScript(benchmark::State& state) {
    // Fetched ahead of the loop, so that generating the text stays out of the measured time.
    const std::string& text = MegabyteScript();
    for (auto _ : state) {
        // A new script object each time, so no reading starts from the results of the one before;
        // its destruction is part of the measured time.
        ScenesScripts::GalPlot::PlotScript script;
        ScenesScripts::GalPlot::ReadPlotScript(text, script, {});
        benchmark::DoNotOptimize(script.MainPlot.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadPlotScript)->Unit(benchmark::kMillisecond);

void BM_BarePugixmlParse(benchmark::State& state) {
    const std::string& text = MegabyteScript();
    for (auto _ : state) {
        pugi::xml_document document;
        // load_buffer parses a copy of its own and leaves the shared text unchanged for the next
        // iteration.
        benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_BarePugixmlParse)->Unit(benchmark::kMillisecond);

/// A folder of its own for the data and the generated plot, removed at the end.
struct BenchFolder {
    BenchFolder() {
        // The process id keeps two benchmark runs at the same time out of each other's folder.
        path = std::filesystem::temp_directory_path() / ("velkie-bench-plot-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path / "data");
        // The directories must exist before BM_PlayThrough writes bench.xml, because an ofstream
        // creates the file but not its folders.
        std::filesystem::create_directories(path / "content/TextAsset/Plots");
    }
    ~BenchFolder() {
        std::error_code error;
        // The error_code overload reports failure without a filesystem exception, which must not
        // leave a destructor.
        std::filesystem::remove_all(path, error);
    }
    std::filesystem::path path;
};

/// The catalogue's plot ids, or none when there is no catalogue.
std::vector<std::string> CataloguePlots(engine::Resources& resources) {
    std::vector<std::string> ids;
    // A catalogue that cannot be loaded or read ends up as an empty list, which the caller answers
    // with the generated plot.
    try {
        const auto text = resources.Load<engine::TextAsset>(ScenesScripts::GalPlot::kPlotCataloguePath);
        for (const auto& entry : ScenesScripts::GalPlot::ReadPlotCatalogue(text->text)) {
            if (entry.id) ids.push_back(*entry.id);
        }
    } catch (const std::exception&) {
    }
    return ids;
}

/// Plays one plot to its end; returns the game seconds it took.
double PlayThrough(engine::testing::Harness& harness, const std::string& id) {
    // The id is static state, set before the scene loads so that it is already in place when the
    // scene starts.
    ScenesScripts::GalPlot::PlotIStartterManager::ID = id;
    engine::SceneManager& scenes = harness.engine().scenes();
    scenes.LoadScene("Gal_Common");
    harness.Step();
    const double start = harness.engine().time().time;
    // The cap is 108,000 frames, 30 minutes at 60 frames per second, so a plot that never leaves
    // the scene still ends the loop.
    for (int frame = 0; frame < 60 * 60 * 30 && scenes.GetActiveScene().name() == "Gal_Common"; ++frame) {
        if (GalManager* player = GalManager::Find();
            player && player->TouchBack && player->TouchBack->activeSelf()) {
            // Choices come before taps: while any are on show the plot is not advanced, and a
            // first child without a Button is passed over until a later frame.
            engine::GameObject& choices = harness.Require("MainCanvas/Choice");
            if (choices.childCount() > 0) {
                if (auto* first = choices.GetChild(0).GetComponent<engine::Button>()) first->Press();
            } else if (!GalController_Text::IsSpeak && GalController_Text::IsCanJump) {
                player->Button_Click_NextPlot();
            }
        }
        harness.Step();
    }
    return harness.engine().time().time - start;
}

void BM_PlayThrough(benchmark::State& state) {
    // Declared first and so destroyed last: the folder is removed only after the harness that uses
    // it is gone.
    BenchFolder folder;
    // Configure comes before ResourceRoots is asked, and the folder's own content root is then
    // added behind the platform's.
    engine::Platform::Configure({.dataDir = folder.path / "data"}, engine::Settings::FromText("", {}));
    std::vector<std::filesystem::path> roots = engine::Platform::ResourceRoots();
    roots.push_back(folder.path / "content");
    engine::testing::Harness harness(roots);
    harness.engine().display() = {1920, 1080};
    GameManager::ServerManager::Init();
    GameManager::RegisterGameContent(harness.engine());
    // Registered only when the game content has not already done so, so that the name exists
    // either way; this lobby holds a single root object.
    if (!harness.engine().scenes().Contains("Game-Lobby")) {
        harness.engine().scenes().Register(
            {"Game-Lobby", [](engine::Scene& scene) { scene.CreateRoot("Lobby"); }});
    }
    std::vector<std::string> plots = CataloguePlots(harness.engine().resources());
    if (plots.empty()) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // any plot is loaded.
        std::ofstream(folder.path / "content/TextAsset/Plots/bench.xml") << GeneratedScript(60);
        plots = {"bench"};
    }
    engine::LogCapture quiet;  // the player logs every script and picture
    double gameSeconds = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (const std::string& id : plots) gameSeconds += PlayThrough(harness, id);
        // Emptied after each round, or the captured log would grow with every iteration.
        quiet.Clear();
    }
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    state.counters["plots"] = static_cast<double>(plots.size());
    // Game seconds add up over all iterations. With 3 iterations and 90 game seconds in total,
    // game_s is 30; if they took 1.5 wall seconds, game_s_per_wall_s is 60.
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_PlayThrough)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
