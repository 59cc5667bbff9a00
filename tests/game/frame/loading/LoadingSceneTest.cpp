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
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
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

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

class LoadingSceneTest : public ::testing::Test {
protected:
    LoadingSceneTest() {
        GameManager::RegisterStartupContent(harness.engine());
        GameManager::RegisterLoadingContent(harness.engine());
        Common::RegisterPopupContent(harness.engine());
        scenes().Register({"Game-Lobby", [](engine::Scene& scene) { scene.CreateRoot("Lobby"); }});
        scenes().Register({"Gal_Common",
                           [](engine::Scene& scene) { scene.CreateRoot("Plot"); },
                           {[](engine::Resources&) {}, gate.Request()}});
        scenes().LoadScene("Game-Init");
        harness.Step();
    }
    ~LoadingSceneTest() override { gate.Open(); }

    engine::SceneManager& scenes() { return harness.engine().scenes(); }
    std::string ActiveScene() { return scenes().GetActiveScene().name(); }
    engine::Resources& resources() { return harness.engine().resources(); }

    startup_test::StartupEnvironment environment;
    startup_test::Gate gate;
    engine::testing::Harness harness{environment.ResourceRoots()};
};

TEST_F(LoadingSceneTest, TheCanvasShowsAtOnceAndAReadySceneTakesOverInTheNextFrame) {
    engine::Ref<engine::GameObject> oldObject(harness.Require("EventSystem"));
    LoadingSceneManager switcher("Game-Lobby");
    engine::Ref<LoadingSceneUIController> controller = switcher.loadingSceneUIController;
    ASSERT_TRUE(controller);
    EXPECT_EQ(switcher.WillsceneID, "Game-Lobby");
    EXPECT_TRUE(controller->isLoading);
    EXPECT_EQ(controller->sceneLoadingOperation->sceneName(), "Game-Lobby");
    EXPECT_FALSE(controller->sceneLoadingOperation->allowSceneActivation());
    engine::Ref<engine::GameObject> canvas(harness.Require("LoadingSceneManagerCanvas"));
    EXPECT_EQ(canvas->GetComponentInChildren<engine::Canvas>()->sortingOrder(), 32767);

    float barAtTheEnd = -1;
    AddProbe([&] { barAtTheEnd = controller->LoadingProgress->value(); });
    harness.Step();
    EXPECT_EQ(ActiveScene(), "Game-Lobby");
    EXPECT_FLOAT_EQ(barAtTheEnd, 1.0f) << "a held load at 0.9 shows as a full bar";
    EXPECT_FALSE(canvas);
    EXPECT_FALSE(oldObject);
    EXPECT_NE(engine::GameObject::Find("Lobby"), nullptr);
}

TEST_F(LoadingSceneTest, AHeldLoadShowsProgressPlusATenthAndSwitchesOnTheFirstFrameAtNinetyPercent) {
    LoadingSceneManager switcher("Gal_Common");
    const std::shared_ptr<engine::AsyncOperation> operation =
        switcher.loadingSceneUIController->sceneLoadingOperation;
    engine::Ref<LoadingSceneUIController> controller = switcher.loadingSceneUIController;
    ASSERT_TRUE(startup_test::WaitFor([&] { return operation->progress() >= 0.45f; }));
    std::vector<float> bar;
    AddProbe([&] { bar.push_back(controller->LoadingProgress->value()); });

    harness.Step(30);
    EXPECT_EQ(ActiveScene(), "Game-Init");
    ASSERT_EQ(bar.size(), 30u);
    for (float value : bar) EXPECT_FLOAT_EQ(value, 0.55f);
    EXPECT_FALSE(operation->allowSceneActivation());

    gate.Open();
    ASSERT_TRUE(startup_test::DrainWorkers(harness.engine().workers()));
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    harness.Step();
    EXPECT_EQ(ActiveScene(), "Gal_Common");
    EXPECT_FLOAT_EQ(bar.back(), 1.0f);
    EXPECT_TRUE(operation->isDone());
}

