// Every screen of the app at every window shape from 800 × 450 up: walked as a new player walks it
// (logo, start screen, loading screen, lobby with its panels, the runner, the puzzle, story list, an
// episode, match-3, the rhythm game), and at each step every text and control on show must lie
// inside the window.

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
#include "engine/render/Camera.h"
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
#include "game/minigames/match3/FruitItem.h"
#include "game/minigames/match3/GlobalDef.h"
#include "game/musicgame/MusicGameManager.h"
#include "game/save/GameDataManager.h"
#include "game/story/GalManager.h"
#include "tests/game/frame/StartupTestSupport.h"
#include "tests/support/StepUntil.h"

namespace {

// Plays through the app with simulated clicks and keys and, after each step, scans the active
// scene's object tree for texts and controls whose visible box crosses the window's edge. The free
// functions decide what counts as on show and which box it has. The fixture owns the engine and
// the input devices and takes the window size from the test parameter. Steps of the walk build on
// the scene, open panel and save data left by earlier ones, so their order matters. The scan also
// records the scenes it has seen, and the last loop loads the rest and scans them too.
struct WindowSize {
    int width, height;
};

// Serves failure messages and, at the end of the file, the instance names. GoogleTest accepts only
// letters, digits and underscores there and needs distinct names, so keep the form "800x450".
std::string Name(const WindowSize& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

/// How much of the element shows: its opacity through its canvas groups (and its own graphic).
float Opacity(const engine::GameObject& object) {
    float opacity = 1;
    // Only the element's own colour counts, not those of its parents. A control without a graphic
    // stays at 1 unless a canvas group fades it.
    if (const auto* graphic = object.GetComponent<engine::Graphic>(); graphic && graphic->enabled())
        opacity *= graphic->color().a;
    // The climb starts at the object itself, because a group may sit on the same object. Factors
    // multiply: a graphic at 0.5 under groups of 0.5 and 0.02 gives 0.005, which the scans treat
    // as hidden.
    for (const engine::GameObject* at = &object; at; at = at->parent()) {
        if (const auto* group = at->GetComponent<engine::CanvasGroup>(); group && group->enabled())
            opacity *= group->alpha();
    }
    return opacity;
}

/// The element's box in window pixels, cut to the masks above it (a scroll view's viewport).
engine::PixelRect ShownBox(engine::GameObject& object) {
    // Starts from the full box and narrows it at each masking ancestor, so nested viewports all
    // take effect. A mask on the object itself does not cut it, as the climb begins at the parent.
    engine::PixelRect box = engine::RectOf(object).WorldBounds();
    for (engine::GameObject* at = object.parent(); at; at = at->parent()) {
        if (!at->GetComponent<engine::RectMask2D>() && !at->GetComponent<engine::Mask>()) continue;
        const engine::PixelRect clip = engine::RectOf(*at).WorldBounds();
        // Intersects the two rectangles by their edges: a box from x 700 to 900 under a clip from
        // 0 to 800 keeps 700 to 800, a width of 100.
        const float left = std::max(box.x, clip.x), top = std::max(box.y, clip.y);
        const float right = std::min(box.x + box.width, clip.x + clip.width);
        const float bottom = std::min(box.y + box.height, clip.y + clip.height);
        // Without the clamp, a box scrolled fully out of view would get a negative size: y 600 to
        // 640 under a clip of 100 to 500 gives 500 - 600. It becomes 0 instead and stays 0 through
        // any further masks.
        box = {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
    }
    return box;
}

// Plain pictures do not count, so a background may reach past the window's edge. An empty text
// falls through to the control test, and a control counts by being enabled, whether or not it can
// be used at the moment.
bool Shown(const engine::GameObject& object) {
    if (const auto* text = object.GetComponent<engine::Text>();
        text && text->enabled() && !text->text().empty())
        return true;
    const auto* control = object.GetComponent<engine::Selectable>();
    return control && control->enabled();
}

void Collect(engine::GameObject& object, const WindowSize& window, std::vector<std::string>& outside) {
    // Skips the whole branch, since nothing below an inactive object is active in the hierarchy.
    if (!object.activeInHierarchy()) return;
    if (Shown(object) && Opacity(object) > 0.01f) {
        const engine::PixelRect box = ShownBox(object);
        constexpr float kSlack = 0.5f;  // rounding of the layout
        // A box masked away completely still has a position, which may lie far outside the window,
        // so it has to be ruled out before the edges are compared.
        const bool empty = box.width <= 0 || box.height <= 0;
        // With the slack, a right edge at 800.4 passes in a window 800 wide and one at 800.6 is
        // reported.
        if (!empty && (box.x < -kSlack || box.y < -kSlack || box.x + box.width > window.width + kSlack ||
                       box.y + box.height > window.height + kSlack)) {
            char where[96];
            std::snprintf(where, sizeof where, " at (%.0f, %.0f)–(%.0f, %.0f)", box.x, box.y,
                          box.x + box.width, box.y + box.height);
            outside.push_back(object.Path() + where);
        }
    }
    // Children are visited whatever the parent's result: a child may reach beyond its parent, and
    // a parent that shows nothing itself may hold visible texts.
    for (std::size_t i = 0; i < object.childCount(); ++i) Collect(object.GetChild(i), window, outside);
}

class WindowFitTest : public ::testing::TestWithParam<WindowSize> {
protected:
    WindowFitTest() {
        // The members declared below are already built when this body runs, so the data folder
        // exists here.
        engine::Platform::Configure({.dataDir = environment.data.Path()}, engine::Settings::FromText("", {}));
        // Called at both ends of a test because several sizes may run in one process, where static
        // state such as GameDataManager::LoadSucceeded outlives the fixture.
        engine::ResetProcessState();
        // Set before any scene is loaded, so that the first layout is already made at the size
        // under test.
        harness.engine().display() = {GetParam().width, GetParam().height};
        GameManager::RegisterGameContent(harness.engine());
    }
    // Members are destroyed after this body, so the harness is still alive during the reset.
    ~WindowFitTest() override { engine::ResetProcessState(); }

    std::string ActiveScene() { return harness.engine().scenes().GetActiveScene().name(); }

    /// Every text and control on show lies inside the window.
    void ExpectInside(const std::string& view) {
        // Recorded even when the check below fails. The closing loop of the test uses it to skip
        // scenes already scanned.
        visited.insert(ActiveScene());
        std::vector<std::string> outside;
        // Looks at a single moment, so the caller must first advance the clock to the state it
        // wants checked.
        for (engine::GameObject* root : harness.engine().scenes().GetActiveScene().GetRootGameObjects())
            Collect(*root, GetParam(), outside);
        std::string list;
        for (const std::string& line : outside) list += "\n  " + line;
        // A non-fatal check: the walk goes on, and one run reports the overflows of all the
        // screens it reaches.
        EXPECT_TRUE(outside.empty()) << view << " at " << Name(GetParam()) << ": " << outside.size()
                                     << " outside the window" << list;
    }
    /// Where every active interface element of the scene is, in window pixels.
    std::vector<std::string> Layout() {
        std::vector<std::string> boxes;
        // A std::function, because the lambda has to call itself by name.
        const std::function<void(engine::GameObject&)> note = [&](engine::GameObject& object) {
            if (!object.activeInHierarchy()) return;
            // Takes each active element with a RectTransform, however faint or masked, since a
            // change of place matters here and visibility does not.
            if (dynamic_cast<engine::RectTransform*>(&object.transform())) {
                const engine::PixelRect box = engine::RectOf(object).WorldBounds();
                char text[64];
                // Printed to one decimal so that two lists can be compared with ==, without tiny
                // floating-point differences getting in the way. The path is part of the entry, so
                // an added, removed or reordered object makes the lists differ as well.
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
        // Keep the order: work that the first frame hands to the workers is drained before the
        // next two frames run.
        harness.Step();
        startup_test::DrainWorkers(harness.engine().workers());
        harness.Step(2);
    }
    // Used as the wait condition before clicks. Finding an object by name would not tell whether a
    // click gets to it.
    bool Reachable(const char* path) { return engine::testing::Pointer::ClickWouldReach(path); }
    /// The match-3 board lies inside the window, fills half of it one way, and is clear of every text and
    /// control on show.
    void ExpectBoardInsideAndClear(const std::string& view) {
        using ScenesScripts::MiniGame::XiaoXiaoLe::FruitItem;
        // A fatal failure in a helper leaves only the helper; the calling test carries on with its
        // next step.
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        const std::vector<FruitItem*> fruits = harness.Require("Play").GetComponentsInChildren<FruitItem>();
        // The board's edges are worked out from the fruits' cells, so a missing outer row or
        // column would make the board seem smaller than it is.
        ASSERT_EQ(fruits.size(), 63u);
        // Half a cell in window pixels, added around each centre to reach the cell's border. With
        // 100 pixels per unit and a cell of 0.8 it would be 40.
        const float half =
            camera->pixelsPerUnit() * ScenesScripts::MiniGame::XiaoXiaoLe::GlobalDef::CELL_SIZE / 2;
        // Starting values are inside out, so the first fruit replaces all four.
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
        for (const FruitItem* fruit : fruits) {
            // Uses the centre of the fruit's cell, not the fruit's own position, so a fruit in
            // motion does not shift the measured edges. The cell centre is local to the fruit's
            // parent, which turns it into world space before the camera turns it into window
            // pixels.
            const engine::Vector2 centre =
                camera->WorldToWindowPoint(fruit->transform().parent()->TransformPoint(
                    ScenesScripts::MiniGame::XiaoXiaoLe::GlobalDef::CellCentre(fruit->rowIndex,
                                                                               fruit->columIndex)));
            left = std::min(left, centre.x - half), right = std::max(right, centre.x + half);
            top = std::min(top, centre.y - half), bottom = std::max(bottom, centre.y + half);
        }
        EXPECT_TRUE(left >= 0 && top >= 0 && right <= GetParam().width && bottom <= GetParam().height)
            << view << " at " << Name(GetParam()) << ": the board " << left << "," << top << "–" << right
            << "," << bottom;
        // Not a small island in a big window: a tall window gives the board its width.
        EXPECT_TRUE(bottom - top >= GetParam().height * 0.5f || right - left >= GetParam().width * 0.5f)
            << view << " at " << Name(GetParam()) << ": the board is only " << right - left << " x "
            << bottom - top;
        const std::function<void(engine::GameObject&)> check = [&](engine::GameObject& object) {
            if (!object.activeInHierarchy()) return;
            if (Shown(object) && Opacity(object) > 0.01f) {
                const engine::PixelRect box = ShownBox(object);
                // The boxes are apart if one lies fully to one side of the other. Touching is
                // allowed: with the board's right edge at 600, a button starting at 600 passes.
                const bool apart = box.x >= right || box.x + box.width <= left || box.y >= bottom ||
                                   box.y + box.height <= top;
                EXPECT_TRUE(apart) << view << " at " << Name(GetParam()) << ": " << object.Path()
                                   << " lies over the board";
            }
            for (std::size_t i = 0; i < object.childCount(); ++i) check(object.GetChild(i));
        };
        check(harness.Require("MainCanvas"));
    }
    /// The first active object of that name below the named root.
    engine::GameObject* FindIn(const char* root, const char* name) {
        engine::GameObject* found = nullptr;
        const std::function<void(engine::GameObject&)> search = [&](engine::GameObject& object) {
            // Once something is found, the remaining calls return at once, so with duplicate names
            // the first in tree order wins, parents before children. Inactive namesakes are passed
            // over, and the root itself can match. The result is null if nothing does.
            if (found || !object.activeInHierarchy()) return;
            if (object.name() == name) found = &object;
            for (std::size_t i = 0; i < object.childCount(); ++i) search(object.GetChild(i));
        };
        search(harness.Require(root));
        return found;
    }
    /// Clicks the active object of that name below the named root (a panel's close button).
    void ClickIn(const char* root, const char* name) {
        engine::GameObject* found = FindIn(root, name);
        // Fatal, so that a missing object is not dereferenced in the click below.
        ASSERT_NE(found, nullptr) << root << " has no " << name;
        pointer.Click(*found);
    }

    // Declaration order matters: the harness is built from the environment's resource roots, and
    // the pointer and keyboard from the harness.
    startup_test::StartupEnvironment environment;
    engine::testing::Harness harness{environment.ResourceRoots()};
    engine::testing::Pointer pointer{harness};
    engine::testing::Keyboard keyboard{harness};
    std::set<std::string> visited;
};

TEST_P(WindowFitTest, EveryTextAndControlOfEveryScreenIsInsideTheWindow) {
    using GameManager::GameDataManager;
    harness.engine().scenes().LoadScene(0);
    // Measured on the real clock, since the workers' loading takes real time whatever the
    // harness's own time says. The loop ends on success or after ten seconds, and the assertion
    // after it tells which.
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
    // The pattern for most panels: wait until a button can be clicked, then run a little longer so
    // the scan sees the panel at rest.
    harness.RunFor(0.6);
    ExpectInside("the instructions");
    pointer.Click(kInstructionsOk);
    harness.RunFor(0.6);
    ExpectInside("the start screen");

    pointer.Click("Canvas/StartGame/StartButton");
    // Kept short, because the loading screen has to be still there for the scan.
    harness.RunFor(0.3);
    ASSERT_NE(engine::GameObject::Find("LoadingSceneManagerCanvas"), nullptr);
    ExpectInside("the loading screen");
    ASSERT_TRUE(testing_support::StepUntil(harness, [&] { return ActiveScene() == "Game-Lobby"; }));
    Settle();
    ASSERT_TRUE(harness.RunUntil([&] { return Reachable("NameSetCanvas/Frame/Button_Set"); }, 5));
    harness.RunFor(0.6);
    ExpectInside("the name panel");
    // The click gives the field the focus; the typed text depends on it.
    pointer.Click("NameSetCanvas/Frame/InputField_Name");
    keyboard.Type("小星");
    pointer.Click("NameSetCanvas/Frame/Button_Set");
    harness.RunFor(1);
    ExpectInside("the lobby");

    pointer.Click("MainCanvas/Buttons/Button_Games");
    harness.RunFor(0.6);
    ExpectInside("the game menu");

    // The runner from the menu: its start menu, a run, the run's end, and back to the lobby.
    constexpr const char* kRunnerStart = "MiniGame_Jump_Menu/MainPopup/Button_Start";
    ClickIn("GameCanvas", "Button_Jump");
    ASSERT_TRUE(testing_support::StepUntil(harness, [&] { return ActiveScene() == "Jump"; }));
    ASSERT_TRUE(harness.RunUntil([&] { return Reachable(kRunnerStart); }, 5));
    harness.RunFor(0.6);
    ExpectInside("the runner's start menu");
    pointer.Click(kRunnerStart);
    harness.RunFor(2);
    ExpectInside("a run");
    // No input is given, so the run ends by itself. The wait looks for the same menu name as at
    // the start, so it means something only because the start menu is gone by now.
    ASSERT_TRUE(
        harness.RunUntil([] { return engine::GameObject::Find("MiniGame_Jump_Menu") != nullptr; }, 20));
    harness.RunFor(0.6);
    ExpectInside("the run's end");
    pointer.Click("MiniGame_Jump_Menu/MainPopup/Button_Quit");
    ASSERT_TRUE(testing_support::StepUntil(harness, [&] { return ActiveScene() == "Game-Lobby"; }));
    Settle();
    harness.RunFor(1);

    // The draw-line puzzle from the menu: its level menu, a level, a line drawn, and back to the
    // lobby by Escape from a fresh menu (a round's end restarts the app, walked elsewhere).
    pointer.Click("MainCanvas/Buttons/Button_Games");
    harness.RunFor(0.6);
    ClickIn("GameCanvas", "Button_DuiGaoGao");
    ASSERT_TRUE(testing_support::StepUntil(harness, [&] { return ActiveScene() == "DuiGaoGao"; }));
    ASSERT_TRUE(harness.RunUntil([&] { return Reachable("DrawLineMenu/MainPopup/Button_Level1"); }, 5));
    harness.RunFor(0.6);
    ExpectInside("the puzzle's level menu");
    pointer.Click("DrawLineMenu/MainPopup/Button_Level1");
    harness.RunFor(0.5);
    ExpectInside("a puzzle level");
    // The line is given in fractions of the level's area, so it falls inside at any window size.
    // An area starting at x 200 and 400 wide gives a line from 320 to 480.
    const engine::PixelRect area = engine::RectOf(*engine::GameObject::Find("Level_Area")).WorldBounds();
    pointer.Drag({area.x + area.width * 0.3f, area.y + area.height * 0.3f},
                 {area.x + area.width * 0.7f, area.y + area.height * 0.35f});
    harness.RunFor(2);
    ExpectInside("a puzzle round");
    harness.engine().scenes().LoadScene("DuiGaoGao");
    harness.Step(2);
    ASSERT_TRUE(harness.RunUntil([&] { return Reachable("DrawLineMenu/MainPopup/Button_Quit"); }, 5));
    keyboard.Press(engine::KeyCode::Escape);
    ASSERT_TRUE(testing_support::StepUntil(harness, [&] { return ActiveScene() == "Game-Lobby"; }));
    Settle();
    harness.RunFor(1);
    pointer.Click("MainCanvas/Buttons/Button_Chat");
    harness.RunFor(1.2);
    ExpectInside("the chat screen");
    keyboard.Press(engine::KeyCode::Escape);
    harness.RunFor(0.8);
    ASSERT_EQ(engine::GameObject::Find("AIChatCanvas"), nullptr) << "Escape closes the chat screen";
    // Opened by a direct call, with a text long enough to put line wrapping to the test.
    Common::PopupManager::PopMessage("提示", "一条要读完的消息，长一点也要整段留在窗口里面。");
    harness.RunFor(0.6);
    ExpectInside("a message pop-up");
    ClickIn("Popup_Message", "Close");
    harness.RunFor(0.6);

    // The pet screen after the camera's move, and the settings canvas with each of its pages.
    ASSERT_TRUE(harness.RunUntil([&] { return Reachable("MainCanvas/Buttons/Button_Pet"); }, 5));
    pointer.Click("MainCanvas/Buttons/Button_Pet");
    // The canvas appears only some time after the click, hence a wait for the object and not a
    // fixed delay.
    ASSERT_TRUE(harness.RunUntil([] { return engine::GameObject::Find("PetSelectCanvas"); }, 3));
    harness.RunFor(0.3);
    ExpectInside("the pet screen");
    pointer.Click("PetSelectCanvas/Button_Next");
    harness.RunFor(1.1);
    ExpectInside("the pet screen, second pet");
    pointer.Click("PetSelectCanvas/Button_Close");
    harness.RunFor(0.3);
    ASSERT_TRUE(harness.RunUntil([&] { return Reachable("MainCanvas/Button_Settings"); }, 5));
    pointer.Click("MainCanvas/Button_Settings");
    harness.RunFor(0.6);
    for (const char* tab : {"Tab_USetting", "Tab_SpecialSetting", "Tab_Need", "Tab_About", "Tab_Sponsor"}) {
        ClickIn("SettingCanvas", tab);
        harness.RunFor(0.3);
        ExpectInside(std::string("the settings page ") + tab);
    }
    // The thank-you cards' buttons show whole without scrolling: nothing on that page says it scrolls.
    for (const char* save : {"Card_W_Save", "Card_A_Save"}) {
        engine::GameObject* button = FindIn("SettingCanvas", save);
        ASSERT_NE(button, nullptr) << save;
        // The general scan cannot notice this, as it looks only at the part left by the masks. A
        // button 60 high with 20 below the viewport shows 40 and fails here.
        const engine::PixelRect whole = engine::RectOf(*button).WorldBounds(), shown = ShownBox(*button);
        EXPECT_NEAR(shown.height, whole.height, 0.5f) << save << " cut off at " << Name(GetParam());
    }
    ClickIn("SettingCanvas", "Button_Close");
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
    // Scanned at once, before the loading screen can give way to the plot.
    ExpectInside("the loading screen before the plot");
    ASSERT_TRUE(testing_support::StepUntil(harness, [&] { return ActiveScene() == "Gal_Common"; }));
    harness.RunFor(0.5);
    ExpectInside("the title card");
    ASSERT_TRUE(harness.RunUntil([&] { return Reachable("MainCanvas/TouchBack"); }, 10));
    harness.RunFor(3);
    ExpectInside("the first line");
    // Full screen and back (F11 twice): the window's old size brings back the old layout.
    const std::vector<std::string> before = Layout();
    harness.engine().display() = {2560, 1440};
    // A frame has to pass between changing the size and reading the boxes, or the old layout would
    // be read again.
    harness.Step();
    // Shows that the resize took effect; otherwise the equality below would hold without proving
    // anything. Boxes are in window pixels, so they change even from 1280 x 720, which has the
    // same shape.
    EXPECT_NE(Layout(), before);
    harness.engine().display() = {GetParam().width, GetParam().height};
    harness.Step();
    // An exact match of all entries, so an element that keeps a trace of the larger size is
    // caught.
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
    // Confirms that Escape closed the popup.
    EXPECT_EQ(engine::GameObject::Find("MusicCanvas"), nullptr);
    // The match-3 game from the lobby's game menu: the mode panel, a timed game and its end.
    harness.engine().scenes().LoadScene("Game-Lobby");
    Settle();
    ASSERT_TRUE(harness.RunUntil([&] { return Reachable("MainCanvas/Buttons/Button_Games"); }, 5));
    pointer.Click("MainCanvas/Buttons/Button_Games");
    harness.RunFor(0.6);
    ClickIn("GameCanvas", "Button_XiaoXiaoLe");
    ASSERT_TRUE(testing_support::StepUntil(harness, [&] { return ActiveScene() == "XiaoXiaoLe"; }));
    Settle();
    ASSERT_TRUE(harness.RunUntil([&] { return Reachable("MainCanvas/GameStarttingBoard/Button_Limit"); }, 5));
    ExpectInside("the match-3 mode panel");
    pointer.Click("MainCanvas/GameStarttingBoard/Button_Limit");
    harness.RunFor(2);
    ExpectInside("a match-3 game");
    ExpectBoardInsideAndClear("a match-3 game");
    // No move is made, so the game runs out on its clock; together with the two seconds above, 62
    // seconds pass before the end message is expected.
    harness.RunFor(60);
    ASSERT_NE(engine::GameObject::Find("Popup_Message"), nullptr);
    ExpectInside("the end of a match-3 game");
    // The rhythm game: its song list, a song with foods on show, the pause and result panels.
    harness.engine().scenes().LoadScene("MusicGame");
    Settle();
    harness.RunFor(0.6);
    ExpectInside("the song list");
    pointer.Click("MainCanvas/GamePanel-Mask/Panel/List/Viewport/Content/1");
    pointer.Click("MainCanvas/GamePanel-Mask/Panel/Button_Start");
    ASSERT_TRUE(harness.RunUntil([] { return ScenesScripts::MusicGame::MusicGameManager::IsPlaying; }, 2));
    // Waits for three children of the panel, so that the scan meets a song under way and not an
    // empty track.
    ASSERT_TRUE(
        harness.RunUntil([] { return engine::GameObject::Find("MainCanvas/Panel")->childCount() >= 3; }, 30));
    ExpectInside("the rhythm game playing");
    pointer.Click("MainCanvas/Button_Back");
    harness.RunFor(0.6);
    ExpectInside("the rhythm game's pause panel");
    // From the pause panel this button leads to the result panel, OverCanvas, which the next steps
    // scan and close.
    pointer.Click("PauseCanvas/Popup/Button_Retry");
    harness.RunFor(0.9);
    ExpectInside("the rhythm game's result");
    pointer.Click("OverCanvas/Popup/Button_Close");
    harness.RunFor(1);

    // Scenes the walk did not scan are loaded directly, without the steps that would normally lead
    // there, and get one look after a second. A scene added to the app is therefore covered
    // without changing this test.
    for (const std::string& scene : harness.engine().scenes().SceneNames()) {
        if (visited.contains(scene)) continue;
        harness.engine().scenes().LoadScene(scene);
        harness.Step();
        harness.RunFor(1);
        ExpectInside("the scene " + scene);
    }
}

// Each size runs the whole walk with a fresh fixture. The set mixes wide 16:9 windows, squarer
// ones and one taller than wide, 1080 x 1350, where the match-3 board can meet its half-window
// rule by width.
INSTANTIATE_TEST_SUITE_P(Sizes, WindowFitTest,
                         ::testing::Values(WindowSize{800, 450}, WindowSize{900, 700}, WindowSize{1024, 768},
                                           WindowSize{1280, 720}, WindowSize{1920, 1080},
                                           WindowSize{1080, 1350}),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
