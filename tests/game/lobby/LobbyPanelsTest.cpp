// The lobby's panels and popups as a player works them: the nickname changed from the top bar,
// Escape closing what is on top, one dim for a stack, the story panel's cross clear of its
// button, the notice of a first completion, the affection track and the buttons' hover look.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/input/KeyCode.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/frame/popup/PopupArt.h"
#include "game/frame/popup/PopupDynamicIsland.h"
#include "game/frame/popup/PopupManager.h"
#include "game/lobby/CompletionNotice.h"
#include "game/lobby/LobbyPlotPanel.h"
#include "game/lobby/NameSetPanelManager.h"
#include "game/story/GalManager.h"
#include "game/ui/HoverHighlight.h"
#include "tests/game/lobby/LobbyTestScene.h"

namespace ScenesScripts::Lobby {
namespace {

using engine::testing::Pointer;
using GameManager::GameDataManager;

constexpr const char* kStoryButton = "MainCanvas/Buttons/Button_Story";
constexpr const char* kNameField = "NameSetCanvas/Frame/InputField_Name";

// The test base is public, as gtest needs, while LobbyFixture is protected and lends the tests its
// harness, pointer and EnterLobby. As a base class it is built before the keyboard member and
// destroyed after it, so the harness the keyboard refers to outlives it.
class LobbyPanelsTest : public ::testing::Test, protected lobbytest::LobbyFixture {
protected:
    // Runs once the fixture's constructor has registered the lobby content and before any test
    // enters the scene, so the template path is known by the time a story panel asks for it.
    LobbyPanelsTest() {
        // A plot list that is only its rectangle: the story panel opens with it.
        harness.engine().resources().RegisterTemplate(
            "GameObject/Scene/UIMain/Plot/PlotList", [](engine::GameObject&) {},
            [] { return std::make_unique<engine::RectTransform>(); });
    }
    // FirstCompletion is static and outlives the test. Clearing it here keeps a completion left by
    // a test that stopped early from raising a notice in the next test's lobby.
    ~LobbyPanelsTest() override { GalPlot::GalManager::FirstCompletion.reset(); }

    // Puts the same name in the save file and in the record in memory, so that the lobby finds a
    // named player and the naming panel stays shut. The name is pasted into the JSON as it is, so
    // it must hold no quote or backslash. The assertion leaves only this helper when it fails; the
    // calling test runs on.
    void EnterNamed(const std::string& name) {
        WriteSaveFile(R"({"Name":")" + name + R"("})");
        GameDataManager::GameData.Name = name;
        EnterLobby();
        ASSERT_FALSE(Shown("NameSetCanvas"));
    }
    // A missing object and an inactive one both count as not shown, as does an active one under an
    // inactive parent. Tests can therefore ask the same question of panels that are destroyed on
    // closing and of panels that are merely switched off.
    static bool Shown(const char* path) {
        engine::GameObject* object = engine::GameObject::Find(path);
        return object && object->activeInHierarchy();
    }
    // Looked up afresh at each call, because closing destroys the panel and a stored reference
    // would dangle. Call it only while the canvas exists.
    NameSetPanelManager& NamePanel() {
        return *harness.Require("NameSetCanvas").GetComponent<NameSetPanelManager>();
    }
    void Escape() { keyboard.Press(engine::KeyCode::Escape); }
    // Null for the backdrop means the layer carries the dimming Image itself, as the story panel
    // does; popups keep theirs in a child. The named child has to exist and hold an Image.
    float BackdropAlpha(engine::GameObject& layer, const char* backdrop) {
        engine::GameObject* object = backdrop ? layer.FindDescendant(backdrop) : &layer;
        return object->GetComponent<engine::Image>()->color().a;
    }
    // The comparisons are strict, so rectangles that only share an edge do not overlap: one from x
    // 0 with width 10 and one starting at x 10 fail on 10 < 10.
    static bool Overlap(const engine::PixelRect& a, const engine::PixelRect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }

