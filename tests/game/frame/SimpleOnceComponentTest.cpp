/*
 * Runs SimpleOnceComponent inside a real engine harness: it creates objects from templates,
 * destroys one, refuses URLs and switches scenes. The fixture builds a small Controls/Row/Anchor
 * tree with the component on the anchor, and the first three tests act on that tree. The scene
 * test stands apart, because a switch needs resource roots and the start-up and loading
 * registrations in place first.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "game/frame/SimpleOnceComponent.h"
#include "game/frame/StartupContent.h"
#include "game/frame/loading/LoadingContent.h"
#include "tests/game/frame/StartupTestSupport.h"

namespace {

using Common::SimpleOnceComponent;

class SimpleOnceComponentTest : public ::testing::Test {
protected:
    SimpleOnceComponentTest() {
        harness.engine().resources().RegisterTemplate("GameObject/Test/Panel", [](engine::GameObject&) {});
        engine::GameObject& controls = engine::GameObject::Create("Controls");
        engine::GameObject& row = controls.CreateChild("Row");
        anchor = &row.CreateChild("Anchor");
        actions = &anchor->AddComponent<SimpleOnceComponent>();
    }

    // Declared first, so the engine is already up when the constructor body registers the template
    // and creates objects.
    engine::testing::Harness harness;
    engine::GameObject* anchor = nullptr;
    SimpleOnceComponent* actions = nullptr;
};

TEST_F(SimpleOnceComponentTest, InstancesGoToTheSceneRootOrBesideTheGivenTransform) {
    actions->InstantiateObj("GameObject/Test/Panel");
    engine::GameObject* atRoot = engine::GameObject::Find("/Panel");
    ASSERT_NE(atRoot, nullptr);
    EXPECT_EQ(atRoot->parent(), nullptr);

    // Without a transform to stand beside, the call throws. The child count of 2 below (the anchor
    // and one panel) also shows that this failed call left nothing behind.
    EXPECT_THROW(actions->InstantiateObj_SameLevel("GameObject/Test/Panel"), engine::EngineError);
    actions->Transform_InstantiateObj_SameLevel = &anchor->transform();
    actions->InstantiateObj_SameLevel("GameObject/Test/Panel");
    engine::GameObject& row = *anchor->parent();
    ASSERT_EQ(row.childCount(), 2u);
    EXPECT_EQ(row.GetChild(1).name(), "Panel");

    EXPECT_THROW(actions->InstantiateObj("GameObject/Test/Missing"), engine::NotFoundError);
}

TEST_F(SimpleOnceComponentTest, DestroysTheGivenObjectAtTheEndOfTheFrame) {
    // The row holds the anchor and so the component under test, which is why nothing touches
    // actions after the step.
    engine::Ref<engine::GameObject> row(anchor->parent());
    actions->DestroyGameObject(*row);
    EXPECT_TRUE(row);
    harness.Step();
    EXPECT_FALSE(row);
}

TEST_F(SimpleOnceComponentTest, OpenUrlRefusesAddressesTheBrowserMustNotGet) {
    // Refused before anything is started, so no browser opens during the test.
    EXPECT_THROW(actions->OpenUrl("file:///etc/passwd"), engine::EngineError);
    EXPECT_THROW(actions->OpenUrl("javascript:alert(1)"), engine::EngineError);
}

TEST(SimpleOnceComponentSceneTest, LoadSceneSwitchesBehindTheLoadingScreen) {
    startup_test::StartupEnvironment environment;
    engine::testing::Harness harness{environment.ResourceRoots()};
    GameManager::RegisterStartupContent(harness.engine());
    GameManager::RegisterLoadingContent(harness.engine());
    harness.engine().scenes().Register(
        {"Game-Lobby", [](engine::Scene& scene) { scene.CreateRoot("Lobby"); }});
    auto& actions = engine::GameObject::Create("Controls").AddComponent<SimpleOnceComponent>();

    actions.LoadScene("Game-Lobby");
    // The loading canvas exists as soon as LoadScene returns, while the switch itself needs
    // further frames and gets at most five seconds.
    EXPECT_NE(engine::GameObject::Find("LoadingSceneManagerCanvas"), nullptr);
    EXPECT_TRUE(harness.RunUntil(
        [&] { return harness.engine().scenes().GetActiveScene().name() == "Game-Lobby"; }, 5));
    EXPECT_NE(engine::GameObject::Find("Lobby"), nullptr);
}

}  // namespace
