/*
 * Checks how a line types out and how character pictures enter, move and leave, by playing small
 * scripts on a headless harness and reading the labels, positions and colours that result.
 * GalScene writes the script and loads the plot scene; the tests then let a line finish, tap for
 * the next node and advance the harness. Where an exact duration matters, one look is taken just
 * before the expected moment and one just after. The typing speed, the history and the characters
 * on stage are static state, shared by the player and the tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/story/GalController_CharacterAnimate.h"
#include "game/story/PlotMessages.h"
#include "tests/game/story/GalTestSupport.h"

namespace {

using galtest::GalController_Text;
using galtest::GalManager;
using galtest::Say;

// seconds is the length of the final text in UTF-16 units times the time per unit: 0.045 s
// normally, 0.02 s in fast mode. Forty units therefore take 1.8 s or 0.8 s.
struct TypingCase {
    const char* name;
    std::string content;
    bool fast;
    double seconds;
    std::string shown;  // the label's text once typed
};
void PrintTo(const TypingCase& test, std::ostream* out) { *out << test.name; }

class GalTypingTest : public ::testing::TestWithParam<TypingCase> {
protected:
    galtest::GalScene scene;
};

TEST_P(GalTypingTest, ALineTypesForItsLengthInUtf16UnitsTagsIncluded) {
    const TypingCase& test = GetParam();
    // An opening line is typed out first, so the dialog is idle when StartTextContent is called
    // directly. The speed is set after that and applies to the tested line alone.
    scene.Script("p1", "<MainPlot>" + Say("a", "开场") + "</MainPlot>");
    scene.Play("p1");
    scene.FinishTyping();
    GalController_Text::IsFastMode = test.fast;

    bool called = false;
    // Starts as true, so the check below passes only if the callback ran and saw the button still
    // hidden.
    bool nextShownAtCallback = true;
    scene.dialog().StartTextContent(test.content, "艾琳", "星空社", [&] {
        called = true;
        nextShownAtCallback = scene.dialog().Button_Next->activeSelf();
    });
    EXPECT_FALSE(scene.dialog().Button_Next->activeSelf());
    // Stops 2 ms before the expected end; the 4 ms step below lands 2 ms after it. For 1.8 s that
    // means 1.798 and 1.802, so a count wrong by a single unit, 20 or 45 ms, fails.
    scene.harness.RunFor(test.seconds - 0.002);
    EXPECT_TRUE(GalController_Text::IsSpeak);
    EXPECT_FALSE(called);
    EXPECT_LT(scene.dialog().Text_TextContent->maxVisibleCharacters(),
              scene.dialog().Text_TextContent->visibleCharacterCount());
    scene.harness.StepBy(0.004);
    EXPECT_FALSE(GalController_Text::IsSpeak);
    EXPECT_TRUE(called);
    EXPECT_FALSE(nextShownAtCallback) << "the callback runs before the next button shows";
    EXPECT_TRUE(scene.dialog().Button_Next->activeSelf());
    EXPECT_EQ(scene.Line(), test.shown);
    // The history holds the speaker in colour tags, then " : ", then the text with {Name} already
    // replaced.
    EXPECT_EQ(GalManager::PlotHistory.back(), "<color=#B5470B>艾琳</color> : " + test.shown);
}

const std::string kForty(40, 'a');
const std::string kName = "<color=#B5470B>小星</color>";  // 25 units

// Tags count like visible text: 3 + 13 + 4 = 20 units. {Name} is replaced before counting, which
// gives 2 + 25 + 1 + 25 + 1 = 54. The emoji is a surrogate pair, so its line has 2 + 18 = 20.
INSTANTIATE_TEST_SUITE_P(
    Lines, GalTypingTest,
    ::testing::Values(TypingCase{"FortyUnits", kForty, false, 1.8, kForty},
                      TypingCase{"FortyUnitsFast", kForty, true, 0.8, kForty},
                      TypingCase{"TagsCount", "<b>" + std::string(13, 'b') + "</b>", false, 20 * 0.045,
                                 "<b>" + std::string(13, 'b') + "</b>"},
                      TypingCase{"NameCountsWithItsColourTags", "你好{Name}，{Name}！", false, 54 * 0.045,
                                 "你好" + kName + "，" + kName + "！"},
                      TypingCase{"BeyondTheBasicPlaneCountsTwice", "😀" + std::string(18, 'c'), true,
                                 20 * 0.02, "😀" + std::string(18, 'c')}),
    [](const auto& info) { return std::string(info.param.name); });

// Positions are x offsets from the centre of a 1920-wide stage, whose edges lie at 960. For width
// 501 the expected values take 250 as the half: outside is -(960 + 250) = -1210, the entrance adds
// the full width and ends at -709, but the inside slots are at 960 - 250 = 710 on either side.
// With width 500 both ways give 710, so only the odd width tells them apart.
struct SlotCase {
    const char* name;
    const char* from;  // the table section, whose portrait has this width
    float outsideLeft;
    float afterOutsideToLeft;
    float left;
    float right;
};
void PrintTo(const SlotCase& test, std::ostream* out) { *out << test.name; }

class GalSlotTest : public ::testing::TestWithParam<SlotCase> {
protected:
    galtest::GalScene scene;
};

TEST_P(GalSlotTest, SlotsFollowThePictureWidth) {
    const SlotCase& test = GetParam();
    scene.Script("p1", "<MainPlot><AddCharacter From=\"" + std::string(test.from) +
                           "\" CharacterID=\"c\" SendMessage=\"Outside-ToLeft\"/>" + Say("c", "嗨") +
                           "<Speak CharacterID=\"c\" Content=\"右\" SendMessage=\"ToRight\"/></MainPlot>");
    // Play would run for a fixed 2.8 s. The start of the entrance has to be caught right after the
    // character is created, so the scene is loaded by hand and stepped until CharacterInfo fills.
    galtest::PlotIStartterManager::ID = "p1";
    scene.harness.engine().scenes().LoadScene("Gal_Common");
    scene.harness.Step();
    ASSERT_TRUE(scene.harness.RunUntil([] { return !GalManager::PlotData.CharacterInfo.empty(); }, 5));
    engine::GameObject& character = *GalManager::PlotData.CharacterInfo[0].CharacterObject;
    auto& image = *character.GetComponent<engine::Image>();
    EXPECT_EQ(engine::RectOf(character).sizeDelta().y, 1000) << "shown at the picture's own size";
    scene.harness.Step();  // the entrance starts when the character first runs
    engine::RectTransform& rect = engine::RectOf(character);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, test.outsideLeft);
    EXPECT_FLOAT_EQ(image.color().a, 0);
    scene.harness.RunFor(1.0);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, test.afterOutsideToLeft);
    EXPECT_FLOAT_EQ(image.color().a, 1);

    auto& animate = *character.GetComponent<ScenesScripts::GalPlot::GalController_CharacterAnimate>();
    // -1 asks for the left slot and 0 for the centre. The result is the slot, not where the
    // character stands: -710 for width 501, although the entrance stopped at -709.
    EXPECT_FLOAT_EQ(animate.PositionImageInside(rect, -1).x, test.left);
    EXPECT_FLOAT_EQ(animate.PositionImageInside(rect, 0).x, 0);
    scene.FinishTyping();
    // Plays the second Speak, whose ToRight ends at the slot itself: the odd picture sets off from
    // -709 and still arrives at 710.
    scene.Tap();
    scene.harness.RunFor(1.0);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, test.right);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 0) << "slots never move a character up or down";
}

INSTANTIATE_TEST_SUITE_P(Widths, GalSlotTest,
                         ::testing::Values(SlotCase{"Even500", "A", -1210, -710, -710, 710},
                                           SlotCase{"Odd501", "A501", -1210, -709, -710, 710}),
                         [](const auto& info) { return std::string(info.param.name); });

class GalCharacterTest : public ::testing::Test {
protected:
    // The index follows the order of AddCharacter among the characters still listed, and at()
    // throws when there is none. A reference from here must not be used once the character's
    // object is destroyed.
    engine::GameObject& OnStage(std::size_t index) {
        return *GalManager::PlotData.CharacterInfo.at(index).CharacterObject;
    }
    galtest::GalScene scene;
};

TEST_F(GalCharacterTest, EntrancesAndMotionsMoveThePictureAsTold) {
    scene.Script(
        "p1",
        "<MainPlot><AddCharacter From=\"A\" CharacterID=\"l\" SendMessage=\"Outside-ToRight\"/>"
        "<AddCharacter From=\"B\" CharacterID=\"m\"/>" +
            Say("l", "开") +
            "<Speak CharacterID=\"m\" Content=\"点头\" SendMessage=\"Shake-Y-Once\"/>"
            "<Speak CharacterID=\"l\" Content=\"摇\" SendMessage=\"Shake\"/>"
            "<ChangeCharacterImg CharacterID=\"l\" Img=\"Wide\"/><DeleteCharacter CharacterID=\"m\"/>" +
            Say("l", "完") + "</MainPlot>");
    scene.Play("p1");
    scene.harness.RunFor(1.0);
    engine::RectTransform& right = engine::RectOf(OnStage(0));
    engine::RectTransform& middle = engine::RectOf(OnStage(1));
    EXPECT_FLOAT_EQ(right.anchoredPosition().x, 710) << "960 + 250 - 500";
    EXPECT_FLOAT_EQ(middle.anchoredPosition().x, 0) << "ToShow appears at the centre";

    scene.FinishTyping();
    scene.Tap();
    // Shake-Y-Once is sampled at 0.6 s, when the picture is 50 lower, and at 1.2 s, when it is
    // back.
    scene.harness.RunFor(0.6);
    EXPECT_NEAR(middle.anchoredPosition().y, -50, 0.01);
    scene.harness.RunFor(0.6);
    EXPECT_NEAR(middle.anchoredPosition().y, 0, 0.01);

    scene.FinishTyping();
    scene.Tap();
    // 0.25 s falls within the shake. By 0.55 s it must be over with the picture exactly in its
    // slot, or repeated shakes would make it drift.
    scene.harness.RunFor(0.25);
    EXPECT_NE(right.anchoredPosition(), engine::Vector2(710, 0)) << "shaking";
    scene.harness.RunFor(0.3);
    EXPECT_FLOAT_EQ(right.anchoredPosition().x, 710);
    EXPECT_FLOAT_EQ(right.anchoredPosition().y, 0);

    scene.FinishTyping();
    // Taken before the tap, because the tap drops m from CharacterInfo and OnStage(1) would then
    // throw. The Ref turns false when the object is destroyed, which happens between 0.6 s and
    // 0.75 s, after the entry has gone.
    engine::Ref<engine::GameObject> leaving(&OnStage(1));
    scene.Tap();  // ChangeCharacterImg at once, then DeleteCharacter waits
    EXPECT_EQ(OnStage(0).GetComponent<engine::Image>()->sprite()->width, 501);
    EXPECT_EQ(GalManager::PlotData.CharacterInfo.size(), 1u);
    scene.harness.RunFor(0.6);
    EXPECT_TRUE(leaving);
    scene.harness.RunFor(0.15);
    EXPECT_FALSE(leaving);
    EXPECT_EQ(scene.player().CharacterNum, 1);
}

TEST_F(GalCharacterTest, QuitWhileFadingInRemovesTheCharacterWhenTheFadeOutEnds) {
    scene.Script("p1",
                 "<MainPlot><AddCharacter From=\"B\" CharacterID=\"m\"/>" + Say("m", "嗨") + "</MainPlot>");
    scene.Play("p1");
    engine::GameObject& character = OnStage(0);
    engine::Ref<engine::GameObject> alive(&character);
    auto& animate = *character.GetComponent<ScenesScripts::GalPlot::GalController_CharacterAnimate>();
    animate.HandleInOrOutsideMessgae("ToShow");  // fading in again from 0
    // Quit arrives while the fade-in is still running. The object must last through the fade-out,
    // checked at 0.69 s, and be gone by 0.74 s, so the unfinished fade-in may neither cut the exit
    // short nor keep the character alive.
    scene.player().SendCharMessage("m", "Quit");
    scene.harness.RunFor(0.69);
    EXPECT_TRUE(alive);
    scene.harness.RunFor(0.05);
    EXPECT_FALSE(alive);
}

}  // namespace
