#include <gtest/gtest.h>

#include "engine/ui/DefaultControls.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using uitest::Screen;
using uitest::UiScene;

// A 400 × 300 scroll view over a 1000-unit-tall content, 700 of which are hidden.
class ScrollRectTest : public ::testing::Test {
protected:
    void SetUp() override {
        scroll = &DefaultControls::CreateScrollView(*ui.canvasObject, "List", {400, 300});
        content = scroll->content();
        content->SetSizeDelta({0, 1000});
        scroll->inertia = false;
        ui.harness.Step();
    }
    float ContentY() const { return content->anchoredPosition().y; }

    UiScene ui;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, WheelMovesTheContentBySensitivityPerNotch) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    ui.pointer.Scroll(Screen(0, 0), {0, -2});  // towards the user: further down the list
    EXPECT_FLOAT_EQ(ContentY(), 80);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 80.0f / 700, 1e-5);
    ui.pointer.Scroll(Screen(0, 0), {0, 1});
    EXPECT_FLOAT_EQ(ContentY(), 40);
}

TEST_F(ScrollRectTest, ARowTakesTheWheelAsAPageDoesTowardsTheUserIsFurtherOn) {
    // The same view turned into a row: 1000 units wide, 600 of them hidden to the right.
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({1000, 0});
    content->SetAnchoredPosition({0, 0});
    ui.harness.Step();
    const auto contentX = [&] { return content->anchoredPosition().x; };
    struct Turn {
        Vector2 notches;
        float x;  // the content's position after the turn
    };
    // Towards the user, or tilted right: what is to the right comes into view.
    for (const Turn turn : {Turn{{0, -2}, -80}, Turn{{1, 0}, -120}, Turn{{0, 1}, -80}, Turn{{0, 5}, 0}}) {
        ui.pointer.Scroll(Screen(0, 0), turn.notches);
        EXPECT_NEAR(contentX(), turn.x, 1e-3) << turn.notches.x << "," << turn.notches.y;
        EXPECT_EQ(ContentY(), 0);
    }
}

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEnds) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    ui.pointer.Scroll(Screen(0, 0), {0, 3});  // already at the top
    EXPECT_NEAR(ContentY(), 0, 1e-3);
    EXPECT_EQ(scroll->velocity().y, 0);
    ui.pointer.Scroll(Screen(0, 0), {0, -100});
    EXPECT_FLOAT_EQ(ContentY(), 700);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5);
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackAfterOverscroll) {
    ui.pointer.Scroll(Screen(0, 0), {0, 2});
    EXPECT_LT(ContentY(), 0);
    ui.harness.RunFor(1.0);
    EXPECT_NEAR(ContentY(), 0, 1e-3);
    EXPECT_EQ(scroll->velocity().y, 0);
}

TEST_F(ScrollRectTest, DragMovesTheContentWithThePointer) {
    // 200 units up in four moves: the drag begins at the first move (past the threshold),
    // and the content follows the pointer from there, without jumping.
    ui.pointer.Drag(Screen(0, -100), Screen(0, 100), 4);
    EXPECT_NEAR(ContentY(), 150, 1e-3);
    // Pulled past the top the content follows less than the pointer (rubber band).
    ui.pointer.Drag(Screen(0, 100), Screen(0, -200), 4);
    EXPECT_LT(ContentY(), 0);
    EXPECT_GT(ContentY(), -100);
}

TEST_F(ScrollRectTest, ScrollbarShowsAndSetsThePosition) {
    Scrollbar* bar = scroll->verticalScrollbar();
    ASSERT_NE(bar, nullptr);
    ui.pointer.Scroll(Screen(0, 0), {0, -7});  // 280 down
    ui.harness.Step();
    EXPECT_NEAR(bar->size(), 0.3f, 1e-5);
    EXPECT_NEAR(bar->value(), 1 - 280.0f / 700, 1e-5);
    bar->SetValue(0);
    EXPECT_NEAR(ContentY(), 700, 1e-3);
    scroll->SetNormalizedPosition({0, 1});
    EXPECT_NEAR(ContentY(), 0, 1e-3);
}

TEST_F(ScrollRectTest, InertiaKeepsAReleasedDragGlidingAndSlowing) {
    scroll->inertia = true;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    ui.pointer.Drag(Screen(0, -100), Screen(0, 0), 4);
    const float released = ContentY();
    EXPECT_GT(scroll->velocity().y, 0);
    ui.harness.Step(5);
    EXPECT_GT(ContentY(), released);
    ui.harness.RunFor(10);
    EXPECT_EQ(scroll->velocity().y, 0);
}

}  // namespace
}  // namespace engine