    engine::testing::Keyboard keyboard{harness};
};

// --- the nickname ----------------------------------------------------------------------------------

TEST_F(LobbyPanelsTest, TheAvatarOrTheNameOpenTheNamingPanelFilledInAndItClosesWithoutAChange) {
    EnterNamed("小明");
    // The two rounds differ in how the panel is closed as well as in how it is opened: the
    // avatar's round ends with the cross, the name's round with Escape.
    for (const char* opener : {"MainCanvas/TopBar/Avatar", "MainCanvas/TopBar/Text_UserName"}) {
        SCOPED_TRACE(opener);
        pointer.Click(opener);
        harness.RunFor(0.5);
        ASSERT_TRUE(Shown("NameSetCanvas"));
        EXPECT_EQ(NamePanel().InputField_Name->text(), "小明");
        EXPECT_EQ(NamePanel().Text_Title->text(), "修改昵称");
        // The counter counts characters: 小明 is two of them, though six bytes in UTF-8.
        EXPECT_EQ(NamePanel().Text_Count->text(), "2/12");
        ASSERT_TRUE(Shown("NameSetCanvas/Frame/Button_Close"));
        // Typed but not confirmed: the cross, or Escape, leaves the nickname as it was.
        NamePanel().InputField_Name->SetText("小星");
        if (std::string(opener).ends_with("Avatar")) {
            pointer.Click("NameSetCanvas/Frame/Button_Close");
        } else {
            Escape();
        }
        // Closing takes kCloseSeconds, so the panel may be checked for absence only after that
        // time, with a small margin.
        harness.RunFor(NameSetPanelManager::kCloseSeconds + 0.05);
        EXPECT_FALSE(Shown("NameSetCanvas"));
        EXPECT_EQ(GameDataManager::GameData.Name, "小明");
    }
}

TEST_F(LobbyPanelsTest, ConfirmingAnotherNicknameWritesTheRecordAndTheTopBarShowsIt) {
    EnterNamed("小明");
    pointer.Click("MainCanvas/TopBar/Avatar");
    harness.RunFor(0.5);
    pointer.Click(kNameField);
    // End puts the caret behind the last character, so that Backspace removes 明 and the typed text
    // makes 小星星. The Escape that follows has to undo both edits.
    keyboard.Press(engine::KeyCode::End);
    keyboard.Press(engine::KeyCode::Backspace);
    keyboard.Type("星星");
    // Escape while typing belongs to the field (it puts the text back); the panel stays.
    Escape();
    EXPECT_TRUE(Shown("NameSetCanvas"));
    EXPECT_EQ(NamePanel().InputField_Name->text(), "小明");

    // The field is clicked again because Escape ended the edit. This time Backspace follows
    // without End, and the name expected below, 小星星, comes out only if the caret stands behind 明.
    pointer.Click(kNameField);
    keyboard.Press(engine::KeyCode::Backspace);
    keyboard.Type("星星");
    pointer.Click("NameSetCanvas/Frame/Button_Set");
    harness.RunFor(NameSetPanelManager::kCloseSeconds + 0.1);
    EXPECT_FALSE(Shown("NameSetCanvas"));
    // The record and the label are checked separately, since the top bar has to pick up the new
    // name while the lobby stays loaded.
    EXPECT_EQ(GameDataManager::GameData.Name, "小星星");
    EXPECT_EQ(harness.Require("MainCanvas/TopBar/Text_UserName").GetComponent<engine::Text>()->text(),
              "小星星");
}

TEST_F(LobbyPanelsTest, TheFirstNamingCannotBePutOffWithEscape) {
    // EnterNamed is not used here: with no file and an empty record the lobby opens the naming
    // panel by itself, without its cross.
    EnterLobby();  // no save file
    ASSERT_TRUE(Shown("NameSetCanvas"));
    EXPECT_FALSE(Shown("NameSetCanvas/Frame/Button_Close"));
    Escape();
    harness.RunFor(0.5);
    EXPECT_TRUE(Shown("NameSetCanvas"));
    // Nor does the lobby below take the press.
    EXPECT_FALSE(Shown("MainCanvas/PlotPanel"));
}

// --- Escape and the stack ----------------------------------------------------------------------------

TEST_F(LobbyPanelsTest, EscapeClosesTheTopLayerOnlyOneAPressWhateverWasClickedLast) {
    EnterNamed("小明");
    pointer.Click(kStoryButton);
    harness.Step();
    ASSERT_TRUE(Shown("MainCanvas/PlotPanel"));
    // A Ref turns false once its object is destroyed, so the popups can still be asked about after
    // Escape has closed them, where a raw pointer would dangle.
    engine::Ref<engine::GameObject> message(Common::PopupManager::PopMessage("信息", "一条通知"));
    harness.RunFor(0.3);
    engine::Ref<engine::GameObject> dialog(Common::PopupManager::PopDialog("提示", "要继续吗？"));
    harness.RunFor(0.3);
    // A click on the dialog's backdrop leaves nothing selected: Escape still reaches the top.
    pointer.Click(engine::Vector2{20, 20});

    // Three layers are open, from the bottom the story panel, the message and the dialog. Each
    // press must take exactly one from the top, so after every press the layers below are checked
    // as well.
    Escape();
    harness.RunFor(0.3);
    EXPECT_FALSE(dialog);
    EXPECT_TRUE(message);
    EXPECT_TRUE(Shown("MainCanvas/PlotPanel"));

    Escape();
    harness.RunFor(0.3);
    EXPECT_FALSE(message);
    EXPECT_TRUE(Shown("MainCanvas/PlotPanel"));

    Escape();
    // One frame is enough here: the story panel is gone in the next step, while the popups above
    // were given 0.3 s to close.
    harness.Step();
    EXPECT_FALSE(Shown("MainCanvas/PlotPanel"));

    // With nothing open it does nothing at all.
    Escape();
    harness.RunFor(0.5);
    EXPECT_EQ(engine::GameObject::Find("Popup_Message"), nullptr);
    EXPECT_FALSE(Shown("MainCanvas/PlotPanel"));
    EXPECT_FALSE(Shown("NameSetCanvas"));

    pointer.Click("MainCanvas/Buttons/Button_Games");
    harness.RunFor(0.5);
    ASSERT_TRUE(Shown("GameCanvas"));
    Escape();
    harness.Step();
    EXPECT_EQ(engine::GameObject::Find("GameCanvas"), nullptr);
}

TEST_F(LobbyPanelsTest, AStackOfLayersDarkensTheScreenOnce) {
    EnterNamed("小明");
    pointer.Click(kStoryButton);
    harness.Step();
    engine::GameObject& panel = harness.Require("MainCanvas/PlotPanel");
    // The expected alpha is read from PopupArt, so a change of the dim's strength needs no change
    // here.
    const float dim = Common::PopupArt::Dim.a;
    EXPECT_FLOAT_EQ(BackdropAlpha(panel, nullptr), dim);

    engine::Ref<engine::GameObject> first(Common::PopupManager::PopMessage("信息", "第一条"));
    // Clear from the first frame it is drawn in.
    EXPECT_FLOAT_EQ(BackdropAlpha(*first, "Backdrop"), 0);
    engine::Ref<engine::GameObject> second(Common::PopupManager::PopMessage("信息", "第二条"));
    harness.Step();
    // Only the lowest layer carries the dim. Were all three to draw it, a dim of 0.5, say, would
    // leave 0.5 × 0.5 × 0.5 = 0.125 of the light instead of 0.5.
    EXPECT_FLOAT_EQ(BackdropAlpha(panel, nullptr), dim);
    EXPECT_FLOAT_EQ(BackdropAlpha(*first, "Backdrop"), 0);
    EXPECT_FLOAT_EQ(BackdropAlpha(*second, "Backdrop"), 0);

    // The dim passes up to what stays when the bottom layer goes.
    harness.Require("MainCanvas").GetComponent<LobbyPlotPanel>()->Close();
    harness.Step();
    EXPECT_FLOAT_EQ(BackdropAlpha(*first, "Backdrop"), dim);
    EXPECT_FLOAT_EQ(BackdropAlpha(*second, "Backdrop"), 0);
    // Clear, the upper backdrop still takes the pointer: the lower message cannot be reached.
    EXPECT_THROW(pointer.Click(*first->FindDescendant("MainPopup/Close")), engine::EngineError);
}

TEST_F(LobbyPanelsTest, QuickClicksOnTheStoryButtonOpenThePanelAndLeaveItOpen) {
    EnterNamed("小明");
    // The centre is taken once, before the panel opens, and the clicks go to that point. Clicking
    // an object throws when something covers it, whereas a click on a point lands on whatever is
    // there by then.
    const engine::Vector2 button = Pointer::CenterOf(harness.Require(kStoryButton));
    // Eight is even, so a button that toggled the panel would leave it closed. Clicks after the
    // first must not hit anything at that point that closes it either.
    for (int click = 0; click < 8; ++click) pointer.Click(button);
    EXPECT_TRUE(Shown("MainCanvas/PlotPanel"));

    // Its cross, and the game menu's, sit clear of every button of the column.
    const auto expectClearOfTheColumn = [&](const char* crossPath) {
        // The frame run here comes before the rectangles are read, so they are those of a panel
        // that has been through an update since it opened.
        harness.Step();
        const engine::PixelRect cross = engine::RectOf(harness.Require(crossPath)).WorldBounds();
        engine::GameObject& column = harness.Require("MainCanvas/Buttons");
        for (std::size_t i = 0; i < column.childCount(); ++i) {
            engine::GameObject& columnButton = column.GetChild(i);
            EXPECT_FALSE(Overlap(cross, engine::RectOf(columnButton).WorldBounds()))
                << crossPath << " over " << columnButton.name();
        }
    };
    expectClearOfTheColumn("MainCanvas/PlotPanel/Frame/Button_Close");
    pointer.Click("MainCanvas/PlotPanel/Frame/Button_Close");
    harness.Step();
    EXPECT_FALSE(Shown("MainCanvas/PlotPanel"));
    pointer.Click("MainCanvas/Buttons/Button_Games");
    harness.RunFor(0.5);
    expectClearOfTheColumn("GameCanvas/Frame/Button_Close");
}

// --- a first completion and the affection track ------------------------------------------------------

TEST_F(LobbyPanelsTest, BackFromAFirstCompletionTheLobbySaysWhatItGaveOnce) {
    // Set before the lobby is entered, because the lobby looks for a completion as it starts. The
    // last value is the affection gained, as a fraction of 1.
    GalPlot::GalManager::FirstCompletion = GalPlot::PlotCompletion{"1", "初次见面", 0.1f};
    EnterNamed("小明");
    engine::GameObject* island = engine::GameObject::Find("Popup_DynamicIsland");
    ASSERT_NE(island, nullptr);
    auto* notice = island->GetComponentInChildren<Common::PopupDynamicIsland>();
    EXPECT_EQ(notice->Title->text(), "好感度 +10");
    EXPECT_EQ(notice->Content->text(), "完成了《初次见面》");
    // The lobby empties the slot when it shows the notice. That is what keeps the second entry
    // below silent.
    EXPECT_FALSE(GalPlot::GalManager::FirstCompletion.has_value());

    harness.RunFor(3.5);
    EnterLobby();
    EXPECT_EQ(engine::GameObject::Find("Popup_DynamicIsland"), nullptr) << "said once";
}

TEST(CompletionNoticeTest, TheTitleIsTheRewardAsTheLobbyCountsAffection) {
    // The reward is shown times a hundred: 0.125 gives +12.5. A gain gets a plus sign, a loss
    // keeps its own minus, and zero has a title without a number.
    const struct {
        float love;
        const char* title;
    } cases[] = {{0.1f, "好感度 +10"}, {0.125f, "好感度 +12.5"}, {-0.05f, "好感度 -5"}, {0, "剧情完成"}};
    for (const auto& c : cases) {
        EXPECT_EQ(CompletionNoticeTitle({"3", "她的朋友们", c.love}), c.title) << c.love;
    }
    // With an empty plot title the notice falls back to the plot's id, here 3.
    EXPECT_EQ(CompletionNoticeContent({"3", "", 0}), "完成了《3》");
}

TEST_F(LobbyPanelsTest, TheAffectionBarShowsItsEmptyTrackAtZeroAndFillsToTheValue) {
    EnterNamed("小明");
    engine::GameObject& bar = harness.Require("MainCanvas/TopBar/Slider_Love");
    EXPECT_GT(bar.FindDescendant("Background")->GetComponent<engine::Image>()->color().a, 0.3f);
    const float track = engine::RectOf(*bar.FindDescendant("Background")).WorldBounds().width;
    // Measured anew at each call, because the fill's rectangle changes with the value while the
    // track's width stays the one read above.
    const auto fillWidth = [&] {
        return engine::RectOf(*bar.FindDescendant("Fill Area/Fill")).WorldBounds().width;
    };
    EXPECT_FLOAT_EQ(fillWidth(), 0) << "no nub of fill at 0";
    // Only the record is written and nothing is told to the slider, so the bar has to follow the
    // record by itself within the next frames.
    GameDataManager::GameData.LoveLevel = 0.5f;
    harness.RunFor(0.1);
    EXPECT_NEAR(fillWidth(), track / 2, 0.5f);
}

// --- hover -----------------------------------------------------------------------------------------------

TEST_F(LobbyPanelsTest, AButtonUnderThePointerGrowsAndTintsAndGoesBackWhenItLeaves) {
    EnterNamed("小明");
    engine::GameObject& story = harness.Require(kStoryButton);
    const engine::Graphic& picture = *story.GetComponent<engine::Image>();
    pointer.MoveTo(Pointer::CenterOf(story));
    // Growing and tinting take a moment; 0.2 s is long enough for the end values to be reached,
    // which is why they can be compared exactly.
    harness.RunFor(0.2);
    EXPECT_FLOAT_EQ(story.transform().localScale().x, OBJScripts::HoverHighlight::kHoverScale);
    EXPECT_EQ(picture.tintColor(), OBJScripts::HoverHighlight::kHoverTint);

    // A point away from the button, so that the highlight has to run back to scale 1 and a white
    // tint.
    pointer.MoveTo({900, 600});
    harness.RunFor(0.2);
    EXPECT_FLOAT_EQ(story.transform().localScale().x, 1);
    EXPECT_EQ(picture.tintColor(), engine::Color::White());

    // A popup's OK, selected for Enter, shows the pointer too.
    Common::PopupManager::PopMessage("信息", "内容", [] {});
    harness.RunFor(0.5);
    engine::GameObject& ok = harness.Require("Popup_Message/MainPopup/OKButton");
    pointer.MoveTo(Pointer::CenterOf(ok));
    harness.RunFor(0.2);
    EXPECT_FLOAT_EQ(ok.transform().localScale().x, OBJScripts::HoverHighlight::kHoverScale);
}

}  // namespace
}  // namespace ScenesScripts::Lobby
