// Every screen of the app at every window shape from 800 × 450 up: walked as a new player walks it
// (logo, start screen, loading screen, lobby with its panels, story list, an episode), and at each
// step every text and control on show must lie inside the window.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/GameContent.h"
#include "game/frame/popup/PopupManager.h"
#include "game/save/GameDataManager.h"
#include "game/story/GalManager.h"
#include "tests/game/frame/StartupTestSupport.h"

namespace {

struct WindowSize {
    int width, height;
};

std::string Name(const WindowSize& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

/// How much of the element shows: its opacity through its canvas groups (and its own graphic).
float Opacity(const engine::GameObject& object) {
    float opacity = 1;
    if (const auto* graphic = object.GetComponent<engine::Graphic>(); graphic && graphic->enabled())
        opacity *= graphic->color().a;
    for (const engine::GameObject* at = &object; at; at = at->parent()) {
        if (const auto* group = at->GetComponent<engine::CanvasGroup>(); group && group->enabled())
            opacity *= group->alpha();
    }
    return opacity;
}

/// The element's box in window pixels, cut to the masks above it (a scroll view's viewport).
engine::PixelRect ShownBox(engine::GameObject& object) {
    engine::PixelRect box = engine::RectOf(object).WorldBounds();
    for (engine::GameObject* at = object.parent(); at; at = at->parent()) {
        if (!at->GetComponent<engine::RectMask2D>() && !at->GetComponent<engine::Mask>()) continue;
        const engine::PixelRect clip = engine::RectOf(*at).WorldBounds();
        const float left = std::max(box.x, clip.x), top = std::max(box.y, clip.y);
        const float right = std::min(box.x + box.width, clip.x + clip.width);
        const float bottom = std::min(box.y + box.height, clip.y + clip.height);
        box = {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
    }
    return box;
}

bool Shown(const engine::GameObject& object) {
    if (const auto* text = object.GetComponent<engine::Text>();
        text && text->enabled() && !text->text().empty())
        return true;
    const auto* control = object.GetComponent<engine::Selectable>();
    return control && control->enabled();
}

void Collect(engine::GameObject& object, const WindowSize& window, std::vector<std::string>& outside) {
    if (!object.activeInHierarchy()) return;
    if (Shown(object) && Opacity(object) > 0.01f) {
        const engine::PixelRect box = ShownBox(object);
        constexpr float kSlack = 0.5f;  // rounding of the layout
        const bool empty = box.width <= 0 || box.height <= 0;
        if (!empty && (box.x < -kSlack || box.y < -kSlack || box.x + box.width > window.width + kSlack ||
                       box.y + box.height > window.height + kSlack)) {
            char where[96];
            std::snprintf(where, sizeof where, " at (%.0f, %.0f)–(%.0f, %.0f)", box.x, box.y,
                          box.x + box.width, box.y + box.height);
            outside.push_back(object.Path() + where);
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) Collect(object.GetChild(i), window, outside);
}

class WindowFitTest : public ::testing::TestWithParam<WindowSize> {
protected:
    WindowFitTest() {
        engine::Platform::Configure({.dataDir = environment.data.Path()}, engine::Settings::FromText("", {}));
        engine::ResetProcessState();
        harness.engine().display() = {GetParam().width, GetParam().height};
        GameManager::RegisterGameContent(harness.engine());
    }
    ~WindowFitTest() override { engine::ResetProcessState(); }

    std::string ActiveScene() { return harness.engine().scenes().GetActiveScene().name(); }

    /// Every text and control on show lies inside the window.
    void ExpectInside(const std::string& view) {
        visited.insert(ActiveScene());
        std::vector<std::string> outside;
        for (engine::GameObject* root : harness.engine().scenes().GetActiveScene().GetRootGameObjects())
            Collect(*root, GetParam(), outside);
        std::string list;
        for (const std::string& line : outside) list += "\n  " + line;
        EXPECT_TRUE(outside.empty()) << view << " at " << Name(GetParam()) << ": " << outside.size()
                                     << " outside the window" << list;
    }
    /// Where every active interface element of the scene is, in window pixels.
    std::vector<std::string> Layout() {
        std::vector<std::string> boxes;
        const std::function<void(engine::GameObject&)> note = [&](engine::GameObject& object) {
            if (!object.activeInHierarchy()) return;
            if (dynamic_cast<engine::RectTransform*>(&object.transform())) {
                const engine::PixelRect box = engine::RectOf(object).WorldBounds();
                char text[64];
                std::snprintf(text, sizeof text, " %.1f %.1f %.1f %.1f", box.x, box.y, box.width, box.height);
                boxes.push_back(object.Path() + text);
            }
            for (std::size_t i = 0; i < object.childCount(); ++i) note(object.GetChild(i));
        };
        for (engine::GameObject* root : harness.engine().scenes().GetActiveScene().GetRootGameObjects())
            note(*root);
        return boxes;
    }
    void Settle() {
        harness.Step();
        startup_test::DrainWorkers(harness.engine().workers());
        harness.Step(2);
    }
    bool Reachable(const char* path) { return engine::testing::Pointer::ClickWouldReach(path); }
    /// Clicks the active object of that name below the named root (a panel's close button).
    void ClickIn(const char* root, const char* name) {
        engine::GameObject* found = nullptr;
        const std::function<void(engine::GameObject&)> search = [&](engine::GameObject& object) {
            if (found || !object.activeInHierarchy()) return;
            if (object.name() == name) found = &object;
            for (std::size_t i = 0; i < object.childCount(); ++i) search(object.GetChild(i));
        };
        search(harness.Require(root));
        ASSERT_NE(found, nullptr) << root << " has no " << name;
        pointer.Click(*found);
    }

    startup_test::StartupEnvironment environment;
    engine::testing::Harness harness{environment.ResourceRoots()};
    engine::testing::Pointer pointer{harness};
    engine::testing::Keyboard keyboard{harness};
    std::set<std::string> visited;
};

TEST_P(WindowFitTest, EveryTextAndControlOfEveryScreenIsInsideTheWindow) {
    using GameManager::GameDataManager;
    harness.engine().scenes().LoadScene(0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!GameDataManager::LoadSucceeded && std::chrono::steady_clock::now() < deadline) {
        startup_test::DrainWorkers(harness.engine().workers());
        harness.Step();
    }
    ASSERT_TRUE(GameDataManager::LoadSucceeded);
    harness.RunFor(2.4);
    ASSERT_EQ(ActiveScene(), "Logo");
    ExpectInside("the logo");

    constexpr const char* kInstructionsOk = "Canvas_Popup_PlayInstructions/MainPopup/OKButton";
    ASSERT_TRUE(harness.RunUntil([&] { return Reachable(kInstructionsOk); }, 10));
    harness.RunFor(0.6);
    ExpectInside("the instructions");
    pointer.Click(kInstructionsOk);
    harness.RunFor(0.6);
    ExpectInside("the start screen");

    pointer.Click("Canvas/StartGame/StartButton");
    harness.RunFor(0.3);
    ASSERT_NE(engine::GameObject::Find("LoadingSceneManagerCanvas"), nullptr);
    ExpectInside("the loading screen");
    ASSERT_TRUE(harness.RunUntil([&] { return ActiveScene() == "Game-Lobby"; }, 10));
    Settle();
    ASSERT_TRUE(harness.RunUntil([&] { return Reachable("NameSetCanvas/Frame/Button_Set"); }, 5));
    harness.RunFor(0.6);
    ExpectInside("the name panel");
    pointer.Click("NameSetCanvas/Frame/InputField_Name");
    keyboard.Type("小星");
    pointer.Click("NameSetCanvas/Frame/Button_Set");
    harness.RunFor(1);
    ExpectInside("the lobby");

    pointer.Click("MainCanvas/Buttons/Button_Games");
    harness.RunFor(0.6);
    ExpectInside("the game menu");
    ClickIn("GameCanvas", "Button_Close");
    harness.RunFor(0.6);
    Common::PopupManager::PopMessage("提示", "一条要读完的消息，长一点也要整段留在窗口里面。");
    harness.RunFor(0.6);
    ExpectInside("a message pop-up");
    ClickIn("Popup_Message", "Close");
    harness.RunFor(0.6);

    constexpr const char* kPlotOne = "MainCanvas/PlotPanel/Frame/Content/PlotList/Viewport/Content/Plot_1";
    ASSERT_TRUE(harness.RunUntil([&] { return Reachable("MainCanvas/Buttons/Button_Story"); }, 5));
    pointer.Click("MainCanvas/Buttons/Button_Story");
    harness.RunFor(0.6);
    ExpectInside("the story list");
    ASSERT_TRUE(Reachable(kPlotOne));
    pointer.Click(kPlotOne);
    harness.RunFor(0.6);
    ExpectInside("the plot start panel");

    pointer.Click("PlotInfoCanvas/Panel/StartButton");
    ASSERT_TRUE(harness.RunUntil([] { return engine::GameObject::Find("LoadingSceneManagerCanvas"); }, 3));
    ExpectInside("the loading screen before the plot");
    ASSERT_TRUE(harness.RunUntil([&] { return ActiveScene() == "Gal_Common"; }, 10));
    harness.RunFor(0.5);
    ExpectInside("the title card");
    ASSERT_TRUE(harness.RunUntil([&] { return Reachable("MainCanvas/TouchBack"); }, 10));
    harness.RunFor(3);
    ExpectInside("the first line");
    // Full screen and back (F11 twice): the window's old size brings back the old layout.
    const std::vector<std::string> before = Layout();
    harness.engine().display() = {2560, 1440};
    harness.Step();
    EXPECT_NE(Layout(), before);
    harness.engine().display() = {GetParam().width, GetParam().height};
    harness.Step();
    EXPECT_EQ(Layout(), before);

    pointer.Click("MainCanvas/ControlBar/Reply");
    harness.RunFor(0.6);
    ExpectInside("the history");

    harness.engine().scenes().LoadScene("FocusClock");
    harness.Step();
    harness.RunFor(1);
    ExpectInside("the focus clock");
    pointer.Click("Canvas/Button_Start");
    harness.RunFor(0.6);
    ExpectInside("the time picker");
    keyboard.Press(engine::KeyCode::Escape);
    harness.RunFor(0.6);
    pointer.Click("Canvas/Button_Music");
    harness.RunFor(0.6);
    ExpectInside("the music popup");
    keyboard.Press(engine::KeyCode::Escape);
    harness.RunFor(0.6);
    EXPECT_EQ(engine::GameObject::Find("MusicCanvas"), nullptr);

    for (const std::string& scene : harness.engine().scenes().SceneNames()) {
        if (visited.contains(scene)) continue;
        harness.engine().scenes().LoadScene(scene);
        harness.Step();
        harness.RunFor(1);
        ExpectInside("the scene " + scene);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowFitTest,
                         ::testing::Values(WindowSize{800, 450}, WindowSize{900, 700}, WindowSize{1024, 768},
                                           WindowSize{1280, 720}, WindowSize{1920, 1080},
                                           WindowSize{1080, 1350}),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
