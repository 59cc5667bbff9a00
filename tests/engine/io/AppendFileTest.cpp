/*
 * Appends to files in a temporary folder and reads them back, to pin down when the optional header
 * is written and what a failed append reports.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Errors.h"
#include "engine/io/AppendFile.h"
#include "engine/io/AtomicFileWriter.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

TEST(AppendFile, TheHeaderGoesOnlyAtTheStartOfANewOrEmptyFile) {
    struct Case {
        const char* name;
        std::optional<std::string> before;  // none: no file yet
        std::string after;
    };
    const Case cases[] = {
        {"no file yet", std::nullopt, "[head]one\ntwo\n"},
        {"an empty file", "", "[head]one\ntwo\n"},
        {"a file with lines", "old\n", "old\none\ntwo\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path file = dir / "log.txt";
        if (c.before) WriteFileAtomically(file, *c.before);
        // The second append of a case finds a non-empty file, so it must leave the header out even
        // though it passes one: "[head]one\n" grows to "[head]one\ntwo\n".
        AppendToFile(file, "one\n", "[head]");
        AppendToFile(file, "two\n", "[head]");
        EXPECT_EQ(ReadWholeFile(file), c.after) << c.name;
    }
}

TEST(AppendFile, AFailureNamesTheFileAndCreatesNoFolder) {
    TempDir dir;
    fs::create_directories(dir / "a folder");
    // The first target exists but is a folder, the second lies in a folder that does not exist, so
    // neither can be opened for appending.
    const fs::path targets[] = {dir / "a folder", dir / "missing" / "log.txt"};
    for (const fs::path& target : targets) {
        try {
            AppendToFile(target, "line\n");
            ADD_FAILURE() << "appending to " << target << " succeeded";
        } catch (const EngineError& error) {
            EXPECT_NE(std::string(error.what()).find(target.string()), std::string::npos) << error.what();
        }
    }
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

}  // namespace
}  // namespace engine
