/*
 * Checks how a plot script's XML is read into a PlotScript, and what the reader reports on the
 * way. ReadPlotScript fills the script section by section and calls back for title cards and title
 * errors, which ReadLog records as strings so that order can be compared. Lookups by branch id and
 * track name then work on the filled script. The failure cases check both the message and how much
 * was stored before reading stopped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/story/PlotScript.h"

namespace ScenesScripts::GalPlot {
namespace {

// Records what the reader asks the player to show, in order.
struct ReadLog {
    std::vector<std::string> shown;

    // The callbacks capture this, so the ReadLog must stay in place and outlive the read that uses
    // them.
    PlotScriptReadEvents Events() {
        return {[this] { shown.push_back("title error"); },
                [this](const std::string& title, const std::string& picture) {
                    shown.push_back("card " + title + " | " + picture);
                }};
    }
};

// Sets traps as well as a normal script: markup inside the synopsis, an audio entry under another
// element name, a choice with JumpID -1, and a placeholder in the dialogue.
constexpr const char* kValidScript = R"(<?xml version="1.0" encoding="utf-8"?>
<plot>
  <title><text>初见</text><img>school.png</img></title>
  <Synopsis>The first <b>day</b>.</Synopsis>
  <AudioList>
    <Audio Path="normal.ogg">Normally</Audio>
    <Track Path="tense.ogg">Tense</Track>
  </AudioList>
  <BranchPlot>
    <Branch ID="a"><Speak CharacterID="v" Content="A"/><SetDialogHide/></Branch>
    <Branch ID="b"><Black/></Branch>
  </BranchPlot>
  <MainPlot>
    <AddCharacter From="Velkie" CharacterID="v" SendMessage="Outside-ToLeft"/>
    <Speak CharacterID="v" Content="Hi {Name}">
      <Choice JumpID="a">Go</Choice>
      <Choice JumpID="-1">Stay</Choice>
    </Speak>
    <ExitGame/>
  </MainPlot>
</plot>)";

TEST(PlotScriptTest, ReadsEverySectionInDocumentOrder) {
    PlotScript script;
    ReadLog log;
    ReadPlotScript(kValidScript, script, log.Events());

    EXPECT_EQ(script.Title, "初见");
    EXPECT_EQ(script.TitleImg, "school.png");
    // Text inside nested elements is joined in, and only the tags are dropped.
    EXPECT_EQ(script.Synopsis, "The first day.");
    EXPECT_EQ(log.shown, (std::vector<std::string>{"card 初见 | Texture2D/Velkie/Plot/back/school.png"}));
    // Entries of the audio list count whatever their element is called, so "Track" is read like
    // "Audio". The element text becomes the name and Path the file.
    EXPECT_EQ(script.AudioList, (std::vector<AudioInfo>{{"Normally", "normal.ogg"}, {"Tense", "tense.ogg"}}));

    ASSERT_EQ(script.BranchPlot.size(), 2u);
    EXPECT_EQ(script.BranchPlot[0].Attribute("ID"), "a");
    ASSERT_EQ(script.BranchPlot[0].children().size(), 2u);
    EXPECT_EQ(script.BranchPlot[0].children()[1].name(), "SetDialogHide");

    ASSERT_EQ(script.MainPlot.size(), 3u);
    EXPECT_EQ(script.MainPlot[0].name(), "AddCharacter");
    EXPECT_EQ(script.MainPlot[0].Attribute("From"), "Velkie");
    EXPECT_EQ(script.MainPlot[0].Attribute("SendMessage"), "Outside-ToLeft");
    // An attribute that is not there reads as nullopt, distinct from an empty value.
    EXPECT_EQ(script.MainPlot[0].Attribute("AudioPath"), std::nullopt);
    const XmlElement& speak = script.MainPlot[1];
    // The placeholder is kept as written; reading a script does not fill in the player's name.
    EXPECT_EQ(speak.Attribute("Content"), "Hi {Name}");
    const auto choices = speak.ChildrenNamed("Choice");
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].text(), "Go");
    EXPECT_EQ(choices[1].Attribute("JumpID"), "-1");
    EXPECT_EQ(script.MainPlot[2].name(), "ExitGame");
}

TEST(PlotScriptTest, LooksUpBranchesAndTracksByExactNameFirstMatchWins) {
    PlotScript script;
    ReadPlotScript(R"(<r>
        <BranchPlot><B ID="x"><Black/></B><B ID="X"><SetDialogShow/></B><B ID="x"><ExitGame/></B></BranchPlot>
        <AudioList><A Path="one.ogg">Normally</A><A Path="two.ogg">Normally</A></AudioList></r>)",
                   script, {});
    ASSERT_NE(FindBranch(script, "x"), nullptr);
    // Two branches share the id "x". The first holds Black and the last ExitGame, so this shows
    // which one is returned.
    EXPECT_EQ(FindBranch(script, "x")->children().at(0).name(), "Black");
    // "X" is a different id from "x", so the lookup must not fold case.
    EXPECT_EQ(FindBranch(script, "X")->children().at(0).name(), "SetDialogShow");
    EXPECT_EQ(FindBranch(script, "y"), nullptr);
    ASSERT_NE(FindTrack(script, kNormalTrackName), nullptr);
    EXPECT_EQ(FindTrack(script, kNormalTrackName)->path, "one.ogg");
    EXPECT_EQ(FindTrack(script, "normally"), nullptr);
    EXPECT_EQ(PlotAudioPath(FindTrack(script, "Normally")->path), "Audio/Plot/one.ogg");
    EXPECT_EQ(PlotScriptPath(kDefaultPlotId), "TextAsset/Plots/1");
}

TEST(PlotScriptTest, RepeatedSectionsAddUpAndALaterTitleReplacesTheCard) {
    PlotScript script;
    ReadLog log;
    ReadPlotScript(R"(<r>
        <title><text>One</text><img>a.png</img></title>
        <MainPlot><Black/></MainPlot>
        <title><text>Two</text></title>
        <MainPlot><ExitGame/></MainPlot>
        <AudioList><A Path="n.ogg">Normally</A></AudioList>
        <AudioList><A Path="t.ogg">Tense</A></AudioList></r>)",
                   script, log.Events());
    // A card is shown for each title section. The second has no picture of its own and keeps a.png
    // from the first, because the fields are overwritten only when given.
    EXPECT_EQ(log.shown, (std::vector<std::string>{"card One | Texture2D/Velkie/Plot/back/a.png",
                                                   "card Two | Texture2D/Velkie/Plot/back/a.png"}));
    // A second MainPlot is appended to the first instead of replacing it, and audio lists behave
    // the same way.
    ASSERT_EQ(script.MainPlot.size(), 2u);
    EXPECT_EQ(script.MainPlot[1].name(), "ExitGame");
    EXPECT_EQ(script.AudioList.size(), 2u);
}

TEST(PlotScriptTest, UnknownTitleChildIsReportedAndSkipped) {
    PlotScript script;
    ReadLog log;
    ReadPlotScript("<r><title><Text>x</Text><text>T</text><sub/><img>p.png</img></title></r>", script,
                   log.Events());
    // "Text" with a capital and "sub" are each reported, in document order. The card comes last,
    // after the whole title has been read, so it includes the picture that follows the faulty
    // child.
    EXPECT_EQ(log.shown, (std::vector<std::string>{"title error", "title error",
                                                   "card T | Texture2D/Velkie/Plot/back/p.png"}));
    EXPECT_EQ(kTitleErrorTitle, "错误");
    EXPECT_EQ(kTitleErrorContent, "剧情文本错误 \n 位置：title 标签");
}

TEST(PlotScriptTest, TextValueIncludesNestedTextAndUnknownNodesAreKept) {
    PlotScript script;
    ReadPlotScript(
        R"(<r><MainPlot><speak CharacterID="v" Content="a"/><ChangeBackAudio>Ten<i>se</i></ChangeBackAudio></MainPlot></r>)",
        script, {});
    ASSERT_EQ(script.MainPlot.size(), 2u);
    // A node whose name differs in case is still a node; the player gives it no effect.
    EXPECT_EQ(script.MainPlot[0].name(), "speak");
    EXPECT_EQ(script.MainPlot[1].text(), "Tense");
}

TEST(PlotScriptTest, EmptyMainPlotReadsAsNoNodes) {
    PlotScript script;
    // This script has a title but passes no callbacks, so the reader has to cope with unset ones.
    ReadPlotScript("<r><title><text>T</text></title><MainPlot/></r>", script, {});
    EXPECT_TRUE(script.MainPlot.empty());
    EXPECT_EQ(script.Title, "T");
    EXPECT_EQ(script.TitleImg, "");
}

// One malformed script with the expected outcome: its message, and how many nodes and callbacks
// had come through before the failure.
struct FailureCase {
    const char* name;
    const char* text;
    const char* message;  ///< exact message, or nullptr for a parser description
    std::size_t mainNodesReadBefore;
    int titleCardsBefore;
};

class PlotScriptFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(PlotScriptFailureTest, StopsWithItsMessageAndKeepsWhatWasRead) {
    const FailureCase& failure = GetParam();
    PlotScript script;
    ReadLog log;
    try {
        ReadPlotScript(failure.text, script, log.Events());
        // Reached only if nothing was thrown. An exception of another type is not caught here and
        // fails the test as well.
        FAIL() << "expected a failure";
    } catch (const PlotScriptError& error) {
        if (failure.message != nullptr) {
            EXPECT_EQ(std::string(error.what()), failure.message);
        } else {
            EXPECT_NE(std::string(error.what()).find("XML parse error"), std::string::npos) << error.what();
        }
    }
    // The script is filled in place, so what was stored before the exception remains visible to
    // the caller.
    EXPECT_EQ(script.MainPlot.size(), failure.mainNodesReadBefore);
    EXPECT_EQ(static_cast<int>(log.shown.size()), failure.titleCardsBefore);
}

// XML faults leave nothing behind, even when a complete MainPlot precedes them as in UnclosedRoot
// or TwoRoots, so the text must be parsed whole before any section is applied. An unknown section
// is found later, while sections are applied in order: SectionInOtherCase keeps one title card and
// one node, and the MainPlot after the fault is not read.
INSTANTIATE_TEST_SUITE_P(
    Malformed, PlotScriptFailureTest,
    testing::Values(
        FailureCase{"UnknownSection", "<r><Music/></r>", "无法识别的根标签", 0, 0},
        FailureCase{
            "SectionInOtherCase",
            "<r><title><text>T</text></title><MainPlot><Black/></MainPlot><mainPlot><ExitGame/></mainPlot>"
            "<MainPlot><Black/></MainPlot></r>",
            "无法识别的根标签", 1, 1},
        FailureCase{"TitleInOtherCase", "<r><Title><text>T</text></Title></r>", "无法识别的根标签", 0, 0},
        FailureCase{"NotWellFormed", "<r><MainPlot><Black></MainPlot></r>", nullptr, 0, 0},
        FailureCase{"UnclosedRoot", "<r><MainPlot><Black/></MainPlot>", nullptr, 0, 0},
        FailureCase{"EmptyText", "", nullptr, 0, 0},
        FailureCase{"TwoRoots", "<r><MainPlot><Black/></MainPlot></r><r/>", nullptr, 0, 0},
        FailureCase{"TextAfterRoot", "<r><MainPlot><Black/></MainPlot></r> trailing", nullptr, 0, 0},
        FailureCase{"RepeatedAttribute",
                    "<r><MainPlot><Speak CharacterID='a' CharacterID='b'/></MainPlot></r>", nullptr, 0, 0},
        FailureCase{"TextWithoutElements", "just words", nullptr, 0, 0}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ScenesScripts::GalPlot
