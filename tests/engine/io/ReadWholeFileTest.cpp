/*
 * Checks what ReadWholeFile refuses: paths that are not regular files, and files above the bound
 * set by the caller. The kind of refusal is told by the exception type and its text.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "engine/core/Errors.h"
#include "engine/io/AtomicFileWriter.h"
#include "tests/support/Fifo.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using testing_support::TempDir;

TEST(ReadWholeFileLimits, APipeOrADeviceIsRefusedAtOnceWithoutWaitingForAWriter) {
    TempDir dir;
    const testing_support::Fifo fifo(dir / "gameData.json");
    for (const std::filesystem::path& path : {fifo.Path(), std::filesystem::path("/dev/null")}) {
        // Runs on a thread of its own, so that a read that blocks can be timed out from here.
        auto read = std::async(std::launch::async, [path] { return ReadWholeFile(path); });
        // A reader stuck in open() is freed, so that the test fails rather than hangs.
        if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) fifo.Release();
        try {
            // Rethrows what the reader threw. NotFoundError is caught ahead of EngineError, so
            // that a pipe reported as missing is not taken for the expected refusal.
            read.get();
            FAIL() << path << " was read";
        } catch (const NotFoundError&) {
            FAIL() << path << " reported missing";
        } catch (const EngineError& error) {
            EXPECT_NE(std::string(error.what()).find("is not a regular file"), std::string::npos)
                << error.what();
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
        }
    }
}

TEST(ReadWholeFileLimits, AFileLargerThanTheReadersBoundIsRefusedAndOneAtTheBoundIsRead) {
    TempDir dir;
    const std::filesystem::path path = dir / "record.json";
    std::ofstream(path, std::ios::binary) << std::string(100'000, 'x');
    // The bound is inclusive: 100000 bytes pass with a bound of 100000 and are refused with 99999.
    EXPECT_EQ(ReadWholeFile(path, 100'000).size(), 100'000u);
    EXPECT_EQ(ReadWholeFile(path).size(), 100'000u);
    try {
        ReadWholeFile(path, 99'999);
        FAIL() << "no error for a file over the bound";
    } catch (const FileTooLargeError& error) {
        EXPECT_NE(std::string(error.what()).find("more than 99999 bytes"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace engine
