/*
 * Plays the logo scene frame by frame and checks when it fades in and when it hands over to
 * Game-Init. StartApp loads scene 0 and adds a probe that appends the logo's opacity once per
 * frame, so the tests can read the timing from the opacity list. The scenes and templates must be
 * registered before StartApp. One test uses the real start scene, the other a scene whose
 * preloading is held back by a gate.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/frame/BootstrapTemplate.h"
#include "game/frame/GameInit.h"
#include "game/frame/Logo.h"
#include "game/frame/ServerManager.h"
#include "game/frame/StartupContent.h"
#include "game/frame/loading/LoadingContent.h"
#include "tests/game/frame/StartupTestSupport.h"

namespace {

using startup_test::AddProbe;

// Quarter-second frames land every wait of the logo exactly on a frame.
constexpr double kFrame = 0.25;

class LogoTest : public ::testing::Test {
protected:
    engine::SceneManager& scenes() { return harness.engine().scenes(); }
    std::string ActiveScene() { return scenes().GetActiveScene().name(); }

    // Starts the app as main does, and records the logo's opacity at the end of every frame.
    void StartApp() {
        scenes().LoadScene(0);
        harness.Step();
        ASSERT_EQ(ActiveScene(), "Logo");
        engine::Ref<engine::Image> logo(harness.Require("Canvas/LogoImage").GetComponent<engine::Image>());
        // The first frame is over before the probe exists, so its opacity is recorded by hand.
        opacity.push_back(logo->color().a);
        AddProbe([this, logo] { opacity.push_back(logo->color().a); });
    }

    startup_test::StartupEnvironment environment;
    // Built from environment, which must therefore be declared first.
    engine::testing::Harness harness{environment.ResourceRoots(), kFrame};
    std::vector<float> opacity;  // one entry per frame of the logo scene, the first frame included
};

TEST_F(LogoTest, LogoBootstrapsWaitsFadesInAndHandsOverToGameInit) {
    GameManager::RegisterStartupContent(harness.engine());
    GameManager::RegisterLoadingContent(harness.engine());
    StartApp();
    EXPECT_TRUE(GameManager::ServerManager::Config::GameCommonConfig) << "the logo runs the bootstrap";
    EXPECT_NE(engine::GameObject::Find("ServerManager"), nullptr);
    EXPECT_EQ(engine::Platform::TargetFrameRate(), 60);

    // Game-Init is ready at once: delayTime (1.5 s = 6 frames) passes, then the 1.5 s fade.
    harness.Step(11);
    // Eleven frames after the first one are six of delay and five of fade, so one step of the fade
    // is left.
    EXPECT_EQ(ActiveScene(), "Logo");
    harness.Step();
    EXPECT_EQ(ActiveScene(), "Game-Init");

    // One entry from StartApp and twelve from the probe.
    ASSERT_EQ(opacity.size(), 13u);
    // Indexes 0 to 6 are the first frame and the six of the delay. Indexes 7 to 11 are five rising
    // steps of the fade, and index 12 is the sixth, at full opacity.
    for (std::size_t frame = 0; frame < 7; ++frame) EXPECT_EQ(opacity[frame], 0.0f) << "frame " << frame + 1;
    for (std::size_t frame = 7; frame < 12; ++frame) {
        EXPECT_GT(opacity[frame], opacity[frame - 1]) << "frame " << frame + 1;
        EXPECT_LT(opacity[frame], 1.0f) << "frame " << frame + 1;
    }
    EXPECT_EQ(opacity[12], 1.0f) << "the fade has ended when the start scene takes over";

    // The start scene.
    EXPECT_EQ(engine::GameObject::Find("ServerManager"), nullptr) << "the logo scene's objects are gone";
    auto* scaler = harness.Require("Canvas").GetComponent<engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->referenceResolution, (engine::Vector2{1920, 1080}));
    EXPECT_NE(harness.Require("EventSystem").GetComponent<engine::EventSystem>(), nullptr);
    EXPECT_NE(harness.Require("EventSystem").GetComponent<GameManager::GameInit>(), nullptr);
    // The bootstrap had set 60, so 120 shows that the start scene has applied its own setting.
    EXPECT_EQ(engine::Platform::TargetFrameRate(), 120);
    EXPECT_EQ(scenes().GetActiveScene().buildIndex(), 1);
}

TEST_F(LogoTest, LogoWaitsForTheStartSceneToBeReadyBeforeItsDelay) {
    startup_test::Gate gate;
    GameManager::RegisterBootstrapTemplate(harness.engine().resources());
    GameManager::RegisterLogoScene(scenes());
    // Takes the place of the real start scene at build index 1 and cannot become ready before the
    // gate's request is done.
    scenes().Register(
        {"Game-Init", [](engine::Scene& scene) { scene.CreateRoot("Start"); }, {gate.Request()}}, 1);
    StartApp();

    harness.RunFor(10);
    // In the test above the fade shows from the eighth frame, so a dark logo here means that the
    // wait for the scene is holding.
    EXPECT_EQ(ActiveScene(), "Logo");
    EXPECT_EQ(opacity.back(), 0.0f) << "no fade before the start scene is ready";

    gate.Open();
    // The request has to be finished before the next frame, or the frame counts below would depend
    // on thread timing.
    ASSERT_TRUE(startup_test::DrainWorkers(harness.engine().workers()));
    // Ready is seen in the next frame; from there 1.5 s of delay and 1.5 s of fade.
    harness.Step(12);
    // Twelve frames are one to notice the ready scene, six of delay and five of fade; the next one
    // completes the fade and switches.
    EXPECT_EQ(ActiveScene(), "Logo");
    EXPECT_GT(opacity.back(), 0.0f);
    harness.Step();
    EXPECT_EQ(ActiveScene(), "Game-Init");
    EXPECT_NE(engine::GameObject::Find("Start"), nullptr);
}

}  // namespace
