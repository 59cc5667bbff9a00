/*
 * Plays whole story scripts and checks what gets typed, recorded, rewarded and shown on stage. A
 * test writes a script under a plot id, starts it with Play or by loading the Gal_Common scene
 * itself, then alternates finishing the typing with taps or choice presses, since a tap during
 * typing counts only when no main node is left. Results come largely from static members of
 * GalManager and GameDataManager, so a test that plays twice still sees the history and records of
 * its first round. PlotData.MainPlot holds the nodes not yet played, which makes its size a
 * measure of progress.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/io/AtomicFileWriter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/story/GalController_Reply.h"
#include "game/story/PlotMessages.h"
#include "game/story/XmlElement.h"
#include "tests/game/story/GalTestSupport.h"
#include "tests/support/StepUntil.h"

namespace {

using galtest::GalController_Text;
using galtest::GalManager;
using galtest::Say;

// Short readers for the static history and plot records, plus the scene they belong to. The test
// framework builds a new fixture, and so a new scene, for each test.
class GalManagerTest : public ::testing::Test {
protected:
    std::vector<std::string> History() { return GalManager::PlotHistory; }
    /// The lines typed so far, without the speaker prefix.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        // Cuts after the first " : ", so "<color=#B5470B>艾琳</color> : 你好" becomes "你好" and a later
        // " : " inside the line survives. Each entry must contain the separator, and a speaker's
        // name must not.
        for (const std::string& entry : GalManager::PlotHistory)
            lines.push_back(entry.substr(entry.find(" : ") + 3));
        return lines;
    }
    // Counts entries whether finished or not, which makes a plot recorded twice visible as 2.
    int Entries(const std::string& id) {
        int count = 0;
        for (const auto& entry : GameManager::GameDataManager::GameData.PlotData) count += entry.id == id;
        return count;
    }
    // Needs an entry that is marked done. An entry {"p1", false} counts in Entries but not here.
    bool Recorded(const std::string& id) {
        for (const auto& entry : GameManager::GameDataManager::GameData.PlotData) {
            if (entry.id == id && entry.isDone) return true;
        }
        return false;
    }
    // Leaving a plot takes some frames, so this steps until the lobby is the active scene. The
    // fatal assertion needs a function returning void and, on failure, ends this helper rather
    // than the calling test.
    void ReachLobby() {
        ASSERT_TRUE(
            testing_support::StepUntil(scene.harness, [&] { return scene.ActiveScene() == "Game-Lobby"; }));
    }
    // The index starts at 0 and follows the order of the choices in the script. It is checked
    // before use, so too few buttons give a test failure instead of an invalid access.
    void PressChoice(std::size_t index) {
        const auto buttons = scene.ChoiceButtons();
        ASSERT_LT(index, buttons.size());
        scene.pointer.Click(*buttons[index]);
    }

    galtest::GalScene scene;
};

// The card is still up after 2.0 s and gone 0.8 s later. From then on the player runs through the
// nodes that need no tap and stops at the first spoken line.
TEST_F(GalManagerTest, TitleCardClosesThenTheFirstStepPlaysEverythingUpToTheFirstLine) {
    scene.ScriptWithMusic(
        "p1",
        "<title><text>第一章</text><img>sky</img></title><MainPlot>"
        "<AddCharacter From=\"A\" CharacterID=\"a\"/><ChangeBackAudio>Storm</ChangeBackAudio>" +
            Say("a", "你好") + Say("a", "再见") + "</MainPlot>");
    galtest::PlotIStartterManager::ID = "p1";
    // Loads the scene by hand so that the test can look at the card halfway through.
    scene.harness.engine().scenes().LoadScene("Gal_Common");
    scene.harness.Step();
    scene.harness.RunFor(2.0);
    EXPECT_EQ(
        scene.harness.Require("MainCanvas/StartTitile/Imageframe/Title").GetComponent<engine::Text>()->text(),
        "第一章");
    EXPECT_FALSE(scene.player().TouchBack->activeSelf());
    EXPECT_TRUE(History().empty()) << "nothing plays while the card shows";

    scene.harness.RunFor(0.8);
    EXPECT_EQ(engine::GameObject::Find("MainCanvas/StartTitile"), nullptr);
    EXPECT_TRUE(scene.player().TouchBack->activeSelf());
    EXPECT_EQ(GalManager::PlotData.CharacterInfo.size(), 1u);
    EXPECT_EQ(History(), std::vector<std::string>{"<color=#B5470B>艾琳</color> : 你好"});
    EXPECT_EQ(scene.NameLine(), "<b>艾琳</b><size=45>     <color=#FFF0BA>星空社</color></size>");
    // Four main nodes went in. The character, the music change and the first line were used up in
    // one go, so only the second line remains.
    EXPECT_EQ(GalManager::PlotData.MainPlot.size(), 1u);
}

// The title names sky, so its width of 64 shows first. After the tap, the background node and the
// line behind it both play, and the width becomes 80.
TEST_F(GalManagerTest, TheStageShowsTheTitlePictureUntilTheScriptSetsABackground) {
    startup_test::WriteSvg(scene.content.Path(), "Texture2D/Velkie/Plot/back/sky", 64, 36);
    startup_test::WriteSvg(scene.content.Path(), "Texture2D/Velkie/Plot/back/night", 80, 45);
    scene.Script("p1", "<title><img>sky</img></title><MainPlot>" + Say("a", "天") +
                           "<ChangeBackImg Path=\"night\"/>" + Say("a", "夜") + "</MainPlot>");
    scene.Play("p1");
    // The two pictures differ in width only.
    const auto backgroundWidth = [&] {
        const auto& sprite =
            scene.harness.Require("MainCanvas/BackImg").GetComponent<engine::Image>()->sprite();
        // Reports 0 when there is no picture, so a missing background shows up as a wrong width
        // instead of a null access.
        return sprite ? sprite->width : 0;
    };
    EXPECT_EQ(backgroundWidth(), 64);
    scene.FinishTyping();
    scene.Tap();
    EXPECT_EQ(backgroundWidth(), 80);
}

// Handling each such node by a nested call would take a stack frame per node, 100,000 deep. The
// player has to work through them in a loop for this to pass.
TEST_F(GalManagerTest, AHundredThousandNodesThatGoOnAtOncePlayInOneStepWithoutExhaustingTheStack) {
    startup_test::WriteSvg(scene.content.Path(), "Texture2D/Velkie/Plot/back/night", 80, 45);
    std::string nodes;
    for (int i = 0; i < 100'000; ++i) nodes += "<ChangeBackImg Path=\"night\"/>";
    scene.Script("p1", "<MainPlot>" + nodes + Say("a", "终于") + Say("a", "完") + "</MainPlot>");
    engine::LogCapture log;  // the player logs the whole script, 3 MB
    // Echo is a static switch, not part of this scene, so it is turned back on as soon as the long
    // script has started.
    engine::Debug::SetEcho(false);
    scene.Play("p1");
    engine::Debug::SetEcho(true);
    EXPECT_EQ(Lines(), std::vector<std::string>{"终于"});
    // Of 100,002 nodes, the 100,000 backgrounds and the first line are gone, which leaves one.
    EXPECT_EQ(GalManager::PlotData.MainPlot.size(), 1u);
    EXPECT_EQ(scene.harness.Require("MainCanvas/BackImg").GetComponent<engine::Image>()->sprite()->width, 80);
}

TEST_F(GalManagerTest, TapsAreIgnoredWhileTypingButTheEndOfThePlotIsTakenAtOnce) {
    scene.Script("p1",
                 "<MainPlot>" + Say("a", "第一句话，比较长一点。") + Say("a", "第二句") + "</MainPlot>");
    scene.Play("p1");
    ASSERT_TRUE(GalController_Text::IsSpeak);
    scene.Tap();
    // A line enters the history when it starts typing, so one entry is already there and the
    // ignored tap must not add another.
    EXPECT_EQ(History().size(), 1u);
    EXPECT_EQ(GalManager::PlotData.MainPlot.size(), 1u);

    scene.FinishTyping();
    scene.Tap();
    EXPECT_EQ(Lines().back(), "第二句");
    ASSERT_TRUE(GalController_Text::IsSpeak);
    // A node leaves the list when it starts to play, not when its line is finished. That is why
    // the list is empty here while the last line is still being typed.
    ASSERT_TRUE(GalManager::PlotData.MainPlot.empty());
    scene.Tap();  // still typing, but nothing is left: the plot ends
    EXPECT_TRUE(scene.Ended());
    EXPECT_TRUE(Recorded("p1"));
    ReachLobby();
}

// Follows a choice from the moment its buttons appear to the return from the branch: no other
// input may move the plot on while they are open, and the main sequence resumes with the node
// after the choice.
TEST_F(GalManagerTest, OpenChoicesBlockTapsAndKeysUntilAButtonIsPressed) {
    scene.Script(
        "p1", "<BranchPlot><b ID=\"x\">" + Say("a", "分支") +
                  "</b></BranchPlot><MainPlot>"
                  "<Speak CharacterID=\"a\" Content=\"你想选哪一个呢\"><Choice JumpID=\"x\">去分支</Choice>"
                  "<Choice JumpID=\"-1\">留下</Choice></Speak>" +
                  Say("a", "主线") + "</MainPlot>");
    scene.Play("p1");
    EXPECT_TRUE(scene.ChoiceButtons().empty()) << "choices come when the line has typed out";
    scene.FinishTyping();
    const auto buttons = scene.ChoiceButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->GetComponentInChildren<engine::Text>()->text(), "去分支");
    EXPECT_EQ(buttons[1]->GetComponentInChildren<engine::Text>()->text(), "留下");

    scene.keyboard.Press(engine::KeyCode::Space);
    // Calls the handler directly, so the block is shown to sit in the player itself and not just
    // in what covers the stage.
    scene.player().Button_Click_NextPlot();
    EXPECT_EQ(Lines(), std::vector<std::string>{"你想选哪一个呢"});

    PressChoice(0);
    // The press starts the branch's first line by itself; no further tap is needed.
    EXPECT_EQ(Lines().back(), "分支");
    EXPECT_EQ(GalManager::PlotData.NowJumpID, "x");
    scene.harness.Step();
    EXPECT_TRUE(scene.ChoiceButtons().empty());
    scene.FinishTyping();
    scene.TapThrough();
    EXPECT_EQ(Lines().back(), "主线") << "a used-up branch returns to the node after the choice";
}

// The choice sits on the only main node, which has left the list by the time its button is
// pressed. An empty main list ends the plot, even though branch x still has a line to offer.
TEST_F(GalManagerTest, AnyChoiceOnTheLastMainNodeEndsThePlotWithoutPlayingTheBranch) {
    scene.Script("p1", "<BranchPlot><b ID=\"x\">" + Say("a", "分支") +
                           "</b></BranchPlot><MainPlot>"
                           "<Speak CharacterID=\"a\" Content=\"最后\"><Choice "
                           "JumpID=\"x\">去分支</Choice></Speak></MainPlot>");
    scene.Play("p1");
    scene.FinishTyping();
    PressChoice(0);
    EXPECT_TRUE(scene.Ended());
    EXPECT_EQ(Lines(), std::vector<std::string>{"最后"});
    EXPECT_TRUE(Recorded("p1"));
}

// One path through the script of GalBranchTest. The name doubles as the test's name suffix, so it
// must be unique and made of letters and digits.
struct BranchCase {
    const char* name;
    // Index of the button pressed on m1: 0 enters b1 and 1 enters b3.
    std::size_t firstChoice;
    std::vector<std::string> linesAfterSecondChoice;  // what each further tap types, in order
    std::string jumpIdAtTheEnd;
};
// Found by the test framework through argument lookup, so it has to stay in the namespace of
// BranchCase. Failures then print the name instead of raw bytes.
void PrintTo(const BranchCase& test, std::ostream* out) { *out << test.name; }

class GalBranchTest : public GalManagerTest, public ::testing::WithParamInterface<BranchCase> {};

// Choosing b2 inside b1 does not jump: b1-2 follows, then m2 and m3, although NowJumpID does
// change to b2. Choosing -1 inside b3 drops b3-2 and goes straight to m2, and NowJumpID stays b3.
TEST_P(GalBranchTest, AChoiceInsideARunningBranch) {
    const BranchCase& test = GetParam();
    scene.Script(
        "p1",
        "<BranchPlot>"
        "<b ID=\"b1\"><Speak CharacterID=\"a\" Content=\"b1-1\"><Choice JumpID=\"b2\">跳</Choice></Speak>" +
            Say("a", "b1-2") + "</b><b ID=\"b2\">" + Say("a", "b2-1") + "</b>" +
            "<b ID=\"b3\"><Speak CharacterID=\"a\" Content=\"b3-1\"><Choice "
            "JumpID=\"-1\">回</Choice></Speak>" +
            Say("a", "b3-2") +
            "</b></BranchPlot><MainPlot>"
            "<Speak CharacterID=\"a\" Content=\"m1\"><Choice JumpID=\"b1\">一</Choice>"
            "<Choice JumpID=\"b3\">三</Choice></Speak>" +
            Say("a", "m2") + Say("a", "m3") + "</MainPlot>");
    scene.Play("p1");
    scene.FinishTyping();
    PressChoice(test.firstChoice);
    scene.FinishTyping();
    // The first line of b1 and that of b3 each offer a single choice, so index 0 fits both cases.
    PressChoice(0);
    scene.FinishTyping();
    // Starts at 1 because the second choice already typed entry 0. For {"b1-2", "m2", "m3"} that
    // leaves two taps.
    for (std::size_t i = 1; i < test.linesAfterSecondChoice.size(); ++i) scene.TapThrough();
    std::vector<std::string> lines = Lines();
    // Removes the lines typed before the second choice: m1 and the first line of the branch.
    lines.erase(lines.begin(), lines.begin() + 2);
    EXPECT_EQ(lines, test.linesAfterSecondChoice);
    EXPECT_EQ(GalManager::PlotData.NowJumpID, test.jumpIdAtTheEnd);
}

INSTANTIATE_TEST_SUITE_P(Choices, GalBranchTest,
                         ::testing::Values(BranchCase{"DoesNotSwitchBranches", 0, {"b1-2", "m2", "m3"}, "b2"},
                                           BranchCase{
                                               "MinusOneDropsTheRestOfTheBranch", 1, {"m2", "m3"}, "b3"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The last node of the branch waits for no tap, so the player must notice that the branch has run
// out while it is still moving on. This test creates no picture for night, because only the order
// of the lines matters.
TEST_F(GalManagerTest, ABranchEndingInANodeThatGoesOnAtOnceContinuesTheMainSequence) {
    scene.Script("p1",
                 "<BranchPlot><b ID=\"x\">" + Say("a", "分支") +
                     "<ChangeBackImg Path=\"night\"/></b></BranchPlot><MainPlot>"
                     "<Speak CharacterID=\"a\" Content=\"选\"><Choice JumpID=\"x\">去</Choice></Speak>" +
                     Say("a", "主线") + Say("a", "结尾") + "</MainPlot>");
    scene.Play("p1");
    scene.FinishTyping();
    PressChoice(0);
    scene.FinishTyping();
    scene.TapThrough();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"选", "分支", "主线"}))
        << "the background change ends the branch and the same tap goes on with the main sequence";
    EXPECT_FALSE(GalManager::PlotData.IsBranch);
}

// While m1 shows, the list is {m2, m3}. Skip removes m2, the tap plays m3, and a second skip finds
// the list empty and changes nothing. Ending the plot is left to the next tap.
TEST_F(GalManagerTest, SkipDropsTheNextMainNodeAndAnEmptyMainSequenceEndsAtTheNextTap) {
    scene.Script("p1", "<MainPlot>" + Say("a", "m1") + Say("a", "m2") + Say("a", "m3") + "</MainPlot>");
    scene.Play("p1");
    scene.FinishTyping();
    scene.pointer.Click("MainCanvas/ControlBar/Skip");
    EXPECT_EQ(Lines(), std::vector<std::string>{"m1"}) << "skip plays nothing";
    scene.TapThrough();
    EXPECT_EQ(Lines().back(), "m3");
    scene.pointer.Click("MainCanvas/ControlBar/Skip");  // nothing left to skip
    EXPECT_FALSE(scene.Ended());
    scene.Tap();
    EXPECT_TRUE(scene.Ended());
}

// Fast mode is switched on in p1 and never touched again, so the typing speed measured in p2 shows
// that it was kept. The history view must then list lines from both plots.
TEST_F(GalManagerTest, FastModeAndTheHistoryCarryOverToTheNextPlot) {
    const std::string line40(40, 'x');
    scene.Script("p1", "<MainPlot>" + Say("a", "第一个剧情") + "</MainPlot>");
    scene.Script("p2", "<MainPlot>" + Say("a", line40) + Say("a", "后面") + "</MainPlot>");
    scene.Play("p1");
    scene.pointer.Click("MainCanvas/ControlBar/FastMode");
    scene.FinishTyping();
    scene.Tap();
    ReachLobby();

    // Started by hand because the timing below has to begin in the very frame in which the line
    // starts.
    galtest::PlotIStartterManager::ID = "p2";
    scene.harness.engine().scenes().LoadScene("Gal_Common");
    scene.harness.Step();
    // The line starts in the frame the title card's fade ends, and types in 40 × 0.02 s.
    ASSERT_TRUE(scene.harness.RunUntil([] { return GalController_Text::IsSpeak; }, 5));
    // Stops 2 ms before the expected end of 0.8 s, and the single 4 ms step below then passes it.
    // The speed is thus pinned from both sides, at 0.798 s and 0.802 s.
    scene.harness.RunFor(0.8 - 0.002);
    EXPECT_TRUE(GalController_Text::IsSpeak);
    scene.harness.StepBy(0.004);
    EXPECT_FALSE(GalController_Text::IsSpeak);

    scene.pointer.Click("MainCanvas/ControlBar/Reply");
    scene.harness.Step();
    engine::GameObject& history = scene.harness.Require("ReplyCanvas");
    const std::string shown = history.FindDescendant("Panel/Scroll View/Viewport/Content/ReplyText")
                                  ->GetComponent<engine::Text>()
                                  ->text();
    // Neither script adds a character, so the name between the colour tags is empty. The second
    // line of p2 is absent because it has not been played yet.
    EXPECT_EQ(shown, "<color=#B5470B></color> : 第一个剧情\n<color=#B5470B></color> : " + line40 + "\n");
    auto* reply = history.GetComponent<ScenesScripts::GalPlot::GalController_Reply>();
    EXPECT_FLOAT_EQ(reply->Scrollbar->value(), 0);

    // Taps and keys do not reach the stage under the history view; Escape closes it.
    scene.keyboard.Press(engine::KeyCode::Return);
    // Still the one line of p1 and the first of p2: the key press added nothing.
    EXPECT_EQ(History().size(), 2u);
    scene.keyboard.Press(engine::KeyCode::Escape);
    scene.harness.Step();
    EXPECT_EQ(engine::GameObject::Find("ReplyCanvas"), nullptr);
    scene.keyboard.Press(engine::KeyCode::Return);
    EXPECT_EQ(Lines().back(), "后面");
}

// Plays the same plot twice without clearing anything in between, so the second completion meets
// the record left by the first.
TEST_F(GalManagerTest, APlotIsRecordedOnceAndItsRewardGrantedOnlyOnTheFirstCompletion) {
    scene.Script("p1", "<MainPlot>" + Say("a", "好") + "</MainPlot>");
    // Only love values that are numbers count: 0.2 + 0.1 + 0.05 = 0.35. The element other and the
    // text oops add nothing, and a second grant would have given 0.5.
    GalManager::PlotData.XE_Reward = ScenesScripts::GalPlot::ParseXmlDocument(
        "<reward><love>0.1</love><other>5</other><love>0.05</love>"
        "<love>oops</love></reward>");
    GameManager::GameDataManager::GameData.LoveLevel = 0.2f;
    for (int round = 0; round < 2; ++round) {
        scene.Play("p1");
        scene.FinishTyping();
        scene.Tap();
        ReachLobby();
    }
    EXPECT_EQ(Entries("p1"), 1);
    EXPECT_TRUE(Recorded("p1"));
    EXPECT_FLOAT_EQ(GameManager::GameDataManager::GameData.LoveLevel, 0.35f);
    EXPECT_TRUE(GalManager::PlotData.XE_Reward.has_value()) << "the reward is kept across plot starts";
}

TEST_F(GalManagerTest, AffectionStaysWithinWhatTheSaveRecordAccepts) {
    struct Case {
        float before;
        const char* reward;
        float after;
    };
    for (const Case& c :
         {Case{9.95f, "0.1", 10.0f}, Case{-9.95f, "-0.5", -10.0f}, Case{9.5f, "0.25", 9.75f}}) {
        // A plot that already has an entry grants no reward, so the entry from the previous case
        // has to go first.
        GameManager::GameDataManager::GameData.PlotData.clear();
        GameManager::GameDataManager::GameData.LoveLevel = c.before;
        // Without main nodes the plot ends by itself when the title card closes, so no taps are
        // needed.
        scene.Script("p1", "<MainPlot/>");
        GalManager::PlotData.XE_Reward = ScenesScripts::GalPlot::ParseXmlDocument(
            std::string("<reward><love>") + c.reward + "</love></reward>");
        scene.Play("p1");
        ReachLobby();
        EXPECT_FLOAT_EQ(GameManager::GameDataManager::GameData.LoveLevel, c.after) << c.before << c.reward;
    }
}

// Completes the same plot twice, first with LoadSucceeded false and then true, and looks for the
// file straight after the final tap.
TEST_F(GalManagerTest, ARecordedPlotIsInTheSaveFileAtOnce) {
    const std::filesystem::path saveFile = scene.environment.data / "gameData.json";
    GameManager::ServerManager::Config::GameCommonConfig =
        std::make_shared<Common::IniConfig>(scene.environment.data / "Config/GameCommonConfig.ini");
    GameManager::ServerManager::Config::GameCommonConfig->SetValue("UserInfo", "IsLogin", "True");
    scene.Script("p1", "<MainPlot>" + Say("a", "好") + "</MainPlot>");
    // The order matters: once the true round has written the file, its absence could no longer be
    // checked.
    for (const bool loaded : {false, true}) {
        // Before a load has chosen the record, nothing may be written over the file.
        GameManager::GameDataManager::LoadSucceeded = loaded;
        // Clears the first round's entry so that the second round records the plot anew, which is
        // what causes the save.
        GameManager::GameDataManager::GameData.PlotData.clear();
        scene.Play("p1");
        scene.FinishTyping();
        scene.Tap();
        ASSERT_TRUE(Recorded("p1"));
        // No frame runs: the player may quit right now.
        EXPECT_EQ(std::filesystem::exists(saveFile), loaded);
        ReachLobby();
    }
    // Reads the file back through the game's own parser. One finished entry is expected, the one
    // from the second round.
    EXPECT_EQ(GameManager::UserInfoFromJson(engine::ReadWholeFile(saveFile)).PlotData,
              (std::vector<GameManager::Model_PlotSatus>{{"p1", true}}));
    // The store is a static pointer into this test's data folder, so it is released here and not
    // left for the next test.
    GameManager::ServerManager::Config::GameCommonConfig.reset();
}

// What counts is whether an entry exists, not whether it is done: {"p1", false} is enough to stop
// both the recording and the 0.5 reward, and the flag is not raised to true.
TEST_F(GalManagerTest, AnExistingUnfinishedEntryIsLeftAsItIsAndGrantsNothing) {
    scene.Script("p1", "<MainPlot/>");
    GameManager::GameDataManager::GameData.PlotData.push_back({"p1", false});
    GalManager::PlotData.XE_Reward =
        ScenesScripts::GalPlot::ParseXmlDocument("<reward><love>0.5</love></reward>");
    scene.Play("p1");
    EXPECT_TRUE(scene.Ended()) << "a script without main nodes ends when the title card closes";
    EXPECT_EQ(Entries("p1"), 1);
    EXPECT_FALSE(Recorded("p1"));
    EXPECT_FLOAT_EQ(GameManager::GameDataManager::GameData.LoveLevel, 0);
}

// No plot id is set before the scene loads, so the player falls back to the script named 1 and
// records it under that id.
TEST_F(GalManagerTest, TheSceneLoadedDirectlyPlaysAndRecordsPlotOne) {
    scene.Script("1", "<MainPlot>" + Say("a", "默认") + "</MainPlot>");
    scene.harness.engine().scenes().LoadScene("Gal_Common");
    scene.harness.Step();
    scene.harness.RunFor(galtest::kTitleSeconds);
    EXPECT_EQ(Lines(), std::vector<std::string>{"默认"});
    scene.FinishTyping();
    scene.Tap();
    EXPECT_TRUE(Recorded("1"));
}

// Leaves in the middle of an open choice, then plays the same plot again to see whether anything
// still holds the player back.
TEST_F(GalManagerTest, CloseLeavesWithoutRecordingAndTheNextPlotIsNotBlocked) {
    scene.Script(
        "p1", "<MainPlot><Speak CharacterID=\"a\" Content=\"选\"><Choice JumpID=\"-1\">好</Choice></Speak>" +
                  Say("a", "后") + "</MainPlot>");
    scene.Play("p1");
    scene.FinishTyping();
    // This flag is static and false while choices are open. It would outlast the scene, so a new
    // plot must not depend on its old value.
    ASSERT_FALSE(GalController_Text::IsCanJump);
    scene.pointer.Click("MainCanvas/ControlBar/Close");
    ReachLobby();
    EXPECT_EQ(Entries("p1"), 0);

    scene.Play("p1");
    // The line appears twice because the history keeps the entry from the visit that was closed.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"选", "选"}))
        << "the choices left open in the last visit do not block this one";
}

// The tap starts the fade instead of a line. Half a second in, a key press must do nothing, and
// the line after the Black node then comes without a tap.
TEST_F(GalManagerTest, BlackFadesForOneSecondThenPlaysTheNextNodeAndBlocksTapsMeanwhile) {
    scene.Script(
        "p1", "<MainPlot>" + Say("a", "前") + "<Black/>" + Say("a", "后") + Say("a", "再后") + "</MainPlot>");
    scene.Play("p1");
    scene.FinishTyping();
    scene.Tap();
    // The reference turns false once the object is destroyed, so it can be used to wait for the
    // end of the fade.
    engine::Ref<engine::GameObject> fade(scene.harness.Require("WaitCanvas"));
    scene.harness.RunFor(0.5);
    scene.keyboard.Press(engine::KeyCode::Space);
    EXPECT_EQ(Lines(), std::vector<std::string>{"前"});
    // Two seconds is only an upper limit; the check below fails if the fade is still there by
    // then.
    scene.harness.RunUntil([&] { return !fade; }, 2);
    EXPECT_FALSE(fade);
    EXPECT_EQ(Lines().back(), "后");
}

TEST_F(GalManagerTest, WhatABlackFadeHoldsChangesTheSceneWhileTheScreenIsBlack) {
    startup_test::WriteSvg(scene.content.Path(), "Texture2D/Velkie/Plot/back/sky", 64, 36);
    startup_test::WriteSvg(scene.content.Path(), "Texture2D/Velkie/Plot/back/night", 80, 45);
    scene.ScriptWithMusic(
        "p1",
        "<MainPlot><ChangeBackImg Path=\"sky\"/><AddCharacter From=\"A\" CharacterID=\"a\"/>"
        "<AddCharacter From=\"B\" CharacterID=\"b\"/>" +
            Say("b", "旧") +
            "<Black><DeleteCharacter CharacterID=\"b\"/><ChangeBackImg Path=\"night\"/>"
            "<ChangeBackAudio>Storm</ChangeBackAudio><ChangeCharacterImg CharacterID=\"a\" Img=\"Wide\"/>"
            "<AddCharacter From=\"B\" CharacterID=\"c\"/></Black>" +
            Say("c", "新") + "</MainPlot>");
    scene.Play("p1");
    const auto backgroundWidth = [&] {
        const auto& sprite =
            scene.harness.Require("MainCanvas/BackImg").GetComponent<engine::Image>()->sprite();
        return sprite ? sprite->width : 0;
    };
    const auto onStage = [] {
        std::vector<std::string> ids;
        for (const auto& character : GalManager::PlotData.CharacterInfo) ids.push_back(character.CharacterID);
        return ids;
    };
    // Character b is second because a was added first. The reference is taken now, since b will
    // have left the list by the time its object is checked.
    engine::Ref<engine::GameObject> leaving(GalManager::PlotData.CharacterInfo[1].CharacterObject);
    scene.FinishTyping();
    scene.Tap();
    scene.harness.RunFor(0.4);
    EXPECT_EQ(backgroundWidth(), 64) << "nothing changes while the screen darkens";
    EXPECT_EQ(scene.Line(), "旧");
    EXPECT_EQ(onStage(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(scene.Music(), "calm");

    scene.harness.RunFor(0.2);  // black at 0.5 s
    EXPECT_EQ(backgroundWidth(), 80);
    EXPECT_EQ(scene.Line(), "") << "the last line does not stay on the new scene";
    EXPECT_EQ(scene.NameLine(), "");
    EXPECT_EQ(onStage(), (std::vector<std::string>{"a", "c"}));
    EXPECT_FALSE(leaving) << "who leaves in the dark is gone before the screen brightens";
    EXPECT_EQ(scene.Music(), "storm");
    const auto& picture =
        GalManager::PlotData.CharacterInfo[0].CharacterObject->GetComponent<engine::Image>()->sprite();
    EXPECT_EQ(picture->width, 501);
    EXPECT_EQ(Lines(), std::vector<std::string>{"旧"}) << "the next line waits for the fade to end";

    ASSERT_TRUE(scene.harness.RunUntil([] { return engine::GameObject::Find("WaitCanvas") == nullptr; }, 2));
    EXPECT_EQ(Lines().back(), "新");
    EXPECT_EQ(GalManager::PlotData.MainPlot.size(), 0u);
    for (const engine::LogEntry& entry : scene.log.Entries()) {
        EXPECT_NE(entry.level, engine::LogLevel::Warning) << entry.message;
    }
}

// The list of characters empties at once, while the objects stay until their fade-out is over. The
// line after ExitGame is never typed; the following tap ends the plot instead.
TEST_F(GalManagerTest, ExitGameSendsEveryoneOffAndTheNextTapEndsThePlot) {
    scene.Script(
        "p1",
        "<MainPlot><AddCharacter From=\"A\" CharacterID=\"a\"/><AddCharacter From=\"B\" CharacterID=\"b\"/>" +
            Say("a", "走了") + "<ExitGame/>" + Say("a", "不会播放") + "</MainPlot>");
    scene.Play("p1");
    scene.FinishTyping();
    // Must be taken before the tap, because afterwards the list no longer leads to the object.
    engine::Ref<engine::GameObject> first(GalManager::PlotData.CharacterInfo[0].CharacterObject);
    scene.Tap();
    EXPECT_TRUE(GalManager::PlotData.CharacterInfo.empty());
    scene.harness.RunFor(0.8);
    EXPECT_FALSE(first) << "a character leaves when its fade-out ends";
    EXPECT_FALSE(scene.Ended());
    scene.Tap();
    EXPECT_TRUE(scene.Ended());
    EXPECT_EQ(Lines(), std::vector<std::string>{"走了"});
}

// Storm lasts 0.3 s, so it still plays at 0.25 s. At 0.45 s it has ended and a check has passed,
// since the latest one to notice would come at about 0.4 s.
TEST_F(GalManagerTest, MusicStartsWithNormallyAndReturnsToItWhenAnotherTrackEnds) {
    scene.ScriptWithMusic("p1", "<MainPlot>" + Say("a", "一") + "<ChangeBackAudio>Storm</ChangeBackAudio>" +
                                    Say("a", "二") + "</MainPlot>");
    scene.Play("p1");
    EXPECT_EQ(scene.Music(), "calm");
    // The source does not loop by itself, so music that goes on depends on the player noticing the
    // end of a track and starting the next.
    EXPECT_FALSE(scene.player().Gal_Voice.BackMix->loop());
    scene.FinishTyping();
    scene.Tap();
    EXPECT_EQ(scene.Music(), "storm");
    scene.harness.RunFor(0.25);
    EXPECT_EQ(scene.Music(), "storm");
    scene.harness.RunFor(0.2);  // the 0.3 s track has ended; the next check (every 0.1 s) notices
    EXPECT_EQ(scene.Music(), "calm");
    EXPECT_TRUE(scene.player().Gal_Voice.BackMix->isPlaying());
}

}  // namespace
