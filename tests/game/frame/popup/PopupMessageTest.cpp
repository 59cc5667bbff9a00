/*
 * Covers the message pop-up: its optional OK button, its cross, the keys, the title icon, the
 * backdrop and the two ways of closing it. PopMessage builds the pop-up and the tests reach its
 * controller on the root object. Closing starts a 15-frame shrink at whose end the object is
 * destroyed, so tests click, let 0.25 s pass and then look at an engine::Ref to see whether it is
 * gone. The action belongs to the OK button; closing by other routes leaves it unrun.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Debug.h"
#include "game/frame/popup/PopupManager.h"
#include "game/frame/popup/PopupMessageControler.h"
#include "tests/game/frame/popup/PopupTestScene.h"

namespace {

using Common::PopupManager;
using Common::PopupMessageControler;
using popuptest::Part;
using popuptest::PopupScene;

// 0.25 × 60 = 15. Tests step one frame less to see the pop-up still alive, then one more to see it
// destroyed.
constexpr int kShrinkFrames = 15;  // 0.25 s at 60 frames per second

class PopupMessageTest : public ::testing::Test {
protected:
    // Expects the controller on the pop-up's root object itself; the result is dereferenced
    // unchecked, so pass only message pop-ups that still exist.
    PopupMessageControler& ControllerOf(engine::GameObject& popup) {
        return *popup.GetComponent<PopupMessageControler>();
    }
    engine::GameObject& OK(engine::GameObject& popup) { return Part(popup, "MainPopup/OKButton"); }

    PopupScene scene;
};

TEST_F(PopupMessageTest, OKButtonShowsOnlyWithAnActionAndTheTemplateStaysUntouched) {
    engine::GameObject& plain = PopupManager::PopMessage("提示", "没有按钮");
    engine::GameObject& withAction = PopupManager::PopMessage("信息", "有按钮", [] {});
    scene.harness.Step();

    // The button object exists in both pop-ups and is merely inactive here, which is why the
    // lookup by path still works.
    EXPECT_FALSE(OK(plain).activeSelf());
    EXPECT_TRUE(OK(withAction).activeInHierarchy());
    EXPECT_EQ(ControllerOf(plain).Title->text(), "提示");
    EXPECT_EQ(ControllerOf(plain).Content->text(), "没有按钮");
    EXPECT_EQ(ControllerOf(withAction).Content->text(), "有按钮");
    EXPECT_NE(&plain, &withAction);
    // The later popup is drawn, and takes the pointer, above the earlier one.
    EXPECT_TRUE(scene.HitsAt(OK(withAction), withAction));
}

TEST_F(PopupMessageTest, OKRunsTheActionOnceBeforeTheShrinkThenThePopupIsDestroyed) {
    int calls = 0;
    // No real scale is negative, so -1 would reveal that the action never ran.
    float scaleWhenCalled = -1;
    engine::Ref<engine::GameObject> popup(PopupManager::PopMessage("提示", "内容", [&] {
        ++calls;
        // Reads popup by reference when the click happens. By then the Ref has been initialised,
        // which it is not yet while PopMessage is running.
        scaleWhenCalled = ControllerOf(*popup).MainPopup->localScale().x;
    }));
    // Without this wait the scale could still be on its way up, and a value of 1 inside the action
    // would not prove that it ran before the shrink.
    scene.harness.RunFor(0.5);  // the opening is over
    ASSERT_FLOAT_EQ(ControllerOf(*popup).MainPopup->localScale().x, 1);

    scene.pointer.Click(OK(*popup));
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(scaleWhenCalled, 1);
    EXPECT_TRUE(ControllerOf(*popup).isClosing());

    // A second press while it shrinks changes nothing.
    ControllerOf(*popup).Close();
    // Counted from the click, not from the second Close. If that call restarted the shrink, the
    // pop-up would outlive the 15th frame and the check below would fail.
    scene.harness.Step(kShrinkFrames - 1);
    ASSERT_TRUE(popup);
    const float scale = ControllerOf(*popup).MainPopup->localScale().x;
    EXPECT_GT(scale, 0);
    EXPECT_LT(scale, 0.2f);
    scene.harness.Step();
    EXPECT_FALSE(popup);
    EXPECT_EQ(calls, 1);
}

TEST_F(PopupMessageTest, ThePopupClosesEvenWhenTheActionFails) {
    engine::Ref<engine::GameObject> popup(
        PopupManager::PopMessage("错误", "内容", [] { throw std::runtime_error("action failed"); }));
    scene.harness.Step();
    // Must exist before the click, since the error is logged while the click is handled.
    engine::LogCapture log;
    scene.pointer.Click(OK(*popup));
    EXPECT_TRUE(log.Contains("action failed", engine::LogLevel::Error));
    scene.harness.RunFor(0.25);
    EXPECT_FALSE(popup);
}

TEST_F(PopupMessageTest, TheCrossClosesAMessageWithoutAction) {
    engine::Ref<engine::GameObject> popup(PopupManager::PopMessage("提示", "内容"));
    scene.harness.Step();
    scene.pointer.Click(Part(*popup, "MainPopup/Close"));
    scene.harness.RunFor(0.25);
    EXPECT_FALSE(popup);
}

TEST_F(PopupMessageTest, CloseParentRemovesTheParentAndNeverRunsTheAction) {
    // A page canvas that wraps a message popup, as a play-instructions page does.
    engine::GameObject& page = engine::CreateUiRoot(scene.harness.engine().scenes().GetActiveScene(), "Page");
    // The pop-up hangs below a canvas with its own sorting order, not at the scene root, so
    // Close_Parent has a parent to remove.
    page.AddComponent<engine::Canvas>().SetSortingOrder(10);
    engine::GameObject& popup =
        scene.harness.engine().resources().Instantiate("GameObject/Popup/Popup_Message", &page.transform());
    int calls = 0;
    // Instantiated directly from its template, this pop-up got no action from PopMessage, so the
    // test sets one by hand to prove that it stays unrun.
    ControllerOf(popup).Call = [&] { ++calls; };
    engine::Ref<engine::GameObject> pageRef(page);
    // Lets the opening finish, so the centre is measured on a panel at rest.
    scene.harness.RunFor(0.5);
    // Nested, the popup fills its page: its panel is centred on the window.
    EXPECT_EQ(engine::testing::Pointer::CenterOf(Part(popup, "MainPopup")), engine::Vector2(960, 540));

    ControllerOf(popup).Close_Parent();
    scene.harness.Step(kShrinkFrames - 1);
    // The page lasts as long as the pop-up's shrink: present after 14 frames, removed on the 15th.
    EXPECT_TRUE(pageRef);
    scene.harness.Step();
    EXPECT_FALSE(pageRef);
    EXPECT_EQ(calls, 0);
}

TEST_F(PopupMessageTest, CloseParentOfAPopupAtTheSceneRootRemovesThePopup) {
    int calls = 0;
    engine::Ref<engine::GameObject> popup(PopupManager::PopMessage("提示", "内容", [&] { ++calls; }));
    // Watches a neighbouring root object: with no parent to remove, the pop-up must take away
    // itself and nothing else.
    engine::Ref<engine::GameObject> canvas(scene.sceneCanvas);
    scene.harness.Step();
    ControllerOf(*popup).Close_Parent();
    scene.harness.RunFor(0.25);
    EXPECT_FALSE(popup);
    EXPECT_TRUE(canvas);
    EXPECT_EQ(calls, 0);
}

TEST_F(PopupMessageTest, TheBackdropKeepsThePointerFromTheSceneBelow) {
    int sceneClicks = 0;
    engine::Button& below = scene.SceneButton(sceneClicks);
    engine::Ref<engine::GameObject> popup(PopupManager::PopMessage("提示", "内容"));
    scene.harness.Step();

    scene.pointer.Click({40, 40});  // a corner: outside the panel, on the backdrop
    EXPECT_EQ(sceneClicks, 0);
    // The button does lie under this point, but something above it takes the hit, so asking for
    // the button there raises an error.
    EXPECT_THROW(engine::testing::Pointer::RequireHit(below.gameObject(), {40, 40}), engine::EngineError);

    ControllerOf(*popup).Close();
    scene.harness.RunFor(0.25);
    // The same point as before; now the click arrives, which shows that the backdrop alone had
    // blocked it.
    scene.pointer.Click({40, 40});
    EXPECT_EQ(sceneClicks, 1);
}

TEST_F(PopupMessageTest, TheTitleBringsItsIcon) {
    engine::GameObject& error = PopupManager::PopMessage("错误", "内容");
    engine::GameObject& other = PopupManager::PopMessage("游戏结束", "内容");
    scene.harness.Step();
    const std::string icon = "MainPopup/TitleBar/Title/TitleIcon";
    EXPECT_TRUE(Part(error, icon).activeSelf());
    EXPECT_FALSE(Part(other, icon).activeSelf());
    // The icon follows the current title, not the one given at creation, so a later change of text
    // must switch it on after a frame.
    ControllerOf(other).Title->SetText("警告");
    scene.harness.Step();
    EXPECT_TRUE(Part(other, icon).activeSelf());
}

TEST_F(PopupMessageTest, EnterOrEscapeAnswersTheNewestMessage) {
    engine::testing::Keyboard keyboard(scene.harness);
    int calls = 0;
    // An empty action still gives this message an OK button, so the Escape press further down
    // meets a message with both OK and cross.
    engine::Ref<engine::GameObject> older(PopupManager::PopMessage("提示", "旧的", [] {}));
    scene.harness.Step();
    engine::Ref<engine::GameObject> newer(PopupManager::PopMessage("提示", "新的", [&] { ++calls; }));
    scene.harness.Step();
    // Both messages are open and one press must close a single one: the newer goes, the older
    // stays.
    keyboard.Press(engine::KeyCode::Return);
    EXPECT_EQ(calls, 1);
    scene.harness.RunFor(0.25);
    EXPECT_FALSE(newer);
    EXPECT_TRUE(older);

    // The keys go back to the older message.
    keyboard.Press(engine::KeyCode::Escape);
    scene.harness.RunFor(0.25);
    EXPECT_FALSE(older);

    // Without an OK button the cross takes the keys.
    engine::Ref<engine::GameObject> plain(PopupManager::PopMessage("提示", "无按钮"));
    scene.harness.Step();
    keyboard.Press(engine::KeyCode::Escape);
    scene.harness.RunFor(0.25);
    EXPECT_FALSE(plain);
}

}  // namespace
