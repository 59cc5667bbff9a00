/*
 * Drives an input field the way a player does, with simulated clicks, typing, editing keys and
 * input-method composition, and checks the stored text, the text shown and the events sent out.
 * The fixture builds one field in a scene and records each callback's text in a list, so a test
 * can compare the whole sequence of reports, not just the final state. A click starts an edit;
 * Return, Escape or a click elsewhere ends it. The parameterised suite at the end builds its own
 * scene for each row and checks which characters a content type and limit let through.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/text/Font.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using uitest::Screen;
using uitest::UiScene;
using Texts = std::vector<std::string>;

class InputFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        ControlStyle style;
        style.font = std::make_shared<FixedFont>();
        // At this size the fixed font takes 10 units per Latin character and 20 per Chinese one.
        // The visible ranges and the caret's x position expected below are worked out from these
        // widths, so they change with it.
        style.fontSize = 20;
        field = &DefaultControls::CreateInputField(*ui.canvasObject, "InputField_Name", "请输入昵称",
                                                   {400, 60}, style);
        field->onValueChanged.AddListener([this](const std::string& text) { changes.push_back(text); });
        field->onEndEdit.AddListener([this](const std::string& text) { ended.push_back(text); });
        field->onSubmit.AddListener([this](const std::string& text) { submitted.push_back(text); });
        ui.harness.Step();
    }
    // Returns void because a fatal ASSERT_ macro leaves its function with a bare return.
    void Focus() {
        ui.pointer.Click(field->gameObject());
        ASSERT_TRUE(field->isFocused());
    }
    std::string Shown() const { return field->textComponent()->text(); }

    Texts changes, ended, submitted;  // outlive the scene: its teardown ends the edit
    UiScene ui;
    InputField* field = nullptr;
};

// The caret decides each result: after "abc" and Backspace, LeftArrow puts it between a and b, so
// X gives "aXb"; Home and Delete then remove the a, and End takes the caret back behind the b.
TEST_F(InputFieldTest, TypingAndEditingKeys) {
    Focus();
    ui.keyboard.Type("abc");
    EXPECT_EQ(field->text(), "abc");
    ui.keyboard.Press(KeyCode::Backspace);
    ui.keyboard.Press(KeyCode::LeftArrow);
    ui.keyboard.Type("X");
    EXPECT_EQ(field->text(), "aXb");
    ui.keyboard.Press(KeyCode::Home);
    ui.keyboard.Press(KeyCode::Delete);
    ui.keyboard.Press(KeyCode::End);
    ui.keyboard.Type("<b>");  // shown as typed, never as a tag
    EXPECT_EQ(field->text(), "Xb<b>");
    EXPECT_EQ(Shown(), "Xb<b>");
    EXPECT_EQ(field->textComponent()->visibleCharacterCount(), 5);
    // One Type call is one report, however many characters it carries, and keys that only move the
    // caret report nothing. Hence five entries for the seven edits and moves up to here that
    // follow the first "abc".
    EXPECT_EQ(changes, (Texts{"abc", "ab", "aXb", "Xb", "Xb<b>"}));

    ui.keyboard.Press(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (Texts{"Xb<b>"}));
    EXPECT_EQ(submitted, (Texts{"Xb<b>"}));
    ui.keyboard.Type("zz");  // not editing: nothing is typed in
    EXPECT_EQ(field->text(), "Xb<b>");
}

// While a composition is open, its text appears only in the text component, and field->text()
// stays at what was committed. With the caret between H and i, composing "ni" shows "Hnii" but
// stores "Hi".
TEST_F(InputFieldTest, InputMethodCompositionShowsAtTheCaretUntilCommitted) {
    Focus();
    ui.keyboard.Type("Hi");
    ui.keyboard.Press(KeyCode::LeftArrow);
    ui.keyboard.Compose("ni", 2);
    EXPECT_EQ(field->text(), "Hi");
    EXPECT_EQ(Shown(), "Hnii");
    ui.keyboard.Press(KeyCode::Backspace);  // the input method's key while composing
    EXPECT_EQ(field->text(), "Hi");
    // Return also belongs to the input method while it composes, so it must neither submit nor end
    // the edit.
    ui.keyboard.Press(KeyCode::Return);
    EXPECT_TRUE(field->isFocused());
    // The committed character arrives as ordinary typed text and replaces the composition at the
    // same caret.
    ui.keyboard.Type("你");
    EXPECT_EQ(field->text(), "H你i");
    EXPECT_EQ(Shown(), "H你i");
    // The caret counts characters, not UTF-8 bytes: H and 你 make 2, although they take four bytes.
    EXPECT_EQ(field->caretPosition(), 2);
    // The window is told where the candidate window belongs while the field edits.
    const auto area = InputSystem::Of(ui.harness.engine()).textInputArea();
    ASSERT_TRUE(area.has_value());
    const PixelRect box = RectOf(field->gameObject()).WorldBounds();
    EXPECT_GT(area->x, box.x);
    EXPECT_LT(area->x, box.x + box.width);
    ui.pointer.Click(Screen(800, 400));  // clicking elsewhere ends the edit
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (Texts{"H你i"}));
    // The area has to be withdrawn with the edit, so that its presence tells whether a field is
    // being edited.
    EXPECT_FALSE(InputSystem::Of(ui.harness.engine()).textInputArea().has_value());
}

TEST_F(InputFieldTest, ALongSingleLineShowsThePartAroundTheCaret) {
    // The text box is 380 units wide (the field less its insets), less the caret's 2: 37 Latin
    // characters of the fixed font, or 18 Chinese ones.
    const std::string latin = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMN";  // 50
    Focus();
    ui.keyboard.Type(latin);
    EXPECT_EQ(field->text(), latin);
    // 50 characters typed and room for 37, so the view starts at index 50 − 37 = 13.
    EXPECT_EQ(Shown(), latin.substr(13)) << "the last characters typed stay in view";
    EXPECT_EQ(field->drawStart(), 13);
    ui.keyboard.Press(KeyCode::Home);
    EXPECT_EQ(Shown(), latin.substr(0, 37));
    ui.keyboard.Press(KeyCode::End);
    for (int i = 0; i < 5; ++i) ui.keyboard.Press(KeyCode::Backspace);
    // What Backspace takes is what one sees go, and the characters before come back into the room.
    EXPECT_EQ(field->text(), latin.substr(0, 45));
    // 45 characters remain, so the window of 37 now starts at 45 − 37 = 8.
    EXPECT_EQ(Shown(), latin.substr(8, 37));

    // A click lands on the character under the pointer in what is shown.
    const PixelRect box = RectOf(field->textComponent()->gameObject()).WorldBounds();
    ui.pointer.Click(Vector2{box.x + 1, box.y + box.height / 2});
    // The click is one unit inside the left edge, on the first character shown. That one has index
    // 8 in the whole text, so the hit must be offset by the start of the view; without that the
    // caret would be 0.
    EXPECT_EQ(field->caretPosition(), 8);

    ui.keyboard.Press(KeyCode::Return);  // the edit ends: the text reads from its start
    EXPECT_EQ(Shown(), latin.substr(0, 37));

    field->SetText("");
    Focus();
    ui.keyboard.Type("一二三四五六七八九十甲乙丙丁戊己庚辛壬癸子");  // 21
    // 21 characters and room for 18: the first three are scrolled out.
    EXPECT_EQ(Shown(), "四五六七八九十甲乙丙丁戊己庚辛壬癸子");
    EXPECT_EQ(field->textComponent()->horizontalOverflow(), HorizontalWrapMode::Overflow) << "one line";
}

TEST_F(InputFieldTest, EscapePutsBackTheTextTheEditStartedWith) {
    field->SetText("Velkie");
    Focus();
    ui.keyboard.Type("zz");
    ui.keyboard.Press(KeyCode::Escape);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "Velkie");
    // The text is restored before the end of the edit is reported, so listeners receive "Velkie"
    // and not "Velkiezz". Escape ends the edit without submitting.
    EXPECT_EQ(ended, (Texts{"Velkie"}));
    EXPECT_TRUE(submitted.empty());
}

TEST_F(InputFieldTest, PlaceholderCaretAndPasswordMask) {
    Graphic* placeholder = field->placeholder();
    EXPECT_TRUE(placeholder->enabled());
    Focus();
    ui.keyboard.Type("pw");
    EXPECT_FALSE(placeholder->enabled());
    // Switching the type in mid-edit must redraw what is shown at once, while the stored text
    // stays readable to code.
    field->SetContentType(InputField::ContentType::Password);
    EXPECT_EQ(field->text(), "pw");
    EXPECT_EQ(Shown(), "**");

    DrawList list;
    CollectCanvasDrawCommands(ui.harness.engine().scenes().GetActiveScene(), list);
    const PixelRect text = RectOf(field->textComponent()->gameObject()).WorldBounds();
    bool caretDrawn = false;
    for (const DrawCommand& command : list.commands()) {
        // The caret is looked for as a single quad, hence four vertices. Vertices 0 and 2 are
        // opposite corners, so the difference of their x is the width. The two masks take 2 × 10 =
        // 20 units, and a bar of 2 centred there begins at 19.
        if (command.kind != DrawCommand::Kind::Mesh || command.vertices.size() != 4) continue;
        const float width = command.vertices[2].position.x - command.vertices[0].position.x;
        // A bar two units wide just after the two masked characters.
        if (width > 1.5f && width < 2.5f &&
            std::abs(command.vertices[0].position.x - (text.x + 20 - 1)) < 0.01f) {
            caretDrawn = true;
        }
    }
    EXPECT_TRUE(caretDrawn);
}

struct RuleCase {
    InputField::ContentType type;
    // 0 means no limit.
    int limit;
    const char* typed;
    const char* kept;
};

class InputFieldRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(InputFieldRules, TypedCharactersObeyTheContentTypeAndLimit) {
    UiScene ui;
    InputField& field = DefaultControls::CreateInputField(*ui.canvasObject, "Field", "", {400, 60});
    field.SetContentType(GetParam().type);
    field.SetCharacterLimit(GetParam().limit);
    ui.pointer.Click(field.gameObject());
    ui.keyboard.Type(GetParam().typed);
    EXPECT_EQ(field.text(), GetParam().kept);
    // Text set from code follows the same rules.
    field.SetText(GetParam().typed);
    // Setting replaces the text, so the limit is counted afresh and the outcome equals that of
    // typing into an empty field.
    EXPECT_EQ(field.text(), GetParam().kept);
}

using Type = InputField::ContentType;
// Characters that break a rule are dropped one by one and the rest go on: the second minus, the
// second decimal point, the second @ and the doubled dot disappear. A dropped character does not
// use up the limit, so "12x345" with limit 4 still reaches "1234".
INSTANTIATE_TEST_SUITE_P(Table, InputFieldRules,
                         ::testing::Values(RuleCase{Type::Standard, 0, "中文 ok!", "中文 ok!"},
                                           RuleCase{Type::Standard, 3, "abcdef", "abc"},
                                           RuleCase{Type::Standard, 0, "a\nb\tc", "abc"},
                                           RuleCase{Type::IntegerNumber, 0, "-12a-3", "-123"},
                                           RuleCase{Type::DecimalNumber, 0, "1.5.2", "1.52"},
                                           RuleCase{Type::Alphanumeric, 0, "ab_12中", "ab12"},
                                           RuleCase{Type::EmailAddress, 0, "a@b@c..d", "a@bc.d"},
                                           RuleCase{Type::Pin, 4, "12x345", "1234"}));

}  // namespace
}  // namespace engine
