/*
 * Checks that programs are started with their arguments untouched, that the exit code comes back
 * and that a failed start is an error. The children are small sh scripts that write to a temporary
 * folder, which is read after Wait has returned, when the output is complete.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/Errors.h"
#include "engine/platform/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using TemporaryFolder = testing_support::TempDir;

std::string ReadFile(const fs::path& file) {
    std::ifstream stream(file);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

TEST(ChildProcess, PassesAnArgumentAsOneWordWithoutAShell) {
    TemporaryFolder folder;
    const fs::path output = folder.Path() / "arguments";
    const fs::path marker = folder.Path() / "pwned";
    // Any shell that read this text as code would run one of the touch commands and create the
    // marker.
    const std::string hostile = "https://x.test/?a=1&b=$(touch " + marker.string() + ");echo `touch " +
                                marker.string() + "` 'q' \"d\" * | > <";
    // The script prints how many arguments it got and the first one, quoted safely.
    ChildProcess process =
        ChildProcess::Start("sh", {"-c", "printf '%s|%s' \"$#\" \"$1\" > \"$0\"", output.string(), hostile});
    EXPECT_EQ(process.Wait(), 0);
    // After -c and the script, sh takes the next word as $0 and counts from $1, so the output path
    // is not in the count of 1.
    EXPECT_EQ(ReadFile(output), "1|" + hostile);
    EXPECT_FALSE(fs::exists(marker));
}

TEST(ChildProcess, ReportsTheExitCodeAndWaitsOnlyOnce) {
    ChildProcess process = ChildProcess::Start("sh", {"-c", "exit 3"});
    EXPECT_GT(process.Id(), 0);
    EXPECT_EQ(process.Wait(), 3);
    EXPECT_THROW(process.Wait(), EngineError);

    ChildProcess killed = ChildProcess::Start("sh", {"-c", "kill -9 $$"});
    // A child ended by a signal reports 128 plus its number, as shells do: 137 here.
    EXPECT_EQ(killed.Wait(), 128 + 9);
}

TEST(ChildProcess, RaisesWhenTheProgramCannotStart) {
    EXPECT_THROW(ChildProcess::Start("velkie-no-such-program", {}), EngineError);
    EXPECT_THROW(ChildProcess::Start("/nonexistent/program", {}), EngineError);
}

TEST(ChildProcess, GivesTheChildAnEmptyStandardInput) {
    TemporaryFolder folder;
    const fs::path output = folder.Path() / "input";
    ChildProcess process = ChildProcess::Start("sh", {"-c", "cat > \"$0\"", output.string()});
    // cat ends just when its input does; on an open terminal this Wait would hang.
    EXPECT_EQ(process.Wait(), 0);
    EXPECT_EQ(ReadFile(output), "");
}

}  // namespace
}  // namespace engine
