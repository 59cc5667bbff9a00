/*
 * Drives whole scene switches through the loading screen and checks what the player sees and when
 * the new scene takes over. Each test starts in Game-Init, creates a LoadingSceneManager (or
 * clicks a button that does) and steps the harness while watching the controller on the loading
 * canvas. Gates hold worker jobs back, so a load can be stopped at a known share and released on
 * demand. The controller goes away with the old scene, so its values have to be read before the
 * switch, through a probe where the last frame matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "game/frame/InterfaceCanvas.h"
#include "game/frame/StartupContent.h"
#include "game/frame/loading/BGScaler.h"
#include "game/frame/loading/LoadingContent.h"
#include "game/frame/loading/LoadingSceneManager.h"
#include "game/frame/loading/LoadingSceneUIController.h"
#include "game/frame/popup/PopupContent.h"
#include "tests/game/frame/StartupTestSupport.h"

namespace {

using GameManager::LoadingSceneManager;
using GameManager::LoadingSceneUIController;
using startup_test::AddProbe;

constexpr double kShortest = LoadingSceneUIController::kShortestShowSeconds;

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

// A screen with one full-window button that switches to the named scene, as the app's buttons do.
void BuildSwitchButtonScene(engine::Scene& scene, const std::string& target) {
    engine::GameObject& canvas = GameManager::CreateReferenceCanvas(scene, "Canvas");
    engine::GameObject& button = engine::CreateUiObject(canvas, "Go");
    GameManager::StretchOverParent(button);
    button.AddComponent<engine::Image>();
    // The braces matter: with parentheses, the statement would be parsed as a declaration of a
    // variable named target instead of creating a temporary that starts the switch.
    button.AddComponent<engine::Button>().onClick.AddListener([target] { LoadingSceneManager{target}; });
    scene.CreateRoot("EventSystem").AddComponent<engine::EventSystem>();
}

class LoadingSceneTest : public ::testing::Test {
protected:
    LoadingSceneTest() {
        // The decks of illustrations and trivia lines are the process's: start as a fresh run.
        engine::ResetProcessState();
        GameManager::RegisterStartupContent(harness.engine());
        GameManager::RegisterLoadingContent(harness.engine());
        Common::RegisterPopupContent(harness.engine());
        scenes().Register({"Game-Lobby", [](engine::Scene& scene) { scene.CreateRoot("Lobby"); }});
        // One of its two resource requests returns at once and the other waits at the gate, so the
        // load can be held at exactly half.
        scenes().Register({"Gal_Common",
                           [](engine::Scene& scene) { scene.CreateRoot("Plot"); },
                           {[](engine::Resources&) {}, gate.Request()}});
        // Of the three picture requests the first returns at once and the others wait at their own
        // gates, which gives the steps 1/3, 2/3 and 1.
        scenes().Register({"Pictures",
                           [](engine::Scene& scene) { scene.CreateRoot("Pictures"); },
                           {},
                           {[](engine::Resources&) {}, firstPicture.Request(), secondPicture.Request()}});
        scenes().Register(
            {"Switch-Button", [](engine::Scene& scene) { BuildSwitchButtonScene(scene, "Game-Lobby"); }});
        // The step makes Game-Init the active scene, which the tests take as their starting point.
        scenes().LoadScene("Game-Init");
        harness.Step();
    }
    // This body runs before the members are destroyed. Opening the gates releases workers still
    // waiting there, which would otherwise sit out the ten-second limit of the gate.
    ~LoadingSceneTest() override {
        gate.Open();
        firstPicture.Open();
        secondPicture.Open();
    }

    engine::SceneManager& scenes() { return harness.engine().scenes(); }
    std::string ActiveScene() { return scenes().GetActiveScene().name(); }
    engine::Resources& resources() { return harness.engine().resources(); }
    float Bar(const engine::Ref<LoadingSceneUIController>& controller) {
        return controller->LoadingProgress->value();
    }

    // The order of these members matters: the environment sets up the platform and the fixture
    // pictures, and the harness takes its resource roots from it.
    startup_test::StartupEnvironment environment;
    startup_test::Gate gate, firstPicture, secondPicture;
    engine::testing::Harness harness{environment.ResourceRoots()};
};

TEST_F(LoadingSceneTest, AClickDrawsTheCanvasAtOnceAndKeepsItWithAMovingBarForTheShortestTime) {
    // The frames as the window would get them, without a window.
    engine::RenderSystem render(harness.engine(), nullptr);
    render.AddOverlayCollector([this](engine::DrawList& list) {
        engine::CollectCanvasDrawCommands(scenes().GetActiveScene(), list);
    });
    // Searches the text commands of the last rendered frame, so it tells whether the loading
    // screen was really drawn and not merely whether its canvas exists.
    const auto loadingDrawn = [&] {
        const auto& commands = render.lastFrame().commands();
        return std::any_of(commands.begin(), commands.end(), [](const engine::DrawCommand& command) {
            return command.kind == engine::DrawCommand::Kind::Text &&
                   command.text.find("你知道吗") != std::string::npos;
        });
    };
    scenes().LoadScene("Switch-Button");
    harness.Step();
    engine::testing::Pointer pointer(harness);
    // Watches an object of the old scene, to show later that the switch destroyed it.
    engine::Ref<engine::GameObject> oldObject(harness.Require("Canvas/Go"));
    pointer.Click("Canvas/Go");

    engine::GameObject* canvasObject = engine::GameObject::Find("LoadingSceneManagerCanvas");
    ASSERT_NE(canvasObject, nullptr);
    engine::Ref<LoadingSceneUIController> controller(canvasObject->GetComponent<LoadingSceneUIController>());
    EXPECT_EQ(canvasObject->GetComponentInChildren<engine::Canvas>()->sortingOrder(), 32767);
    EXPECT_TRUE(loadingDrawn()) << "the frame of the click already shows the loading screen";

    std::vector<float> drawnBar;
    int framesDrawn = 0;
    // The controller reference turns false when the old scene goes, which ends the loop; the limit
    // of 600 frames stops it if the switch never comes. The bar is noted before each step, so a
    // value belongs to the frame already drawn.
    while (controller && framesDrawn < 600) {
        if (loadingDrawn()) ++framesDrawn;
        drawnBar.push_back(Bar(controller));
        EXPECT_EQ(ActiveScene(), "Switch-Button");
        harness.Step();
    }
    EXPECT_EQ(ActiveScene(), "Game-Lobby");
    EXPECT_FALSE(loadingDrawn());
    EXPECT_FALSE(oldObject);
    // 0.6 s at 60 frames a second, give or take the frame the switch lands on.
    EXPECT_GE(framesDrawn, 36);
    EXPECT_LE(framesDrawn, 37);
    // Equal counts mean that the loading screen was drawn in every frame noted above.
    ASSERT_EQ(drawnBar.size(), static_cast<std::size_t>(framesDrawn));
    EXPECT_TRUE(std::is_sorted(drawnBar.begin(), drawnBar.end())) << "the bar never goes back";
    EXPECT_LT(drawnBar.front(), 0.05f);
    // With 36 frames this is index 18, about 0.3 s into the 0.6 s, hence a bar near one half.
    EXPECT_NEAR(drawnBar[framesDrawn / 2], 0.5f, 0.05f) << "it moves with the time shown";
    EXPECT_GT(drawnBar.back(), 0.9f);
}

TEST_F(LoadingSceneTest, TheBarFollowsThePicturesDecodingAndTheSceneWaitsForTheLast) {
    LoadingSceneManager switcher("Pictures");
    engine::Ref<LoadingSceneUIController> controller = switcher.loadingSceneUIController;
    const std::shared_ptr<engine::AsyncOperation> operation = controller->sceneLoadingOperation;
    // The ungated picture is decoded on a worker thread, so its third has to be awaited before any
    // frame is stepped.
    ASSERT_TRUE(startup_test::WaitFor([&] { return operation->aheadProgress() > 0.3f; }));

    // Twice the shortest time has passed, so only the undecoded pictures can still hold the bar at
    // 1/3.
    harness.RunFor(kShortest * 2);
    EXPECT_EQ(ActiveScene(), "Game-Init") << "a picture is still decoding";
    EXPECT_NEAR(Bar(controller), 1 / 3.0f, 1e-4f);

    firstPicture.Open();
    ASSERT_TRUE(startup_test::WaitFor([&] { return operation->aheadProgress() > 0.6f; }));
    harness.Step(30);
    EXPECT_EQ(ActiveScene(), "Game-Init");
    EXPECT_NEAR(Bar(controller), 2 / 3.0f, 1e-4f);

    secondPicture.Open();
    ASSERT_TRUE(startup_test::WaitFor([&] { return operation->aheadProgress() >= 1; }));
    float barAtTheEnd = -1;
    // The probe runs before the frame's scene switch. After the step the controller is gone and
    // its bar could no longer be read.
    AddProbe([&] { barAtTheEnd = Bar(controller); });
    harness.Step();
    EXPECT_EQ(ActiveScene(), "Pictures") << "the frame after the last picture";
    EXPECT_FLOAT_EQ(barAtTheEnd, 1.0f);
}

TEST_F(LoadingSceneTest, PicturesThatTakeTooLongNoLongerHoldTheSwitch) {
    LoadingSceneManager switcher("Pictures");
    // The picture gates stay shut throughout. The two runs end 0.1 s before and 0.1 s after the
    // limit, so the switch can only come from the time limit.
    harness.RunFor(LoadingSceneUIController::kLongestWaitSeconds - 0.1);
    EXPECT_EQ(ActiveScene(), "Game-Init");
    harness.RunFor(0.2);
    EXPECT_EQ(ActiveScene(), "Pictures");
}

TEST_F(LoadingSceneTest, AHeldLoadShowsItsShareOfTheSceneResourcesAndSwitchesOnceTheyAreIn) {
    LoadingSceneManager switcher("Gal_Common");
    engine::Ref<LoadingSceneUIController> controller = switcher.loadingSceneUIController;
    // A shared pointer keeps the operation readable after the switch has removed the controller;
    // isDone is checked at the end.
    const std::shared_ptr<engine::AsyncOperation> operation = controller->sceneLoadingOperation;
    EXPECT_FALSE(operation->allowSceneActivation());
    // Loading accounts for the first 0.9 of the progress, so one of two resources gives 0.45. The
    // bar rescales this to the full range: 0.45 / 0.9 = 0.5, and 0.9 becomes 1.
    ASSERT_TRUE(startup_test::WaitFor([&] { return operation->progress() >= 0.45f; }));
    std::vector<float> bar;
    AddProbe([&] { bar.push_back(Bar(controller)); });

    // Sixty frames are one second, longer than the shortest time, so it is the gated resource that
    // keeps the scene from switching.
    harness.Step(60);
    EXPECT_EQ(ActiveScene(), "Game-Init");
    ASSERT_EQ(bar.size(), 60u);
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    EXPECT_FLOAT_EQ(bar.back(), 0.5f) << "one of two resources";
    EXPECT_FALSE(operation->allowSceneActivation());

    gate.Open();
    // Opening the gate only wakes the worker. Draining the pool makes sure that the request has
    // finished, so that a single step is enough for the switch.
    ASSERT_TRUE(startup_test::DrainWorkers(harness.engine().workers()));
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    harness.Step();
    EXPECT_EQ(ActiveScene(), "Gal_Common");
    EXPECT_FLOAT_EQ(bar.back(), 1.0f);
    EXPECT_TRUE(operation->isDone());
}

TEST_F(LoadingSceneTest, EveryIllustrationAndEveryTriviaLineShowsBeforeAnyShowsAgain) {
    // Pictures are recognised by address, which works because the resource cache hands the same
    // object to this test and to the controller.
    std::map<const engine::PictureData*, int> illustrations;
    for (int i = 1; i <= LoadingSceneUIController::kIllustrationCount; ++i) {
        illustrations
            [resources().Load<engine::PictureData>("Texture2D/illustration/" + std::to_string(i)).get()] = i;
    }
    ASSERT_EQ(illustrations.size(), 23u);
    ASSERT_EQ(LoadingSceneUIController::RandomStr.size(), 17u);
    std::vector<int> pictures;
    std::vector<std::string> lines;
    // Taken from the formatter itself, so that the bare trivia line can be cut out of the title
    // and compared with RandomStr.
    const std::string leadIn = LoadingSceneUIController::FormatRandomStr("");

    // 46 switches deal the 23 pictures exactly twice; the 17 lines are dealt twice in the first 34
    // rounds, and 12 rounds of a third deal follow.
    for (int round = 0; round < 2 * 23; ++round) {
        // Alternating keeps the target different from the active scene. With the same name, the
        // wait at the end of the round would succeed at once and the next switch would start while
        // this one is under way.
        const std::string target = round % 2 ? "Switch-Button" : "Game-Lobby";
        LoadingSceneManager switcher(target);
        engine::Ref<LoadingSceneUIController> controller = switcher.loadingSceneUIController;
        harness.Step();
        engine::Image& image = *controller->LoadingIMG;
        ASSERT_TRUE(illustrations.count(image.sprite().get())) << "not an illustration";
        pictures.push_back(illustrations[image.sprite().get()]);
        const auto& scaler = *image.GetComponent<Common::BGScaler>();
        EXPECT_EQ(scaler.textureOriginSize, (engine::Vector2{static_cast<float>(image.sprite()->width),
                                                             static_cast<float>(image.sprite()->height)}));
        const std::string& title = controller->LoadingTitle->text();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        ASSERT_EQ(title.rfind(leadIn, 0), 0u) << title;
        lines.push_back(title.substr(leadIn.size()));
        ASSERT_TRUE(harness.RunUntil([&] { return ActiveScene() == target; }, kShortest + 0.1));
    }
    // The parentheses matter: with braces, the set would hold the two iterators instead of the
    // elements between them.
    const auto distinct = [](auto begin, auto end) { return std::set(begin, end).size(); };
    EXPECT_EQ(distinct(pictures.begin(), pictures.begin() + 23), 23u) << "the first 23 switches show all 23";
    EXPECT_EQ(distinct(pictures.begin() + 23, pictures.end()), 23u) << "and the next 23 all of them again";
    EXPECT_EQ(distinct(lines.begin(), lines.begin() + 17), 17u);
    EXPECT_EQ(distinct(lines.begin() + 17, lines.begin() + 34), 17u);
    EXPECT_EQ(std::set(lines.begin(), lines.end()),
              std::set<std::string>(LoadingSceneUIController::RandomStr.begin(),
                                    LoadingSceneUIController::RandomStr.end()));
    // Also covers the seam between two deals, such as indices 22 and 23, which the counts per deal
    // cannot see.
    EXPECT_EQ(std::adjacent_find(pictures.begin(), pictures.end()), pictures.end()) << "never twice running";
    EXPECT_EQ(std::adjacent_find(lines.begin(), lines.end()), lines.end());
}

TEST_F(LoadingSceneTest, ACanvasCreatedOnceThePicturesAreLoadedDoesNotLoadThemAgain) {
    LoadingSceneManager first("Game-Lobby");
    harness.Step();
    ASSERT_EQ(LoadingSceneUIController::Imgs.size(), 23u);
    // The copied shared pointers keep the first pictures alive, so a reloaded picture could not
    // reuse one of their addresses and pass for it.
    const std::vector<std::shared_ptr<const engine::PictureData>> loaded = LoadingSceneUIController::Imgs;
    ASSERT_TRUE(harness.RunUntil([&] { return ActiveScene() == "Game-Lobby"; }, 1));
    // Loading again after this would give new picture objects.
    resources().ClearCache();

    for (int round = 0; round < 5; ++round) {
        const std::string target = round % 2 ? "Game-Lobby" : "Switch-Button";
        LoadingSceneManager again(target);
        engine::Ref<LoadingSceneUIController> controller = again.loadingSceneUIController;
        harness.Step();
        const engine::PictureData* shown = controller->LoadingIMG->sprite().get();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(
            std::any_of(loaded.begin(), loaded.end(), [&](const auto& p) { return p.get() == shown; }));
        ASSERT_TRUE(harness.RunUntil([&] { return ActiveScene() == target; }, 1));
    }
    // Shared pointers compare by address, so this demands the same picture objects in the same
    // order.
    EXPECT_EQ(LoadingSceneUIController::Imgs, loaded);
}

TEST_F(LoadingSceneTest, ASecondSwitchWhileOneIsUnderWayIsDroppedAndLaterSwitchesStillWork) {
    LoadingSceneManager first("Game-Lobby");
    // Three frames are far short of the shortest time, so the first switch is still under way.
    harness.Step(3);
    LoadingSceneManager second("Gal_Common");
    EXPECT_EQ(second.loadingSceneUIController.TryGet(), first.loadingSceneUIController.TryGet());
    int canvases = 0;
    for (engine::GameObject* root : scenes().GetActiveScene().GetRootGameObjects()) {
        canvases += root->name() == "LoadingSceneManagerCanvas";
    }
    EXPECT_EQ(canvases, 1);
    ASSERT_TRUE(harness.RunUntil([&] { return ActiveScene() == "Game-Lobby"; }, 1));
    harness.RunFor(1);
    EXPECT_EQ(ActiveScene(), "Game-Lobby") << "the dropped switch does not follow";

    // A held load whose loading screen went with its scene does not block the next switch.
    scenes().LoadSceneAsync("Switch-Button")->SetAllowSceneActivation(false);
    // The temporary dies at the end of this statement, yet the switch goes on: the controller on
    // the loading canvas holds the operation.
    LoadingSceneManager("Gal_Common");
    gate.Open();
    ASSERT_TRUE(startup_test::DrainWorkers(harness.engine().workers()));
    EXPECT_TRUE(harness.RunUntil([&] { return ActiveScene() == "Gal_Common"; }, 1));
}

TEST_F(LoadingSceneTest, AnUnknownSceneNameIsReportedAndThePlayerStaysInTheCurrentScene) {
    engine::LogCapture log;
    // An object of the current scene, whose survival shows that the scene was neither left nor
    // rebuilt.
    engine::Ref<engine::GameObject> current(harness.Require("EventSystem"));
    LoadingSceneManager switcher("DuiGaoGao-Typo");
    // The name is turned down during construction, before any frame runs.
    EXPECT_FALSE(switcher.loadingSceneUIController->isLoading);
    harness.Step(10);

    EXPECT_EQ(ActiveScene(), "Game-Init");
    EXPECT_TRUE(current);
    EXPECT_EQ(engine::GameObject::Find("LoadingSceneManagerCanvas"), nullptr)
        << "the loading screen is taken away";
    EXPECT_TRUE(log.Contains("DuiGaoGao-Typo", engine::LogLevel::Error));
    std::string fileLog;
    // Joins every file in the log folder, so the test does not depend on how a day's file is
    // named.
    for (const auto& day : std::filesystem::directory_iterator(environment.data / "log"))
        fileLog += ReadAll(day);
    EXPECT_NE(fileLog.find("error : No scene is named 'DuiGaoGao-Typo'"), std::string::npos) << fileLog;
    engine::GameObject* popup = engine::GameObject::Find("Popup_Message");
    ASSERT_NE(popup, nullptr) << "the player is told";
    bool named = false;
    for (const engine::Text* text : popup->GetComponentsInChildren<engine::Text>()) {
        named = named || text->text().find("DuiGaoGao-Typo") != std::string::npos;
    }
    EXPECT_TRUE(named);

    // The switch still works afterwards.
    LoadingSceneManager("Game-Lobby");
    EXPECT_TRUE(harness.RunUntil([&] { return ActiveScene() == "Game-Lobby"; }, 1));
}

TEST_F(LoadingSceneTest, ANumericSceneIdLoadsNothing) {
    LoadingSceneManager<int> switcher(2);
    harness.Step(10);
    EXPECT_EQ(ActiveScene(), "Game-Init");
    // Unlike after an unknown name, the controller is still there ten frames later; it merely
    // never began to load, so it has no operation.
    ASSERT_TRUE(switcher.loadingSceneUIController);
    EXPECT_FALSE(switcher.loadingSceneUIController->isLoading);
    EXPECT_EQ(switcher.loadingSceneUIController->sceneLoadingOperation, nullptr);
}

}  // namespace
