/*
 * Plays scripts with mistakes in them and checks that the player reports what it should, keeps
 * going and can still be tapped through to the end. Mistakes in a single node leave the rest of
 * the script playable, while a failed load plays what was read and then goes to the lobby without
 * recording the plot. The tests compare the open pop-ups, the lines in the history and the
 * captured log, since some mistakes are shown to the player and others are only logged. Pop-ups
 * have to be read before ClosePopups, and a line has to finish typing before the next tap.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/story/PlotMessages.h"
#include "game/story/PlotScript.h"
#include "tests/game/story/GalTestSupport.h"
#include "tests/support/StepUntil.h"

namespace {

using galtest::GalController_Text;
using galtest::GalManager;
using galtest::Say;
using galtest::ShownPopup;

// Uses the address that GalScene puts into the settings, so the whole pop-up can be compared and
// not just part of it. It is built before main runs, which works for kSupportEmail because that is
// a compile-time constant.
const ShownPopup kDamaged{"致命错误", ScenesScripts::GalPlot::DamagedScriptMessage(galtest::kSupportEmail)};
const ShownPopup kInvalidNode{"致命错误", "无效的剧情结点"};

class GalScriptErrorTest : public ::testing::Test {
protected:
    // Reduces history entries to the spoken text by cutting after the first " : ", so
    // "<color=#B5470B>艾琳</color> : 然后" becomes "然后". It relies on the separator being in each
    // entry, even when the speaker's name is empty.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (const std::string& entry : GalManager::PlotHistory)
            lines.push_back(entry.substr(entry.find(" : ") + 3));
        return lines;
    }
    // Looks in the saved game's PlotData, which is separate from GalManager::PlotData, the state
    // of the plot being played.
    bool Recorded(const std::string& id) {
        for (const auto& entry : GameManager::GameDataManager::GameData.PlotData) {
            if (entry.id == id) return true;
        }
        return false;
    }
    galtest::GalScene scene;
};

// popups and linesBeforeTheTap are compared whole and in order, so an empty list means that
// nothing may be shown or spoken before the tap.
struct StuckCase {
    const char* name;
    std::string firstNodes;  // played by the title card's step (and its choice, when it offers one)
    bool pressFirstChoice;
    std::vector<ShownPopup> popups;
    std::vector<std::string> linesBeforeTheTap;
};
void PrintTo(const StuckCase& test, std::ostream* out) { *out << test.name; }

// GalScriptErrorTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class GalNeverStuckTest : public GalScriptErrorTest, public ::testing::WithParamInterface<StuckCase> {};

TEST_P(GalNeverStuckTest, TheNextTapGoesOnWithTheMainSequence) {
    const StuckCase& test = GetParam();
    // The branch "empty" exists but has no nodes, which sets it apart from the ID "nowhere", which
    // is not defined at all. Two lines follow the faulty nodes so that the test can tell one step
    // forward from two: the tap must reach "然后" and not run on to "结束".
    scene.Script("p1",
                 "<BranchPlot><b ID=\"empty\"/></BranchPlot><MainPlot>"
                 "<AddCharacter From=\"A\" CharacterID=\"a\"/>" +
                     test.firstNodes + Say("a", "然后") + Say("a", "结束") + "</MainPlot>");
    scene.Play("p1");
    // The buttons are looked for once the line has typed out, and the assertion guards the access
    // to the first one.
    if (test.pressFirstChoice) {
        scene.FinishTyping();
        ASSERT_FALSE(scene.ChoiceButtons().empty());
        scene.pointer.Click(*scene.ChoiceButtons()[0]);
    }
    scene.harness.Step();
    EXPECT_EQ(scene.Popups(), test.popups);
    EXPECT_EQ(Lines(), test.linesBeforeTheTap);
    // Closing the pop-ups here lets the later check for an empty list prove that the tap did not
    // raise the same message again.
    scene.ClosePopups();
    scene.FinishTyping();
    scene.TapThrough();
    EXPECT_EQ(Lines().back(), "然后");
    EXPECT_TRUE(scene.Popups().empty()) << "told once";
    // Matters most for the two choice cases: a jump that fails must not leave the player marked as
    // being inside a branch.
    EXPECT_FALSE(GalManager::PlotData.IsBranch);
}

// A missing attribute stops its node before a line reaches the history, while an unknown
// SendMessage is reported with its line still spoken. Node names are case-sensitive: "speak" plays
// nothing and shows no pop-up, yet waits for a tap like the others. A Speak whose children include
// no Choice is an ordinary line.
INSTANTIATE_TEST_SUITE_P(
    Scripts, GalNeverStuckTest,
    ::testing::Values(
        StuckCase{"SpeakWithChildrenButNoChoice",
                  "<Speak CharacterID=\"a\" Content=\"普通\"><Note/></Speak>",
                  false,
                  {},
                  {"普通"}},
        StuckCase{"ChoiceToAMissingBranch",
                  "<Speak CharacterID=\"a\" Content=\"选\"><Choice JumpID=\"nowhere\">去</Choice></Speak>",
                  true,
                  {kInvalidNode},
                  {"选"}},
        StuckCase{"ChoiceToABranchWithoutNodes",
                  "<Speak CharacterID=\"a\" Content=\"选\"><Choice JumpID=\"empty\">去</Choice></Speak>",
                  true,
                  {kInvalidNode},
                  {"选"}},
        StuckCase{"MissingContent", "<Speak CharacterID=\"a\"/>", false, {kDamaged}, {}},
        StuckCase{"MissingCharacterId", "<Speak Content=\"谁\"/>", false, {kDamaged}, {}},
        StuckCase{"MissingFrom", "<AddCharacter CharacterID=\"x\"/>", false, {kDamaged}, {}},
        StuckCase{"MissingPath", "<ChangeBackImg/>", false, {kDamaged}, {}},
        StuckCase{"MissingImg", "<ChangeCharacterImg CharacterID=\"a\"/>", false, {kDamaged}, {}},
        StuckCase{"UnknownNodeName", "<speak CharacterID=\"a\" Content=\"小写\"/>", false, {}, {}},
        StuckCase{"UnknownCharacterMessage",
                  "<Speak CharacterID=\"a\" Content=\"动\" SendMessage=\"Dance\"/>",
                  false,
                  {kDamaged},
                  {"动"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GalScriptErrorTest, ANodeNamingSomeoneOffStageStillPlaysItsLineWithAnEmptyName) {
    scene.Script("p1",
                 "<MainPlot><ChangeCharacterImg CharacterID=\"ghost\" Img=\"Wide\"/>"
                 "<Speak CharacterID=\"ghost\" Content=\"在吗\" SendMessage=\"Shake\"/>"
                 "<DeleteCharacter CharacterID=\"ghost\"/>" +
                     Say("ghost", "还在") + "</MainPlot>");
    scene.Play("p1");
    // ChangeCharacterImg for an absent character does not wait for a tap, so the first line is
    // already in the history when Play returns.
    EXPECT_EQ(Lines(), std::vector<std::string>{"在吗"});
    // The markup around the name and the department stays; only the two texts inside it are empty.
    EXPECT_EQ(scene.NameLine(), "<b></b><size=45>     <color=#FFF0BA></color></size>");
    scene.FinishTyping();
    scene.Tap();  // DeleteCharacter of nobody: waits for the next tap
    scene.TapThrough();
    EXPECT_EQ(Lines().back(), "还在");
    EXPECT_TRUE(scene.Popups().empty());
    EXPECT_TRUE(scene.log.Contains("ghost", engine::LogLevel::Warning));
}

TEST_F(GalScriptErrorTest, AnUnknownEntranceShowsTheDamagedMessageAndStillFadesIn) {
    scene.Script("p1", "<MainPlot><AddCharacter From=\"A\" CharacterID=\"a\" SendMessage=\"Jump\"/>" +
                           Say("a", "嗨") + "</MainPlot>");
    scene.Play("p1");
    // Gives the fade-in time to end. The unknown message costs the character its movement but not
    // its visibility: full alpha, at x = 0.
    scene.harness.RunFor(0.8);
    EXPECT_EQ(scene.Popups(), std::vector<ShownPopup>{kDamaged});
    engine::GameObject& character = *GalManager::PlotData.CharacterInfo.at(0).CharacterObject;
    EXPECT_FLOAT_EQ(character.GetComponent<engine::Image>()->color().a, 1);
    EXPECT_FLOAT_EQ(engine::RectOf(character).anchoredPosition().x, 0) << "stays where it was created";
}

TEST_F(GalScriptErrorTest, MissingTracksLeaveTheMusicAsItIs) {
    // The list defines Storm alone, so both the default track "Normally" and the later "Rain" are
    // missing. ChangeBackAudio does not wait, so one tap changes the music and plays the next
    // line.
    scene.Script("p1", "<AudioList><t Path=\"storm\">Storm</t></AudioList><MainPlot>" + Say("a", "一") +
                           "<ChangeBackAudio>Storm</ChangeBackAudio>" + Say("a", "二") +
                           "<ChangeBackAudio>Rain</ChangeBackAudio>" + Say("a", "三") + "</MainPlot>");
    scene.Play("p1");
    EXPECT_EQ(scene.Music(), "") << "no \"Normally\": nothing plays";
    scene.FinishTyping();
    scene.Tap();
    EXPECT_EQ(scene.Music(), "storm");
    scene.FinishTyping();
    scene.Tap();
    // Music() names the clip that is held, even after it has ended, so this shows that "Rain" did
    // not replace it. Whether anything still sounds is checked at the end with isPlaying.
    EXPECT_EQ(scene.Music(), "storm");
    EXPECT_EQ(Lines().back(), "三");
    scene.harness.RunFor(0.5);  // storm ends; without "Normally" the player stays silent
    EXPECT_FALSE(scene.player().Gal_Voice.BackMix->isPlaying());
}

// message is a part that the pop-up's content must contain, not the whole text.
struct LoadFailureCase {
    const char* name;
    const char* script;  // nullptr: no script at all
    std::string message;
    std::vector<std::string> lines;  // what plays from what was read
};
void PrintTo(const LoadFailureCase& test, std::ostream* out) { *out << test.name; }

class GalLoadFailureTest : public GalScriptErrorTest,
                           public ::testing::WithParamInterface<LoadFailureCase> {};

TEST_P(GalLoadFailureTest, AFailedLoadPlaysWhatWasReadAndIsNeverRecorded) {
    const LoadFailureCase& test = GetParam();
    if (test.script) galtest::WriteFile(scene.content / "TextAsset/Plots/p1.xml", test.script);
    // A reward is set beforehand so that the LoveLevel check means something: it must stay 0
    // although there is love to give.
    GalManager::PlotData.XE_Reward =
        ScenesScripts::GalPlot::ParseXmlDocument("<reward><love>0.5</love></reward>");
    // Open stops 1 s into the title card, with the pop-up already showing. The later run of 2.8 -
    // 1.0 = 1.8 s covers the rest of the card, after which the readable lines have played.
    scene.Open("p1");
    const auto popups = scene.Popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].title, "游戏加载失败！");
    EXPECT_NE(popups[0].content.find(test.message), std::string::npos) << popups[0].content;
    EXPECT_TRUE(scene.player().loadFailed());
    scene.harness.RunFor(galtest::kTitleSeconds - 1.0);
    EXPECT_EQ(Lines(), test.lines);
    // With nothing to play, the plot may be over already and the lobby may have replaced the stage
    // that Tap clicks. A line that was read still needs its tap, and the pop-up is closed first.
    if (!scene.Ended()) {
        scene.ClosePopups();
        scene.FinishTyping();
        scene.Tap();
    }
    EXPECT_TRUE(scene.Ended());
    EXPECT_FALSE(Recorded("p1"));
    EXPECT_FLOAT_EQ(GameManager::GameDataManager::GameData.LoveLevel, 0);
    ASSERT_TRUE(
        testing_support::StepUntil(scene.harness, [&] { return scene.ActiveScene() == "Game-Lobby"; }));
}

// The unclosed XML yields no lines at all. In the last case MainPlot was read before the unknown
// lower-case section was met, so its line still plays although the load counts as failed.
INSTANTIATE_TEST_SUITE_P(
    Scripts, GalLoadFailureTest,
    ::testing::Values(LoadFailureCase{"Missing", nullptr, "TextAsset/Plots/p1", {}},
                      LoadFailureCase{"Malformed", "<plot><MainPlot>", "XML", {}},
                      LoadFailureCase{
                          "UnknownSectionAfterTheMainPlot",
                          "<plot><MainPlot><Speak CharacterID=\"a\" Content=\"读到了\"/></MainPlot>"
                          "<mainplot/></plot>",
                          "无法识别的根标签",
                          {"读到了"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GalScriptErrorTest, VoiceLinesPlayFromThePersistentFolderAndAMissingOneOnlyLogs) {
    // Goes into the data folder, not into the content folder that holds the scripts and music.
    galtest::WriteFile(scene.environment.data / "Static/Audio/Plot/hello.mp3",
                       audio_fixtures::MpegFrames(40));
    scene.Script("p1",
                 "<MainPlot><Speak CharacterID=\"a\" Content=\"有声音\" AudioPath=\"hello.mp3\"/>"
                 "<Speak CharacterID=\"a\" Content=\"没有\" AudioPath=\"absent.mp3\"/>"
                 "<Speak CharacterID=\"a\" Content=\"越界\" AudioPath=\"../gameData.json\"/></MainPlot>");
    scene.Play("p1");
    auto& voice = *scene.player().Gal_Voice.Character_Voice;
    // The clip may arrive some frames after the line starts, so the test waits up to 5 s for it
    // instead of checking at once.
    ASSERT_TRUE(scene.harness.RunUntil([&] { return voice.clip() != nullptr; }, 5));
    EXPECT_EQ(voice.clip()->name(), "hello");
    EXPECT_TRUE(voice.isPlaying());
    scene.FinishTyping();
    // Two taps reach the lines with the absent file and with the path that leads out of the
    // folder. Both lines are spoken without a pop-up; the log names the path, for the second one
    // as a warning.
    scene.TapThrough();
    scene.TapThrough();
    EXPECT_EQ(Lines().back(), "越界");
    EXPECT_TRUE(scene.log.Contains("absent.mp3"));
    EXPECT_TRUE(scene.log.Contains("../gameData.json", engine::LogLevel::Warning));
    EXPECT_TRUE(scene.Popups().empty());
}

}  // namespace
