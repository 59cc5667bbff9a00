// The checker over small content folders: each broken case is layered over the clean fixture (the
// case folder is searched first), so a case holds only the files it breaks.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/support/TempDir.h"
#include "tools/plotcheck/ContentCheck.h"

namespace plotcheck {
namespace {

namespace fs = std::filesystem;

// The build supplies this path as a macro. Only test bodies use it, so it is constructed by then;
// the parameter table further down holds bare folder names instead of paths.
const fs::path kFixtures = VELKIE_PLOTCHECK_FIXTURES;

// One formatted finding per line, and an empty string when there are none. It serves both as the
// failure message and as the text some tests search.
std::string Listing(const DiagnosticList& diagnostics) {
    std::string text;
    for (const Diagnostic& diagnostic : diagnostics.All()) text += FormatDiagnostic(diagnostic) + "\n";
    return text;
}

// Runs the checker over one broken case and keeps the result, so the many rows that name the same
// folder share a single run. Callers get a reference to the cached list and must not expect a
// fresh one.
const DiagnosticList& CheckCase(const std::string& folder) {
    // Lives as long as the process. A std::map never moves its elements when others are inserted,
    // so references handed out for earlier folders stay valid.
    static std::map<std::string, DiagnosticList> checked;
    auto found = checked.find(folder);
    if (found == checked.end()) {
        // The order of the two folders matters: a file in the case hides the clean one of the same
        // path, and whatever the case lacks comes from the clean fixture. With "audio", for
        // example, the script is the case's own.
        found = checked.emplace(folder, CheckContent(ContentFiles({kFixtures / folder, kFixtures / "clean"})))
                    .first;
    }
    return found->second;
}

// The baseline for the layered cases: a finding in the clean fixture could also turn up in each
// case that doesn't replace the file concerned.
TEST(PlotCheckContentTest, CleanContentHasNoFindings) {
    const DiagnosticList diagnostics = CheckContent(ContentFiles({kFixtures / "clean"}));
    EXPECT_TRUE(diagnostics.All().empty()) << Listing(diagnostics);
}

// An empty folder has to give exactly three errors, one for each missing resource, with no
// follow-up findings caused by their absence.
TEST(PlotCheckContentTest, MissingTablesAndCatalogueAreErrors) {
    testing_support::TempDir empty;
    const DiagnosticList diagnostics = CheckContent(ContentFiles({empty.Path()}));
    EXPECT_EQ(diagnostics.Count(Severity::Error), 3) << Listing(diagnostics);
    // The expected text is built from the path twice, as in "Config/plots: error: text resource
    // 'Config/plots' does not exist". There is no line number, and the path has no extension
    // because no file was found.
    for (const char* path : {"Config/plots", "Config/CharacterInfo", "Config/Department"}) {
        EXPECT_NE(Listing(diagnostics)
                      .find(std::string(path) + ": error: text resource '" + path + "' does not exist"),
                  std::string::npos)
            << path << "\n"
            << Listing(diagnostics);
    }
}

// One element a line, each inside the one before.
std::string NestedLines(const std::string& name, int depth) {
    // Depth 2 with the name "a" gives two lines holding "<a>" and then "</a></a>" on a third, so
    // the nth opening tag stands on the nth line of the text. The closing tags need no lines of
    // their own, as the refusal is expected at an opening tag.
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<" + name + ">\n";
    for (int i = 0; i < depth; ++i) text += "</" + name + ">";
    return text;
}

// Code that recursed once per level could exhaust the stack at this depth, so reaching the
// expectations at all is part of what is tested. The script and the catalogue are both covered,
// each with its own file.
TEST(PlotCheckContentTest, ScriptsAndCataloguesNestedAHundredThousandDeepAreReportedNotCopied) {
    testing_support::TempDir deep;
    // std::ofstream doesn't create folders, so both must exist before the files are written.
    fs::create_directories(deep / "TextAsset/Plots");
    fs::create_directories(deep / "Config");
    // Line 1 is the root, so the 65th level, the first refused, is on line 65.
    std::ofstream(deep / "TextAsset/Plots/1.xml") << "<plot>\n<MainPlot>\n"
                                                  << NestedLines("Speak", 100'000) << "</MainPlot></plot>";
    std::ofstream(deep / "Config/plots.xml") << "<plots>\n" << NestedLines("plot", 100'000) << "</plots>";
    // The two deep files hide their clean counterparts, while the character and department tables
    // still come from the clean fixture.
    const DiagnosticList diagnostics = CheckContent(ContentFiles({deep.Path(), kFixtures / "clean"}));
    const std::string listing = Listing(diagnostics);
    // Searching for a part of the listing leaves room for a folder in front of the path and for
    // further findings about the same files.
    for (const char* expected :
         {"TextAsset/Plots/1.xml:65: error: <Speak> is nested deeper than 64 levels; the app refuses the "
          "text",
          "Config/plots.xml:65: error: <plot> is nested deeper than 64 levels; the app refuses the text"}) {
        EXPECT_NE(listing.find(expected), std::string::npos) << expected << "\n" << listing;
    }
}

struct ExpectedFinding {
    const char* folder;
    // Compared as a suffix, so a row doesn't depend on where the fixtures lie on disk.
    const char* file;  ///< the end of the file's path
    // Counted from 1 in the fixture file; 0 stands for a finding about the file as a whole, as in
    // the "extra" row.
    int line;
    Severity severity;
    // Matched as a substring, so a row quotes just enough to tell its finding from others on the
    // same line.
    const char* message;  ///< a part of the message
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a row. It has to stay in
// the namespace of ExpectedFinding; without it the row would be printed as raw bytes.
void PrintTo(const ExpectedFinding& finding, std::ostream* out) {
    *out << finding.folder << ": " << finding.file << ":" << finding.line << " " << finding.message;
}

// Holds no state of its own; it exists so that each row runs and fails as a separate test.
class PlotCheckFindingTest : public testing::TestWithParam<ExpectedFinding> {};

// Passes when at least one finding matches the row. Other findings in the same case don't fail it,
// so the table doesn't prove that a case reports nothing else.
TEST_P(PlotCheckFindingTest, ReportsTheFaultAtItsLine) {
    const ExpectedFinding& expected = GetParam();
    const DiagnosticList& diagnostics = CheckCase(expected.folder);
    bool found = false;
    for (const Diagnostic& diagnostic : diagnostics.All()) {
        // File, line, severity and message must all match in one and the same finding; a right
        // message on a wrong line doesn't count.
        found = found || (diagnostic.file.ends_with(expected.file) && diagnostic.line == expected.line &&
                          diagnostic.severity == expected.severity &&
                          diagnostic.message.find(expected.message) != std::string::npos);
    }
    // Prints everything the case reported, which shows whether the finding is absent or merely has
    // another line, severity or wording.
    EXPECT_TRUE(found) << Listing(diagnostics);
}

// Short names that keep each table row readable.
constexpr Severity E = Severity::Error;
constexpr Severity W = Severity::Warning;
// The test of quiet lines at the end uses this path too, so a change here affects both.
constexpr const char* kScript = "TextAsset/Plots/1.xml";
constexpr const char* kCatalogue = "Config/plots.xml";
constexpr const char* kCharacters = "Config/CharacterInfo.ini";

INSTANTIATE_TEST_SUITE_P(
    BrokenContent, PlotCheckFindingTest,
    testing::Values(
        ExpectedFinding{"malformed", kScript, 4, E, "not well-formed XML"},
        ExpectedFinding{"sections", kScript, 2, E, "unknown child <Text> of <title> (did you mean text?)"},
        ExpectedFinding{"sections", kScript, 4, E, "unknown section <mainplot> (did you mean MainPlot?)"},
        ExpectedFinding{"nodes", kScript, 5, E,
                        "unknown entrance 'Outside-Left' (did you mean Outside-ToLeft?)"},
        ExpectedFinding{"nodes", kScript, 6, E, "unknown node <speak> (did you mean Speak?)"},
        ExpectedFinding{"nodes", kScript, 7, E,
                        "missing its required attribute 'Content' (it has 'content')"},
        ExpectedFinding{"nodes", kScript, 8, W, "placeholder '{name}' is shown as written"},
        ExpectedFinding{"nodes", kScript, 8, E, "unknown character message 'shake' (did you mean Shake?)"},
        ExpectedFinding{"nodes", kScript, 9, W,
                        "'Sendmessage' that the player ignores (did you mean SendMessage?)"},
        ExpectedFinding{"nodes", kScript, 10, E,
                        "background 'Texture2D/Velkie/Plot/back/nowhere' does not exist"},
        ExpectedFinding{"nodes", kScript, 11, E, "asks for track 'Missing', which is not in the audio list"},
        ExpectedFinding{"nodes", kScript, 12, E,
                        "picture key 'Portrait-Angry', which character [Velkie] does not"},
        ExpectedFinding{"nodes", kScript, 13, E,
                        "AudioPath '../../Config/GameCommonConfig.ini' must name a file inside"},
        ExpectedFinding{"choices", kScript, 5, W, "branch 'empty' has no nodes"},
        ExpectedFinding{"choices", kScript, 9, W, "branch ID 'a' is already used on line 6"},
        ExpectedFinding{"choices", kScript, 12, W, "branch 'lost' is never reached"},
        ExpectedFinding{"choices", kScript, 13, E, "<Speak> has child elements but no <Choice>"},
        ExpectedFinding{"choices", kScript, 14, W, "only <Choice> is read (did you mean Choice?)"},
        ExpectedFinding{"choices", kScript, 17, W, "branch 'late' is never reached"},
        ExpectedFinding{"choices", kScript, 25, E, "jumps to branch 'nowhere', but the script has no branch"},
        ExpectedFinding{"choices", kScript, 26, E, "jumps to branch 'empty' (line 5), which has no nodes"},
        ExpectedFinding{"choices", kScript, 29, E, "from the last node of the main sequence"},
        ExpectedFinding{"flow", kScript, 7, W, "branch 'detour' still has nodes after this one"},
        ExpectedFinding{"flow", kScript, 27, E,
                        "no branch with that ID: pressing it shows the pop-up '致命错误' / '无效的剧情结点' "
                        "once and the next tap goes on with the main sequence"},
        ExpectedFinding{"flow", kScript, 31, W, "<Speak> is never played"},
        ExpectedFinding{"screen", kScript, 8, W,
                        "'m' leaves on a tap that brings no new line, and the next tap brings none either: "
                        "it only starts the black fade of line 9"},
        ExpectedFinding{"screen", kScript, 10, W,
                        "<ChangeBackImg> plays when the black fade of line 9 has ended: the new background "
                        "appears as a cut on a bright screen"},
        ExpectedFinding{"screen", kScript, 12, W,
                        "<SetDialogShow> shows the dialogue box with the line typed before the background "
                        "change on line 10, now on the new background, until the next tap"},
        ExpectedFinding{"screen", kScript, 14, W,
                        "the background changes just before the black fade of line 15 starts"},
        ExpectedFinding{"screen", kScript, 16, E, "<Speak> inside <Black> is not played"},
        ExpectedFinding{"screen", kScript, 17, E,
                        "unknown node <ChangeBackImage> inside <Black> (did you mean ChangeBackImg?)"},
        ExpectedFinding{"screen", kScript, 18, E, "<ChangeBackImg> is missing its required attribute 'Path'"},
        ExpectedFinding{"screen", kScript, 19, E, "stage id 'm' is used after it left the stage on line 8"},
        ExpectedFinding{"screen", kScript, 20, E, "asks for track 'Missing', which is not in the audio list"},
        ExpectedFinding{"screen", kScript, 24, W, "it only takes another character off (line 25)"},
        ExpectedFinding{"screen", kScript, 25, W,
                        "it only plays the <ExitGame> of line 26, which sends everyone off anyway"},
        ExpectedFinding{"stage", kScript, 11, E, "stage id 'v' is used before an <AddCharacter>"},
        ExpectedFinding{"stage", kScript, 13, W, "stage id 'v' is already on stage"},
        ExpectedFinding{"stage", kScript, 18, E, "stage id 'mio' is used before an <AddCharacter>"},
        ExpectedFinding{"stage", kScript, 21, E, "stage id 'v' is used after it left the stage on line 20"},
        ExpectedFinding{"stage", kScript, 22, E, "takes character 'Nobody', which has no section"},
        ExpectedFinding{"stage", kScript, 23, W, "SendMessage 'Quit' on <Speak>"},
        ExpectedFinding{"stage", kScript, 24, E, "stage id 'n' is used after it left the stage on line 23"},
        ExpectedFinding{"audio", kScript, 2, E,
                        "title picture 'Texture2D/Velkie/Plot/back/missing-title' does not"},
        ExpectedFinding{"audio", kScript, 3, E,
                        "no track named 'Normally'; the player starts it when the title card closes and "
                        "whenever another track has ended (the track on line 4 is named 'normally'"},
        ExpectedFinding{"audio", kScript, 5, E, "plays 'Audio/Plot/gone', which does not exist"},
        ExpectedFinding{"audio", kScript, 6, E, "track 'Tense' has no 'Path' attribute"},
        ExpectedFinding{"characters", kCharacters, 8, W, "'Texture2D/Velkie/Plot/character/Velkie/shy'"},
        ExpectedFinding{"characters", kCharacters, 9, E,
                        "key 'Name' of section [Velkie] is already set on line 4"},
        ExpectedFinding{"characters", kCharacters, 11, E, "character [Mio] has no 'Name' value"},
        ExpectedFinding{"characters", kCharacters, 13, E, "department 'Nowhere', which has no section"},
        ExpectedFinding{"characters", kCharacters, 14, E, "'Texture2D/Velkie/Plot/character/Mio/missing'"},
        ExpectedFinding{"characters", kCharacters, 20, E, "character [Hana] has no 'Portrait-Normall' value"},
        ExpectedFinding{"characters", "Config/Department.ini", 3, E,
                        "department [Quiet] has no 'Name' value"},
        ExpectedFinding{"catalogue", kCatalogue, 14, E, "plot '2' can never be unlocked"},
        ExpectedFinding{"catalogue", kCatalogue, 16, E, "has no <condition>"},
        ExpectedFinding{"catalogue", kCatalogue, 17, E, "plot id '1' is already used on line 3"},
        ExpectedFinding{"catalogue", kCatalogue, 22, W, "has no <title>"},
        ExpectedFinding{"catalogue", kCatalogue, 23, E, "plot '7' has no script: 'TextAsset/Plots/7'"},
        ExpectedFinding{"catalogue", kCatalogue, 24, W,
                        "unknown part <Title> of a catalogue entry is ignored (did you mean title?)"},
        ExpectedFinding{"catalogue", kCatalogue, 25, E,
                        "list picture 'Texture2D/Velkie/Plot/mask/seven' does not"},
        ExpectedFinding{"catalogue", kCatalogue, 26, E,
                        "<love> holds 'a lot', which is not a decimal number"},
        ExpectedFinding{"catalogue", kCatalogue, 27, E,
                        "needs plot '99' done, but the catalogue has no plot"},
        ExpectedFinding{"catalogue", kCatalogue, 27, E, "plot '7' can never be unlocked"},
        ExpectedFinding{"catalogue", kCatalogue, 32, W, "<img> is overwritten by the one on line 33"},
        ExpectedFinding{"catalogue", kCatalogue, 33, E,
                        "list picture 'Texture2D/Velkie/Plot/mask/missing-last'"},
        ExpectedFinding{"extra", "TextAsset/Plots/9.xml", 0, W, "script '9' is not in the catalogue"}));

// What the player copes with is not reported: a branch that ends in a node going on at once (the
// main sequence follows in the same step), the node after a choice whose branch is missing (the next
// tap plays it), a character back on stage after a black fade, the new line on a new background.
TEST(PlotCheckContentTest, ReportsNothingWhereThePlayerGoesOnWell) {
    struct Quiet {
        const char* folder;
        int line;
    };
    for (const Quiet& quiet : {Quiet{"flow", 10}, Quiet{"flow", 16}, Quiet{"flow", 29}, Quiet{"screen", 13},
                               Quiet{"screen", 23}}) {
        // Relies on CheckCase returning a reference into its cache. A list returned by value
        // would, before C++23, be destroyed before the loop body ran.
        for (const Diagnostic& diagnostic : CheckCase(quiet.folder).All()) {
            // A finding of either severity fails the test. The file is compared too, because
            // another file of the case may have a finding on the same line number.
            EXPECT_FALSE(diagnostic.file.ends_with(kScript) && diagnostic.line == quiet.line)
                << FormatDiagnostic(diagnostic);
        }
    }
}

}  // namespace
}  // namespace plotcheck
