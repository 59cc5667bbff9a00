/*
 * Checks the loading overlay owned by a ShowLoading object: its title, its hold on the pointer and
 * what its calls return once it is gone. Constructing the object puts the overlay on screen,
 * overlay() gives access to it, and the tests advance frames by hand with Step(). KillLoading()
 * and a scene change are both followed by a Step() before the overlay is expected to be gone.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "game/frame/popup/PopupManager.h"
#include "tests/game/frame/popup/PopupTestScene.h"

namespace {

using Common::PopupManager;
using popuptest::Part;
using popuptest::PopupScene;

std::string TitleOf(const PopupManager::ShowLoading& loading) {
    return Part(*loading.overlay(), "Box/title").GetComponent<engine::Text>()->text();
}

// An empty title means two things: the constructor keeps the template's own "请稍候", while
// SetTitle("") really blanks the text.
TEST(ShowLoadingTest, TitleReplacesTheTemplatesTextUnlessEmpty) {
    PopupScene scene;
    PopupManager::ShowLoading requesting("正在请求");
    PopupManager::ShowLoading chat("");
    EXPECT_EQ(TitleOf(requesting), "正在请求");
    EXPECT_EQ(TitleOf(chat), "请稍候");
    chat.SetTitle("");
    EXPECT_EQ(TitleOf(chat), "");
}

TEST(ShowLoadingTest, SetTitleReachesEveryElementNamedTitleTheRootIncluded) {
    // A bare harness replaces PopupScene here, so the test supplies the overlay template itself.
    engine::testing::Harness harness;
    // A variant of the overlay with a second title and a title on its root.
    harness.engine().resources().RegisterTemplate(
        "GameObject/Popup/WaitLoading", [](engine::GameObject& root) {
            root.SetName("title");
            root.AddComponent<engine::Text>().SetText("root");
            engine::GameObject& canvas = root.AddChild(engine::MakeUiObject("Canvas"));
            canvas.AddComponent<engine::Canvas>();
            engine::CreateUiObject(canvas, "title").AddComponent<engine::Text>().SetText("one");
            engine::CreateUiObject(engine::CreateUiObject(canvas, "Box"), "title")
                .AddComponent<engine::Text>();
            engine::CreateUiObject(canvas, "subtitle").AddComponent<engine::Text>().SetText("kept");
        });
    PopupManager::ShowLoading loading("通讯中");
    std::vector<std::string> texts;
    for (engine::Text* text : loading.overlay()->GetComponentsInChildren<engine::Text>(true)) {
        texts.push_back(text->text());
    }
    // The texts come in hierarchy order: root, the canvas's title, Box/title, which started
    // without text, and last the subtitle. "subtitle" keeps its text because the name has to match
    // as a whole.
    EXPECT_EQ(texts, (std::vector<std::string>{"通讯中", "通讯中", "通讯中", "kept"}));
}

TEST(ShowLoadingTest, BlocksThePointerUntilKilledAndReportsWhenItIsGone) {
    PopupScene scene;
    int clicks = 0;
    engine::Button& below = scene.SceneButton(clicks);
    PopupManager::ShowLoading loading("加载中");
    // This Ref tests false once the object is destroyed, so it can still be asked after the
    // overlay is gone.
    engine::Ref<engine::GameObject> overlay = loading.overlay();
    scene.harness.Step();
    scene.pointer.Click(engine::testing::Pointer::CenterOf(below.gameObject()));
    EXPECT_EQ(clicks, 0);

    EXPECT_TRUE(loading.SetActive(false));
    scene.pointer.Click(engine::testing::Pointer::CenterOf(below.gameObject()));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(loading.SetActive(true));
    EXPECT_TRUE(overlay->activeSelf());

    EXPECT_TRUE(loading.KillLoading());
    EXPECT_FALSE(loading.KillLoading());  // the same frame: already on its way out
    scene.harness.Step();
    EXPECT_FALSE(overlay);
    EXPECT_FALSE(loading.KillLoading());
    EXPECT_FALSE(loading.SetActive(true));
    loading.SetTitle("late");  // nothing to set, nothing raised
    // The click reaches the scene's button again, which shows that nothing invisible stays behind
    // to catch it.
    scene.pointer.Click(engine::testing::Pointer::CenterOf(below.gameObject()));
    EXPECT_EQ(clicks, 2);
}

TEST(ShowLoadingTest, AnOverlayRemovedWithItsSceneReportsFalse) {
    PopupScene scene;
    scene.harness.engine().scenes().Register({"Next", [](engine::Scene&) {}});
    PopupManager::ShowLoading loading("搜索中");
    // The scene change removes the overlay without KillLoading(), so the later calls must find out
    // for themselves that it is gone.
    scene.harness.engine().scenes().LoadScene("Next");
    scene.harness.Step();
    EXPECT_FALSE(loading.overlay());
    EXPECT_FALSE(loading.SetActive(false));
    EXPECT_FALSE(loading.KillLoading());
}

}  // namespace
