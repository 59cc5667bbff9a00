/*
 * Builds rows of menu tabs and checks which one is highlighted at the start, after a click and in
 * a menu built anew. Each tab has an image, a button, a label and a MenuComponentController, and
 * the button's click is passed to the controller. The tabs share their choice through the static
 * MenuComponentController::id, which holds the name of the chosen tab. Because that value outlives
 * the objects, the fixture sets it before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/MenuComponentController.h"
#include "game/ui/SupperButton.h"
#include "tests/game/frame/popup/PopupTestScene.h"
#include "tests/support/TempDir.h"

namespace {

using Common::MenuComponentController;
using popuptest::PopupScene;

const engine::Color kHigh{0.38039216f, 0.4392157f, 0.6666667f, 1};

class MenuComponentControllerTest : public ::testing::Test {
protected:
    MenuComponentControllerTest() {
        // The click-sound buttons write their states to the file log of this folder.
        engine::Platform::Configure({.dataDir = data.Path()}, engine::Settings::FromText("", {}));
        // Left unset, the first tab highlighted would depend on the tests that ran earlier in the
        // same process.
        MenuComponentController::id = "Button_Setting";
    }
    ~MenuComponentControllerTest() override { MenuComponentController::id = "Button_Setting"; }

    /// A row of tabs as the settings menu builds them.
    std::vector<engine::GameObject*> Menu(const std::vector<std::string>& names) {
        engine::GameObject& menu = engine::CreateUiObject(*scene.sceneCanvas, "Menu");
        std::vector<engine::GameObject*> tabs;
        // Tabs start 300 apart and are 240 wide, at -400, -100 and 200 for three names. They don't
        // overlap, so a click meets one tab.
        float x = -400;
        for (const std::string& name : names) {
            engine::GameObject& tab = engine::CreateUiObject(menu, name);
            engine::RectOf(tab).SetAnchoredPosition({x, 0});
            engine::RectOf(tab).SetSizeDelta({240, 90});
            x += 300;
            tab.AddComponent<engine::Image>();
            auto& button = tab.AddComponent<OBJScripts::SupperButton>();
            button.Has_ClickAudio = false;
            engine::CreateUiObject(tab, "Label").AddComponent<engine::Text>().SetText(name);
            auto& controller = tab.AddComponent<MenuComponentController>();
            // Holds a reference to the controller, which sits on the same tab as the button and so
            // is there as long as the tab is.
            button.onClick.AddListener([&controller] { controller.Button_Click(); });
            tabs.push_back(&tab);
        }
        return tabs;
    }
    // The two colours change places: a highlighted tab has a coloured image and a white label, the
    // others a white image and a coloured label.
    static void ExpectHighlighted(engine::GameObject& tab, bool highlighted) {
        // Adds the tab's name to a failure, as the line number is the same for every tab.
        SCOPED_TRACE(tab.name());
        EXPECT_EQ(tab.GetComponent<engine::Image>()->color(), highlighted ? kHigh : engine::Color::White());
        EXPECT_EQ(tab.GetComponentInChildren<engine::Text>()->color(),
                  highlighted ? engine::Color::White() : kHigh);
    }

    testing_support::TempDir data;
    engine::LogCapture quiet;
    PopupScene scene;
};

TEST_F(MenuComponentControllerTest, OneTabIsHighlightedAndTheChoiceOutlivesTheMenu) {
    std::vector<engine::GameObject*> tabs = Menu({"Button_Setting", "Button_Weather", "Button_Sponsor"});
    // The highlight is checked only after a frame has run with the new tabs.
    scene.harness.Step();
    EXPECT_EQ(tabs[0]->GetComponent<MenuComponentController>()->ThisButton.TryGet(),
              tabs[0]->GetComponent<OBJScripts::SupperButton>());
    ExpectHighlighted(*tabs[0], true);
    ExpectHighlighted(*tabs[1], false);
    ExpectHighlighted(*tabs[2], false);

    // The click has to repaint the tab that loses the highlight as well as the one that gains it.
    scene.pointer.Click(*tabs[2]);
    EXPECT_EQ(MenuComponentController::id, "Button_Sponsor");
    ExpectHighlighted(*tabs[0], false);
    ExpectHighlighted(*tabs[2], true);

    // A menu shown again later starts on the tab chosen last.
    engine::Destroy(*tabs[0]->parent());
    // A frame runs between the two menus, so the old tabs are out of the way before new ones with
    // the same names appear.
    scene.harness.Step();
    std::vector<engine::GameObject*> again = Menu({"Button_Setting", "Button_Weather", "Button_Sponsor"});
    scene.harness.Step();
    // The first tab was the default; only the static id can have told the new tabs otherwise.
    ExpectHighlighted(*again[0], false);
    ExpectHighlighted(*again[2], true);
}

}  // namespace
