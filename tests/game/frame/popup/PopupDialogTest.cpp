/*
 * Exercises the two-button dialog from creation to destruction, by pointer and by keyboard.
 * PopDialog takes a title, a text and two optional actions, and the tests drive the result through
 * the controller on its root object. Answering runs the matching action at once, while the object
 * itself goes away only after a 0.25 s shrink, so the tests check the action first and the
 * destruction some frames later.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frame/popup/PopupDialogControler.h"
#include "game/frame/popup/PopupManager.h"
#include "tests/game/frame/popup/PopupTestScene.h"

namespace {

using Common::PopupDialogControler;
using Common::PopupManager;
using popuptest::Part;
using popuptest::PopupScene;

// One row of the table: the button to click under MainPopup, and the complete list of actions that
// click should run.
struct DialogCase {
    const char* button;
    std::vector<std::string> expected;
};

class PopupDialogButtons : public ::testing::TestWithParam<DialogCase> {};

TEST_P(PopupDialogButtons, EachButtonRunsItsOwnActionAndClosesTheDialog) {
    PopupScene scene;
    // A list instead of a flag, so a wrong action, a second run or a wrong order would show.
    std::vector<std::string> ran;
    engine::Ref<engine::GameObject> dialog(PopupManager::PopDialog(
        "警告", "确定要退出吗？", [&] { ran.push_back("ok"); }, [&] { ran.push_back("cancel"); }));
    scene.harness.Step();
    auto& controller = *dialog->GetComponent<PopupDialogControler>();
    EXPECT_EQ(controller.Title->text(), "警告");
    EXPECT_EQ(controller.Content->text(), "确定要退出吗？");

    scene.pointer.Click(Part(*dialog, std::string("MainPopup/") + GetParam().button));
    EXPECT_EQ(ran, GetParam().expected);
    EXPECT_TRUE(controller.isClosing());
    // The shrink lasts 15 frames: after 14 the dialog still exists, and the next one destroys it.
    // The controller reference must not be used after that.
    scene.harness.Step(14);
    EXPECT_TRUE(dialog);
    scene.harness.Step();
    EXPECT_FALSE(dialog);
    EXPECT_EQ(ran, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, PopupDialogButtons,
                         ::testing::Values(DialogCase{"OKButton", {"ok"}},
                                           DialogCase{"CancelButton", {"cancel"}}));

TEST(PopupDialogTest, WithoutActionsTheButtonsOnlyClose) {
    PopupScene scene;
    engine::Ref<engine::GameObject> dialog(PopupManager::PopDialog("提示", "内容"));
    scene.harness.Step();
    const auto& controller = *dialog->GetComponent<PopupDialogControler>();
    EXPECT_EQ(controller.OKButton->onClick.listenerCount(), 1);
    EXPECT_EQ(controller.CancelButton->onClick.listenerCount(), 1);
    scene.pointer.Click(Part(*dialog, "MainPopup/CancelButton"));
    scene.harness.RunFor(0.25);
    EXPECT_FALSE(dialog);
}

TEST(PopupDialogTest, EnterConfirmsAndEscapeCancels) {
    struct KeyCase {
        engine::KeyCode key;
        const char* expected;
    };
    for (const KeyCase& c :
         {KeyCase{engine::KeyCode::Return, "ok"}, KeyCase{engine::KeyCode::Escape, "cancel"}}) {
        // A fresh scene per key, so the second case starts with no dialog left over from the
        // first.
        PopupScene scene;
        engine::testing::Keyboard keyboard(scene.harness);
        std::string ran;
        engine::Ref<engine::GameObject> dialog(PopupManager::PopDialog(
            "提示", "内容", [&] { ran += "ok"; }, [&] { ran += "cancel"; }));
        scene.harness.Step();
        keyboard.Press(c.key);
        EXPECT_EQ(ran, c.expected);
        scene.harness.RunFor(0.25);
        EXPECT_FALSE(dialog);
    }
}

}  // namespace
