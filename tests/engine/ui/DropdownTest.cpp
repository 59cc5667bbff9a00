/*
 * Drives a dropdown through its own setters and through simulated clicks and keys, and compares
 * its value, its caption and the notifications it sent. The fixture builds the control and records
 * each onValueChanged call in changes, so a test can tell a silent update from an announced one.
 * The popup list exists only while the dropdown is expanded, so its rows are looked up again
 * through Item after each opening.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using uitest::Screen;
using uitest::UiScene;

class DropdownTest : public ::testing::Test {
protected:
    // The listener is attached before any options exist, so changes covers the whole test. The
    // Step lays the control out before it is clicked or measured.
    void SetUp() override {
        dropdown = &DefaultControls::CreateDropdown(*ui.canvasObject, "Dropdown_Province", {300, 60});
        dropdown->onValueChanged.AddListener([this](int value) { changes.push_back(value); });
        ui.harness.Step();
    }
    // Finds a row of the open list, or null when the list is closed, has no content object or has
    // too few rows. The index must not be negative, as only the upper bound is checked. Don't keep
    // the pointer once the list closes, because the row goes with it.
    GameObject* Item(int index) {
        GameObject* list = dropdown->list();
        if (!list) return nullptr;
        GameObject* content = list->FindDescendant("Viewport/Content");
        return content && static_cast<int>(content->childCount()) > index ? &content->GetChild(index)
                                                                          : nullptr;
    }

    std::vector<int> changes;  // outlives the scene
    UiScene ui;
    Dropdown* dropdown = nullptr;
};

TEST_F(DropdownTest, ChangeHandlerRunsOnlyWhenTheValueChanges) {
    dropdown->SetValue(3);  // no options yet: ignored
    EXPECT_EQ(dropdown->value(), 0);
    dropdown->AddOptions({"北京", "上海", "广州"});
    EXPECT_EQ(dropdown->captionText()->text(), "北京");
    dropdown->SetValue(0);
    dropdown->SetValue(2);
    dropdown->SetValue(7);  // clamps to 2, which it already is
    EXPECT_EQ(changes, (std::vector<int>{2}));
    EXPECT_EQ(dropdown->captionText()->text(), "广州");
    // Updates the caption but adds nothing to changes. Clearing the options below is just as
    // silent, though it moves the value from 1 back to 0.
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(dropdown->captionText()->text(), "上海");
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(dropdown->captionText()->text(), "");
    EXPECT_EQ(changes, (std::vector<int>{2}));
}

TEST_F(DropdownTest, ClickShowsTheListAndChoosingAnOptionSetsTheValue) {
    dropdown->AddOptions({"北京", "上海", "广州"});
    ui.pointer.Click(dropdown->gameObject());
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->list()->parent(), ui.canvasObject);
    // The list opens below the control, one row per option.
    const PixelRect control = RectOf(dropdown->gameObject()).WorldBounds();
    const PixelRect list = RectOf(*dropdown->list()).WorldBounds();
    // World bounds grow downwards, so the bottom edge of the control is y + height, and the list
    // starts there.
    EXPECT_FLOAT_EQ(list.y, control.y + control.height);
    // Three rows of 60 pixels each.
    EXPECT_FLOAT_EQ(list.height, 180);

    // Stops the test here if the row is missing, since the next line dereferences it.
    ASSERT_NE(Item(1), nullptr);
    ui.pointer.Click(*Item(1));
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(changes, (std::vector<int>{1}));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(GameObject::Find("Canvas/Dropdown List"), nullptr);  // gone at the end of that frame

    // Choosing the option already chosen changes nothing.
    ui.pointer.Click(dropdown->gameObject());
    ui.pointer.Click(*Item(1));
    EXPECT_EQ(changes, (std::vector<int>{1}));
}

TEST_F(DropdownTest, ClickingBesideTheListOrEscapeClosesItUnchanged) {
    dropdown->AddOptions(std::vector<std::string>{"a", "b"});
    ui.pointer.Click(dropdown->gameObject());
    ASSERT_TRUE(dropdown->IsExpanded());
    // A point away from both control and list. The dropdown must close without choosing anything,
    // as it must for Escape.
    ui.pointer.Click(Screen(800, 400));
    EXPECT_FALSE(dropdown->IsExpanded());
    ui.pointer.Click(dropdown->gameObject());
    ASSERT_TRUE(dropdown->IsExpanded());
    ui.keyboard.Press(KeyCode::Escape);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(changes.empty());
}

TEST_F(DropdownTest, LongListsScrollAndOpenAboveWhenThereIsNoRoomBelow) {
    std::vector<std::string> cities;
    for (int i = 0; i < 30; ++i) cities.push_back("城市" + std::to_string(i));
    dropdown->AddOptions(cities);
    // Moves the control so far down that the list no longer fits beneath it.
    RectOf(dropdown->gameObject()).SetAnchoredPosition({0, -400});
    // Set silently, so that changes is still empty when the same option is clicked below.
    dropdown->SetValueWithoutNotify(25);
    ui.harness.Step();
    ui.pointer.Click(dropdown->gameObject());
    ASSERT_TRUE(dropdown->IsExpanded());
    const PixelRect control = RectOf(dropdown->gameObject()).WorldBounds();
    const PixelRect list = RectOf(*dropdown->list()).WorldBounds();
    // Thirty rows would need 1800 pixels; the list stops at eight rows, 480 pixels, and scrolls
    // the rest.
    EXPECT_FLOAT_EQ(list.height, 8 * 60);
    EXPECT_FLOAT_EQ(list.y + list.height, control.y);  // above the control
    // The chosen option is in view and can be clicked.
    ui.pointer.Click(*Item(25));
    EXPECT_EQ(dropdown->value(), 25);
    EXPECT_TRUE(changes.empty());
    ui.pointer.Click(dropdown->gameObject());
    // Row 24 differs from the current 25, so this click is the first to notify.
    ui.pointer.Click(*Item(24));
    EXPECT_EQ(changes, (std::vector<int>{24}));
}

}  // namespace
}  // namespace engine
