/*
 * Follows the small notice at the top of the screen through its timed life and checks its icon and
 * its indifference to the pointer. Nobody has to answer it: after 2 s it shrinks, then slides up,
 * and after 3 s it is gone, unless Close is called earlier. The timing tests count frames at 60
 * per second and hold engine::Ref handles, which turn false once their object is destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "game/frame/popup/PopupDynamicIsland.h"
#include "game/frame/popup/PopupManager.h"
#include "tests/game/frame/popup/PopupTestScene.h"

namespace {

using Common::PopupDynamicIsland;
using Common::PopupManager;
using popuptest::Part;
using popuptest::PopupScene;

// A picture with a format and a size but no image data, enough for the icon test, which compares
// the pointer and never draws it.
std::shared_ptr<const engine::PictureData> Picture() {
    auto picture = std::make_shared<engine::PictureData>();
    picture->format = "svg";
    picture->width = picture->height = 80;
    return picture;
}

TEST(PopupDynamicIslandTest, ShrinksAfterTwoSecondsSlidesUpAndIsGoneThreeSecondsAfterCreation) {
    PopupScene scene;
    engine::Ref<engine::GameObject> island(PopupManager::PopDynamicIsland("恭喜", "第一个里程碑"));
    auto& controller = *island->GetComponentInChildren<PopupDynamicIsland>();
    EXPECT_EQ(controller.Title->text(), "恭喜");
    EXPECT_EQ(controller.Content->text(), "第一个里程碑");
    // The panel, not the root, carries the animated scale and position, so the checks below read
    // from it.
    engine::Ref<engine::RectTransform> panel = controller.MainPopup;

    scene.harness.Step(120);  // 2 s: the shrink begins in the next frame
    EXPECT_TRUE(controller.isClosing());
    EXPECT_FLOAT_EQ(panel->localScale().x, 1);
    const engine::Vector2 rest = panel->anchoredPosition();
    scene.harness.Step(15);  // halfway: in-quintic has covered 0.5^5 of the way
    // 0.5^5 is 0.03125, so the expected scale is about 0.969: the shrink starts slowly and does
    // most of its work near the end.
    EXPECT_NEAR(panel->localScale().x, 1 - std::pow(0.5f, 5), 1e-3);
    scene.harness.Step(15);  // 2.5 s: shrunk, the slide begins
    EXPECT_FLOAT_EQ(panel->localScale().x, 0);
    EXPECT_EQ(panel->anchoredPosition(), rest);
    // 120 + 15 + 15 + 29 = 179 frames, one short of 3 s, so the island must still exist, already
    // moved up by more than 100.
    scene.harness.Step(29);
    ASSERT_TRUE(island);
    EXPECT_GT(panel->anchoredPosition().y, 100);
    scene.harness.Step();  // 3 s
    EXPECT_FALSE(island);
}

TEST(PopupDynamicIslandTest, ShowsTheGivenIconAndRemovesTheIconElementWithoutOne) {
    PopupScene scene;
    const auto picture = Picture();
    engine::GameObject& withIcon = PopupManager::PopDynamicIsland("正在播放", "歌曲", picture);
    engine::GameObject& without = PopupManager::PopDynamicIsland("恭喜", "里程碑");
    engine::Ref<engine::Image> icon = without.GetComponentInChildren<PopupDynamicIsland>()->Image_ICON;
    // The element is still there right after creation and goes during the next frame, hence the
    // check on both sides of the step.
    ASSERT_TRUE(icon);
    scene.harness.Step();

    EXPECT_FALSE(icon);
    EXPECT_EQ(without.FindDescendant("DynamicIsland/MainPopup/ICON"), nullptr);
    auto& shown = *withIcon.GetComponentInChildren<PopupDynamicIsland>();
    ASSERT_TRUE(shown.Image_ICON);
    EXPECT_EQ(shown.Image_ICON->sprite(), picture);
}

TEST(PopupDynamicIslandTest, NeverTakesThePointer) {
    PopupScene scene;
    int clicks = 0;
    scene.SceneButton(clicks);
    engine::GameObject& island = PopupManager::PopDynamicIsland("提示", "内容");
    // Half a second in, the island is on screen and well before its own close at 2 s, so a click
    // passing through is not due to its absence.
    scene.harness.RunFor(0.5);
    engine::GameObject& pill = Part(island, "DynamicIsland/MainPopup");
    EXPECT_FALSE(scene.HitsAt(pill, island));
    scene.pointer.Click(engine::testing::Pointer::CenterOf(pill));
    EXPECT_EQ(clicks, 1);
}

TEST(PopupDynamicIslandTest, ClosingByHandLeavesTheScheduledCloseNothingToDo) {
    PopupScene scene;
    engine::Ref<engine::GameObject> island(PopupManager::PopDynamicIsland("提示", "内容"));
    island->GetComponentInChildren<PopupDynamicIsland>()->Close();
    scene.harness.RunFor(1);
    EXPECT_FALSE(island);
    scene.harness.RunFor(2);  // the scheduled close was dropped with the island
}

}  // namespace
