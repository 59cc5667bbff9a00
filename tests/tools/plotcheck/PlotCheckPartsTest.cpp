/*
 * Tests the parts of the checker one at a time on small inputs built in memory, without fixture
 * folders. The stage test sends script text through the reader and then the play order check, both
 * adding to one list of findings. The unlock tests pass hand-written rules to the simulation, and
 * the remaining ones cover number reading, name suggestions and the list of findings itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/story/PlotCatalogue.h"
#include "tools/plotcheck/Catalogue.h"
#include "tools/plotcheck/Diagnostic.h"
#include "tools/plotcheck/NameSuggestion.h"
#include "tools/plotcheck/PlayOrder.h"
#include "tools/plotcheck/ScriptModel.h"
#include "tools/plotcheck/UnlockSimulation.h"

namespace plotcheck {
namespace {

TEST(PlotCheckStageTest, AnIdAddedFromSeveralSectionsIsReachedOldestFirstUntilItsLastArrivalLeaves) {
    // Arrivals of "v" from Velkie, Velkie, Mio, Velkie: each exit takes the oldest one off.
    std::string main;
    for (const char* from : {"Velkie", "Velkie", "Mio", "Velkie"}) {
        main += std::string("<AddCharacter From=\"") + from + "\" CharacterID=\"v\"/>";
    }
    // Each round changes the picture before taking a character off, so the recorded source shows
    // whom the id reached at that moment.
    for (int i = 0; i < 4; ++i) {
        main +=
            "<ChangeCharacterImg CharacterID=\"v\" Img=\"Portrait-Smile\"/><DeleteCharacter "
            "CharacterID=\"v\"/>";
    }
    // By now all four arrivals have left, so this change must give an error and add no fifth entry
    // to the picture changes.
    main += "<ChangeCharacterImg CharacterID=\"v\" Img=\"Portrait-Smile\"/>";
    const std::string text = "<Plot><title><text>t</text><img>i</img></title><MainPlot>" + main +
                             "<Speak CharacterID=\"w\" Content=\"end\"/></MainPlot></Plot>";
    DiagnosticList diagnostics;
    const auto script = ReadScriptModel("1.xml", text, diagnostics);
    ASSERT_TRUE(script);
    const PlayOrderResult result = CheckPlayOrder(*script, diagnostics);
    std::vector<std::string> froms;
    for (const PictureChange& change : result.pictureChanges) froms.push_back(change.from);
    EXPECT_EQ(froms, (std::vector<std::string>{"Velkie", "Velkie", "Mio", "Velkie"}));
    std::vector<std::string> messages;
    for (const Diagnostic& diagnostic : diagnostics.All()) {
        // Leaves out findings on other subjects, so the exact comparison below covers only the
        // stage ids.
        if (diagnostic.message.starts_with("stage id")) messages.push_back(diagnostic.message);
    }
    EXPECT_EQ(messages,
              (std::vector<std::string>{
                  "stage id 'v' is already on stage here; later nodes with this id reach the character "
                  "added first",
                  "stage id 'v' is used after it left the stage on line 1",
                  "stage id 'w' is used before an <AddCharacter> puts it on stage",
              }));
}

TEST(PlotCheckUnlockTest, ComparesWithTheSaveRecordsFloatArithmetic) {
    // 0.1f + 0.1f + 0.1f is exactly 0.3f: a threshold of 0.3 is equal, not below, and stays locked;
    // in double arithmetic the sum would be 0.30000000000000004 and unlock it.
    const std::vector<UnlockRule> rules = {
        {"1", {}, {}, {0.1f, 0.1f, 0.1f}},
        {"equal", {}, {0.3f}, {}},
        {"below", {}, {0.29f}, {}},
    };
    const UnlockOutcome outcome = SimulateUnlocks(rules);
    // One flag for each rule, in the order of the rules: 0.3 is not above 0.3, but it is above
    // 0.29.
    EXPECT_EQ(outcome.everUnlocked, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(outcome.highestLoveLevel, 0.3f);
}

TEST(PlotCheckUnlockTest, FollowsChainsInAnyCatalogueOrderAndGrantsEachIdOnce) {
    const std::vector<UnlockRule> rules = {
        {"3", {"2"}, {0.25f}, {}}, {"2", {"1"}, {}, {0.2f}},
        {"1", {}, {}, {0.1f}},     {"1", {}, {}, {0.5f}},  // a second entry with a done id grants nothing
        {"4", {}, {0.35f}, {}},
    };
    const UnlockOutcome outcome = SimulateUnlocks(rules);
    // Plot 1 gives 0.1 and plot 2 then 0.2, so plot 3 passes 0.25 while plot 4 stays below 0.35.
    // Had the second entry of plot 1 granted its 0.5 too, the total of 0.8 would have unlocked
    // plot 4.
    EXPECT_EQ(outcome.everUnlocked, (std::vector<bool>{true, true, true, true, false}));
    EXPECT_FLOAT_EQ(outcome.highestLoveLevel, 0.3f);
}

// With "sad" finished first, affection would peak at -0.2 + 0.3 = 0.1 and never pass 0.25.
// Finishing "happy" first reaches 0.3.
TEST(PlotCheckUnlockTest, FinishesPlotsThatLowerAffectionLast) {
    const std::vector<UnlockRule> rules = {
        {"sad", {}, {}, {-0.2f}},
        {"happy", {}, {}, {0.3f}},
        {"needs-happy", {}, {0.25f}, {}},
    };
    EXPECT_EQ(SimulateUnlocks(rules).everUnlocked, (std::vector<bool>{true, true, true}));
}

TEST(PlotCheckLoveTest, ReadsNumbersExactlyAsTheLobbyDoes) {
    for (const char* text :
         {"0.1", " +0.5\n", "-0.2", "3", "0.", "", "abc", "0,5", "1e3", "0.1x", "inf", "nan"}) {
        const std::optional<float> read = ReadLove(text);
        // Text that can't be read counts as 0 here, so the lobby's reader must return 0 for it as
        // well. A NaN on either side would fail, since NaN equals nothing.
        EXPECT_EQ(read.value_or(0), static_cast<float>(ScenesScripts::GalPlot::ReadDecimal(text))) << text;
    }
    EXPECT_EQ(ReadLove(" +0.5\n"), 0.5f);
    for (const char* unreadable : {"", "abc", "0,5", "1e3", "0.1x", "inf"}) {
        EXPECT_EQ(ReadLove(unreadable), std::nullopt) << unreadable;
    }
}

// "BrachPlot" lacks one letter and "Audiolists" has one too many besides its case slip; both are
// near enough. "tit" gets no suggestion although "title" starts with it.
TEST(PlotCheckNameTest, SuggestsCaseSlipsAndNearMisses) {
    const std::vector<std::string_view> sections = {"title", "Synopsis", "BranchPlot", "MainPlot",
                                                    "AudioList"};
    struct Case {
        const char* written;
        std::optional<std::string> suggestion;
    };
    for (const Case& c : std::vector<Case>{{"mainplot", "MainPlot"},
                                           {"MAINPLOT", "MainPlot"},
                                           {"BrachPlot", "BranchPlot"},
                                           {"Audiolists", "AudioList"},
                                           {"Epilogue", std::nullopt},
                                           {"tit", std::nullopt}}) {
        EXPECT_EQ(SuggestName(c.written, sections), c.suggestion) << c.written;
    }
}

TEST(PlotCheckDiagnosticTest, FormatsLikeACompilerAndKeepsEachFindingOnce) {
    DiagnosticList list;
    list.Error("a.xml", 3, "broken");
    list.Warning("b.ini", 0, "odd");
    // Repeats the first finding exactly, so it must change neither the size of the list nor the
    // error count.
    list.Error("a.xml", 3, "broken");
    ASSERT_EQ(list.All().size(), 2u);
    EXPECT_EQ(FormatDiagnostic(list.All()[0]), "a.xml:3: error: broken");
    EXPECT_EQ(FormatDiagnostic(list.All()[1]), "b.ini: warning: odd");
    EXPECT_EQ(list.Count(Severity::Error), 1);
    EXPECT_EQ(list.Count(Severity::Warning), 1);
}

}  // namespace
}  // namespace plotcheck