TEST_F(LoadingSceneTest, OverManySwitchesEveryIllustrationAndEveryTriviaLineIsShown) {
    std::map<const engine::PictureData*, int> illustrations;
    for (int i = 1; i <= LoadingSceneUIController::kIllustrationCount; ++i) {
        illustrations
            [resources().Load<engine::PictureData>("Texture2D/illustration/" + std::to_string(i)).get()] = i;
    }
    ASSERT_EQ(illustrations.size(), 23u);
    std::set<int> shownPictures;
    std::set<std::string> shownLines;
    const std::string leadIn = LoadingSceneUIController::FormatRandomStr("");

    // With 600 uniform draws a given one of 23 is missed with odds below 10^-11.
    for (int round = 0; round < 600; ++round) {
        LoadingSceneManager switcher(round % 2 ? "Game-Init" : "Game-Lobby");
        engine::Ref<LoadingSceneUIController> controller = switcher.loadingSceneUIController;
        AddProbe([&, controller] {
            engine::Image& image = *controller->LoadingIMG;
            ASSERT_TRUE(illustrations.count(image.sprite().get())) << "not an illustration";
            shownPictures.insert(illustrations[image.sprite().get()]);
            const auto& scaler = *image.GetComponent<Common::BGScaler>();
            EXPECT_EQ(scaler.textureOriginSize,
                      (engine::Vector2{static_cast<float>(image.sprite()->width),
                                       static_cast<float>(image.sprite()->height)}));
            const std::string& title = controller->LoadingTitle->text();
            ASSERT_EQ(title.rfind(leadIn, 0), 0u) << title;
            shownLines.insert(title.substr(leadIn.size()));
        });
        harness.Step();
        ASSERT_EQ(ActiveScene(), round % 2 ? "Game-Init" : "Game-Lobby");
    }
    EXPECT_EQ(shownPictures.size(), 23u);
    EXPECT_EQ(shownLines, std::set<std::string>(LoadingSceneUIController::RandomStr.begin(),
                                                LoadingSceneUIController::RandomStr.end()));
    EXPECT_EQ(LoadingSceneUIController::RandomStr.size(), 17u);
}

TEST_F(LoadingSceneTest, ACanvasCreatedOnceThePicturesAreLoadedDoesNotLoadThemAgain) {
    LoadingSceneManager first("Game-Lobby");
    harness.Step();
    ASSERT_EQ(LoadingSceneUIController::Imgs.size(), 23u);
    const std::vector<std::shared_ptr<const engine::PictureData>> loaded = LoadingSceneUIController::Imgs;
    // Loading again after this would give new picture objects.
    resources().ClearCache();

    for (int round = 0; round < 5; ++round) {
        LoadingSceneManager again(round % 2 ? "Game-Lobby" : "Game-Init");
        engine::Ref<LoadingSceneUIController> controller = again.loadingSceneUIController;
        const engine::PictureData* shown = nullptr;
        AddProbe([&, controller] { shown = controller->LoadingIMG->sprite().get(); });
        harness.Step();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(
            std::any_of(loaded.begin(), loaded.end(), [&](const auto& p) { return p.get() == shown; }));
    }
    EXPECT_EQ(LoadingSceneUIController::Imgs, loaded);
}

TEST_F(LoadingSceneTest, AnUnknownSceneNameIsReportedAndThePlayerStaysInTheCurrentScene) {
    engine::LogCapture log;
    engine::Ref<engine::GameObject> current(harness.Require("EventSystem"));
    LoadingSceneManager switcher("DuiGaoGao-Typo");
    EXPECT_FALSE(switcher.loadingSceneUIController->isLoading);
    harness.Step(10);

    EXPECT_EQ(ActiveScene(), "Game-Init");
    EXPECT_TRUE(current);
    EXPECT_EQ(engine::GameObject::Find("LoadingSceneManagerCanvas"), nullptr)
        << "the loading screen is taken away";
    EXPECT_TRUE(log.Contains("DuiGaoGao-Typo", engine::LogLevel::Error));
    std::string fileLog;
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
    harness.Step();
    EXPECT_EQ(ActiveScene(), "Game-Lobby");
}

TEST_F(LoadingSceneTest, ANumericSceneIdLoadsNothing) {
    LoadingSceneManager<int> switcher(2);
    harness.Step(10);
    EXPECT_EQ(ActiveScene(), "Game-Init");
    ASSERT_TRUE(switcher.loadingSceneUIController);
    EXPECT_FALSE(switcher.loadingSceneUIController->isLoading);
    EXPECT_EQ(switcher.loadingSceneUIController->sceneLoadingOperation, nullptr);
}

}  // namespace
