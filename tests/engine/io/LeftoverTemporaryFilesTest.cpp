/*
 * Checks the clean-up of temporary files that a writer left behind, from the rule for their names
 * to the removal itself. A file is judged by its name, its kind and whether a living writer still
 * holds it, and sub-folders are not entered. The removal tests run RemoveLeftoverTemporaryFiles on
 * a prepared folder, then compare the counts it returns and the names that remain.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/io/AtomicFileWriter.h"
#include "engine/io/LeftoverTemporaryFiles.h"
#include "engine/io/TemporaryFileName.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Binary mode keeps the byte counts exact. The stream is a temporary object, so the file is closed
// by the time the function returns.
void Put(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

TEST(TemporaryFileName, OnlyTheWritersOwnNamesAreRecognised) {
    const fs::path made = NewTemporaryPathFor("/data/gameData.json");
    EXPECT_EQ(made.parent_path(), "/data");
    EXPECT_TRUE(IsTemporaryFileName(made.filename().string())) << made;
    // A second call for the same target must give another name, so that two writers do not share a
    // temporary file.
    EXPECT_NE(NewTemporaryPathFor("/data/gameData.json"), made);

    // Near misses, mostly wrong in one point: 11 or 13 digits instead of 12, capital letters, a
    // "g" that is no hex digit, no leading dot, or nothing between the dot and ".tmp-".
    for (const char* name :
         {".gameData.json.tmp-", ".gameData.json.tmp-0123456789a", ".gameData.json.tmp-0123456789abc",
          ".gameData.json.tmp-0123456789AB", "gameData.json.tmp-0123456789ab", ".tmp-0123456789ab",
          ".gameData.json.temp-0123456789ab", ".gameData.json.tmp-0123456789ag", "..tmp-0123456789ab",
          "gameData.json", "gameData.json.corrupt-20240101T000000Z"}) {
        EXPECT_FALSE(IsTemporaryFileName(name)) << name;
    }
}

TEST(LeftoverTemporaryFiles, RemovesOnlyAbandonedTemporariesOfTheFolderItself) {
    TempDir dir;
    Put(dir / "gameData.json", "{}");
    Put(dir / ".gameData.json.tmp-0123456789ab", std::string(1000, 'x'));
    Put(dir / ".GameCommonConfig.ini.tmp-fedcba987654", "[a]\r\n");
    // What must survive. The folder, the link and the pipe have names of the right form and are
    // spared for their kind alone; the others are spared for their names.
    const std::set<std::string> others{"gameData.json",
                                       "gameData.json.corrupt-20240101T000000Z",
                                       "notes.tmp-0123456789ab",
                                       ".gameData.json.tmp-0123",
                                       ".folder.tmp-aaaaaaaaaaaa",
                                       ".link.tmp-bbbbbbbbbbbb",
                                       ".pipe.tmp-cccccccccccc",
                                       "Config"};
    Put(dir / "gameData.json.corrupt-20240101T000000Z", "{broken");
    Put(dir / "notes.tmp-0123456789ab", "not hidden");
    Put(dir / ".gameData.json.tmp-0123", "short suffix");
    fs::create_directories(dir / ".folder.tmp-aaaaaaaaaaaa");
    Put(dir / "outside.txt", "kept");
    fs::create_symlink(dir / "outside.txt", dir / ".link.tmp-bbbbbbbbbbbb");
    // Opening a pipe to read it normally waits for a writer, so a clean-up that opened it in the
    // plain way would hang here.
    ASSERT_EQ(::mkfifo((dir / ".pipe.tmp-cccccccccccc").c_str(), 0600), 0);
    fs::create_directories(dir / "Config");
    Put(dir / "Config/.GameCommonConfig.ini.tmp-0123456789ab", "inside a sub-folder");

    const LeftoverCleanUp result = RemoveLeftoverTemporaryFiles(dir.Path());

    EXPECT_EQ(result.removedFiles, 2);
    // 1000 bytes of "x" and the 5 bytes of "[a]\r\n".
    EXPECT_EQ(result.removedBytes, 1005u);
    std::set<std::string> expected = others;
    expected.insert("outside.txt");
    EXPECT_EQ(NamesIn(dir.Path()), expected);
    EXPECT_EQ(NamesIn(dir / "Config"), std::set<std::string>{".GameCommonConfig.ini.tmp-0123456789ab"});
    // Shows that the link was not followed to the file it points to.
    EXPECT_EQ(ReadWholeFile(dir / "outside.txt"), "kept");
}

TEST(LeftoverTemporaryFiles, ATemporaryFileOfALiveWriterIsLeftAloneAndItsWriteSucceeds) {
    TempDir dir;
    const fs::path target = dir / "gameData.json";
    // The writer holds its temporary file from here until Close, which is what the clean-up has to
    // detect; the name alone looks abandoned.
    AtomicFileWriter writer(target);
    writer.Write("in progress");

    const LeftoverCleanUp result = RemoveLeftoverTemporaryFiles(dir.Path());
    EXPECT_EQ(result.removedFiles, 0);
    EXPECT_EQ(result.filesInUse, 1);
    EXPECT_EQ(NamesIn(dir.Path()).size(), 1u);

    writer.Close();
    EXPECT_EQ(ReadWholeFile(target), "in progress");
}

TEST(LeftoverTemporaryFiles, AMissingFolderHoldsNothingToRemove) {
    TempDir dir;
    const LeftoverCleanUp result = RemoveLeftoverTemporaryFiles(dir / "never-made");
    EXPECT_EQ(result.removedFiles, 0);
    EXPECT_EQ(result.filesInUse, 0);
}

}  // namespace
}  // namespace engine
