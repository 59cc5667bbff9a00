/*
 * Checks how lyric text becomes header values and a map from seconds to words. Most tests pass
 * text in memory and compare the whole map, so an extra entry fails as surely as a missing one.
 * Tables of cases separate the tags that are accepted from those that end their line. The
 * remaining tests cover line breaks, byte order marks, reading from disk, very long lines and the
 * splitting of a single header.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "game/focus/LrcCore.h"
#include "game/focus/LrcTimeTag.h"
#include "tests/support/TempDir.h"

namespace ScenesScripts::FocusClock {
namespace {

using Words = std::map<double, std::string>;

// The keys are doubles compared exactly, so the parser must arrive at the same double as the
// literals in the expected maps.
Words WordsOf(std::string_view text) { return LrcCore::AnalysisLrcText(text).LrcWord; }

TEST(LrcCoreTest, HeaderTagsAtTheStartOfALineGiveTheirValues) {
    // The artist keeps its second colon since only the first one separates name from value, and
    // all the closing brackets after the album are dropped.
    const LrcCore::LrcInfo info =
        LrcCore::AnalysisLrcText("[ti:Song]\n[ar:A:B]\n[al:Album]]]\n[by:me]\n[offset:+500]\n[00:01.00]x\n");
    EXPECT_EQ(info.Title, "Song");
    EXPECT_EQ(info.Artist, "A:B");
    EXPECT_EQ(info.Album, "Album");
    EXPECT_EQ(info.LrcBy, "me");
    EXPECT_EQ(info.Offset, "+500");
    // The offset is text only: no time moves.
    EXPECT_EQ(info.LrcWord, (Words{{1.0, "x"}}));
}

TEST(LrcCoreTest, AbsentHeadersStayNoneAndAHeaderOnlyFileHasNoWords) {
    const LrcCore::LrcInfo none = LrcCore::AnalysisLrcText("[00:01]a");
    EXPECT_FALSE(none.Title || none.Artist || none.Album || none.LrcBy || none.Offset);
    // The lines end in CR LF, and the title must come out without the carriage return.
    const LrcCore::LrcInfo headers = LrcCore::AnalysisLrcText("[ti:x]\r\n[ar:y]\r\n");
    EXPECT_EQ(headers.Title, "x");
    EXPECT_TRUE(headers.LrcWord.empty());
}

TEST(LrcCoreTest, LinesReadAsTheirTagsSay) {
    // A time is minutes * 60 plus seconds, so 03:25.50 gives 3 * 60 + 25.5 = 205.5. All tags of a
    // line share the text after its last closing bracket, even when that bracket belongs to the
    // words. A line that starts with a header is used up by it, and its time tags are ignored.
    const struct {
        const char* what;
        const char* text;
        Words words;
    } cases[] = {
        {"two tags, one text each", "[00:12.00][00:45.00]Hello", {{12, "Hello"}, {45, "Hello"}}},
        {"minutes, seconds and a fraction", "[03:25.50]a", {{205.5, "a"}}},
        {"minutes and seconds", "[03:25]a", {{205, "a"}}},
        {"minutes alone", "[03]a", {{180, "a"}}},
        {"seven fraction digits", "[00:00.1234567]a", {{0.1234567, "a"}}},
        {"single digits", "[1:2.5]a", {{62.5, "a"}}},
        {"the last minute and second", "[59:59.9999999]a", {{3599.9999999, "a"}}},
        {"the text after the last ]", "[00:01.00]a [b] c", {{1, " c"}}},
        {"a bracketed word ending the line", "[00:01.00]a [b]", {{1, ""}}},
        {"spaces kept as written", "[00:02]  two spaces  ", {{2, "  two spaces  "}}},
        {"a tag inside the text counts too", "[00:01]a[00:02]b", {{1, "b"}, {2, "b"}}},
        {"a header tag not at the start is a lyric line", " [ti:x][00:03]y", {{3, "y"}}},
        {"a header first makes a title line only", "[ti:x][00:01.00]y", {}},
        {"no tag", "just words", {}},
        {"no ]", "[00:01.00", {}},
        {"an empty line", "", {}},
        {"Chinese text", "[00:05.20]星星在唱歌", {{5.2, "星星在唱歌"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(WordsOf(c.text), c.words) << c.what;
}

TEST(LrcCoreTest, AnUnreadableTagDropsTheRestOfItsLineOnly) {
    // Tags are stored from left to right until one fails. In [00:01][99:00][00:03]x second 1 is
    // kept, 99 minutes are out of range, and second 3 is never reached. A time already stored ends
    // the line in the same way. A bracket holding a letter is not seen as a tag at all, so it is
    // passed over and the next one still counts.
    const struct {
        const char* what;
        const char* text;
        Words words;
    } cases[] = {
        {"60 minutes", "[60:00.00]x", {}},
        {"60 seconds", "[00:60]x", {}},
        {"an empty tag", "[]x", {}},
        {"two dots", "[00:01.00.5]x", {}},
        {"a dot without digits", "[00:01.]x", {}},
        {"eight fraction digits", "[00:01.12345678]x", {}},
        {"a third field", "[01:02:03]x", {}},
        {"a fraction on the minutes", "[03.5]x", {}},
        {"three minute digits", "[003:00]x", {}},
        {"a colon first", "[:30]x", {}},
        {"good tags before a bad one stay", "[00:01][99:00][00:03]x", {{1, "x"}}},
        {"a repeated time inside the line", "[00:01][00:01.0][00:02]x", {{1, "x"}}},
        {"a letter is no tag, the next one counts", "[00:0a][00:04]x", {{4, "x"}}},
    };
    // A good line follows each bad one, proving that the damage ends at the line break.
    for (const auto& c : cases)
        EXPECT_EQ(WordsOf(std::string(c.text) + "\n[00:09]next"), [&] {
            // The table row is const, so the extra entry goes into a copy.
            Words expected = c.words;
            expected.emplace(9, "next");
            return expected;
        }()) << c.what;
}

TEST(LrcCoreTest, TheFirstLineKeepsARepeatedTimeAndEntriesComeOutSorted) {
    // The text mixes CR, LF and CR LF, and each must end exactly one line. Second 10 occurs twice,
    // and the later "again" is dropped rather than replacing "first".
    const Words words = WordsOf("[00:30]third\r[00:10]first\n[00:10]again\r\n[00:20]second");
    const std::vector<std::pair<double, std::string>> inOrder(words.begin(), words.end());
    EXPECT_EQ(inOrder,
              (std::vector<std::pair<double, std::string>>{{10, "first"}, {20, "second"}, {30, "third"}}));
}

TEST(LrcCoreTest, AByteOrderMarkNamesTheEncoding) {
    const std::string utf8 = "\xEF\xBB\xBF[ti:\xE6\x98\x9F]\n[00:01]a";
    EXPECT_EQ(LrcCore::AnalysisLrcText(utf8).Title, "\xE6\x98\x9F");
    // "[00:01]星" in UTF-16, both byte orders, and in UTF-32 little endian.
    const std::u16string wide = u"[00:01]\u661F";
    // The UTF-32 mark begins with the same two bytes as the little endian UTF-16 mark, so a reader
    // has to test the longer one first. Its length is passed explicitly because the literal
    // contains zero bytes.
    std::string little = "\xFF\xFE", big = "\xFE\xFF", wider("\xFF\xFE\0\0", 4);
    // Every character here fits one UTF-16 unit. For 0x661F the little endian bytes are 1F 66, the
    // big endian ones 66 1F, and UTF-32 appends two zeros.
    for (char16_t c : wide) {
        little += static_cast<char>(c & 0xFF);
        little += static_cast<char>(c >> 8);
        big += static_cast<char>(c >> 8);
        big += static_cast<char>(c & 0xFF);
        wider += static_cast<char>(c & 0xFF);
        wider += static_cast<char>(c >> 8);
        wider += std::string(2, '\0');
    }
    for (const std::string& bytes : {little, big, wider})
        EXPECT_EQ(LrcCore::AnalysisLrcText(bytes).LrcWord, (Words{{1, "\xE6\x98\x9F"}}));
}

TEST(LrcCoreTest, AFileIsReadAndAMissingOneRaisesItsError) {
    testing_support::TempDir folder;
    std::ofstream(folder / "song.lrc", std::ios::binary) << "[ti:x]\n[00:01.50]one\n";
    EXPECT_EQ(LrcCore::AnalysisLrc(folder / "song.lrc").LrcWord, (Words{{1.5, "one"}}));
    EXPECT_THROW(LrcCore::AnalysisLrc(folder / "missing.lrc"), engine::NotFoundError);
    // A folder exists but cannot be read as a file, so only the general engine error is expected.
    EXPECT_THROW(LrcCore::AnalysisLrc(folder.Path()), engine::EngineError);
}

TEST(LrcCoreTest, ALongLineIsScannedWithoutRecursion) {
    std::string line;
    // The tags repeat after ten, 0 to 9 seconds, so only ten entries can remain however many are
    // scanned. The length is there to exhaust the stack of a scanner that recurses per tag or
    // character.
    for (int i = 0; i < 100000; ++i) line += "[00:0" + std::to_string(i % 10) + "]";
    line += std::string(200000, 'x');
    EXPECT_EQ(WordsOf(line).size(), 10u);
}

TEST(LrcCoreTest, SplitInfoTakesWhatFollowsTheFirstColonWithoutClosingBrackets) {
    EXPECT_EQ(LrcCore::SplitInfo("[ti:Song]"), "Song");
    EXPECT_EQ(LrcCore::SplitInfo("[ar:A:B]"), "A:B");
    EXPECT_EQ(LrcCore::SplitInfo("[offset:+500]"), "+500");
    EXPECT_EQ(LrcCore::SplitInfo("[ti:]"), "");
    // Only the run of brackets at the very end is removed; the one inside the value stays.
    EXPECT_EQ(LrcCore::SplitInfo("[ti:a]b]]"), "a]b");
}

}  // namespace
}  // namespace ScenesScripts::FocusClock
