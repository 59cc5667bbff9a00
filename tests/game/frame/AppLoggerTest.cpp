/*
 * Runs AppLogger::Log against real files in a temporary data folder and compares what lands there,
 * byte for byte where the time is known. The fixture points the platform at that folder and fixes
 * the time zone, and a ScriptedClock decides which instants the logger reads, so it has to exist
 * before the first Log call of a test. Line format, day change, byte-order mark and failures are
 * tested on one thread with scripted time. The concurrent test uses the real clock and compares
 * the lines as an unordered collection.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/io/AtomicFileWriter.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WallClock.h"
#include "engine/testing/ScopedTimeZone.h"
#include "game/frame/AppLogger.h"
#include "tests/support/TempDir.h"

namespace Common {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using namespace std::chrono_literals;
using testing_support::TempDir;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A calendar clock that hands out the given instants one per reading, then keeps the last.
class ScriptedClock {
public:
    // The list must not be empty, as size() - 1 would wrap around and the index would miss the
    // vector. With two readings the indexes run 0, 1, 1, 1. The callback holds this, so the object
    // has to stay where it was built.
    explicit ScriptedClock(std::vector<system_clock::time_point> readings)
        : m_readings(std::move(readings)),
          m_override([this] { return m_readings[std::min(m_next++, m_readings.size() - 1)]; }) {}
    // Goes on growing after the list is used up, so it counts clock readings and not the instants
    // handed out.
    std::size_t Readings() const { return m_next; }

private:
    std::vector<system_clock::time_point> m_readings;
    std::size_t m_next = 0;
    // Declared last, so it is installed after the two members its callback uses and removed before
    // they are destroyed.
    engine::WallClock::Override m_override;
};

// "[yyyy-MM-dd HH:mm:ss-ffff] " with digits where the pattern has letters.
bool IsTimeStamp(std::string_view text) {
    // 27 characters with the closing space; the concurrent test cuts its lines at that same width.
    constexpr std::string_view pattern = "[0000-00-00 00:00:00-0000] ";
    if (text.size() != pattern.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cast matters because isdigit is undefined for negative values, which the bytes of
        // UTF-8 text can be where char is signed.
        const bool ok = pattern[i] == '0' ? std::isdigit(static_cast<unsigned char>(text[i])) != 0
                                          : text[i] == pattern[i];
        if (!ok) return false;
    }
    return true;
}

// Keeps the long lines of the load test off the console.
struct QuietDebugLog {
    // The destructor turns the echo on whatever it was before, so two of these must not be nested.
    QuietDebugLog() { engine::Debug::SetEcho(false); }
    ~QuietDebugLog() { engine::Debug::SetEcho(true); }
};

class AppLoggerTest : public ::testing::Test {
protected:
    AppLoggerTest() { engine::Platform::Configure({.dataDir = m_dir.Path()}, engine::Environment{}); }

    fs::path LogFolder() const { return m_dir / "log"; }
    std::string LogFile(const std::string& date) const {
        return engine::ReadWholeFile(LogFolder() / (date + ".txt"));
    }

    TempDir m_dir;
    // UTC+8 without daylight saving: local midnight is 16:00 UTC, so local and UTC dates differ.
    engine::testing::ScopedTimeZone m_zone{"CST-8"};
};

// 2024-02-28 local (UTC+8) at the given time of day.
system_clock::time_point LocalFeb28(hours h, minutes m, seconds s, microseconds us = 0us) {
    // Midnight UTC minus 8 h is local midnight, 2024-02-27 16:00 UTC. An hour of 24 is allowed and
    // gives 00:00 on 2024-02-29, as 2024 is a leap year.
    return sys_days{2024y / February / 28} - 8h + h + m + s + us;
}

TEST_F(AppLoggerTest, WritesTheLineFormatIntoTheDaysFileWithByteOrderMark) {
    ScriptedClock clock({LocalFeb28(9h, 5min, 7s, 123456us)});
    engine::LogCapture debugLog;
    AppLogger::Log("按钮 pressed", "operate");
    // The fraction has four digits and is cut, not rounded: 123456 µs gives 1234.
    EXPECT_EQ(LogFile("2024-02-28"),
              std::string(kByteOrderMark) + "[2024-02-28 09:05:07-1234] operate : 按钮 pressed\r\n");
    EXPECT_TRUE(debugLog.Contains("按钮 pressed"));
}

TEST_F(AppLoggerTest, MidnightSplitsFilesAndLineTimeAndFileDateAreReadSeparately) {
    const auto lineBefore = LocalFeb28(23h, 59min, 59s, 500000us);
    const auto lineStraddling = LocalFeb28(23h, 59min, 59s, 999900us);
    const auto fileAfterMidnight = LocalFeb28(24h, 0min, 0s, 100us);
    const auto after = LocalFeb28(24h, 0min, 1s);
    // Log reads the clock twice, first for the time in the line and then for the date of the file,
    // so three calls use six readings. The second call gets 23:59:59.9999 for its line and
    // 00:00:00.0001 for its file.
    ScriptedClock clock({lineBefore, lineBefore, lineStraddling, fileAfterMidnight, after, after});

    AppLogger::Log("before", "msg");
    AppLogger::Log("straddling", "msg");
    AppLogger::Log("after", "error");

    // Pins the two readings per call; with any other number the instants above would go to the
    // wrong calls.
    EXPECT_EQ(clock.Readings(), 6u);
    EXPECT_EQ(LogFile("2024-02-28"),
              std::string(kByteOrderMark) + "[2024-02-28 23:59:59-5000] msg : before\r\n");
    // The straddling line keeps its old date although it opens the new day's file, and it alone
    // brings the mark.
    EXPECT_EQ(LogFile("2024-02-29"), std::string(kByteOrderMark) +
                                         "[2024-02-28 23:59:59-9999] msg : straddling\r\n"
                                         "[2024-02-29 00:00:01-0000] error : after\r\n");
}

TEST_F(AppLoggerTest, ByteOrderMarkOnlyAtTheStartOfANewFile) {
    ScriptedClock clock({LocalFeb28(12h, 0min, 0s)});
    fs::create_directories(LogFolder());
    // The file exists without a mark, so the logger has to append and must not add one in the
    // middle.
    engine::WriteFileAtomically(LogFolder() / "2024-02-28.txt", "old line\r\n");
    AppLogger::Log("one", "msg");
    AppLogger::Log("two", "msg");
    EXPECT_EQ(LogFile("2024-02-28"),
              "old line\r\n[2024-02-28 12:00:00-0000] msg : one\r\n[2024-02-28 12:00:00-0000] msg : two\r\n");
}

TEST_F(AppLoggerTest, FailureIsRaisedAfterTheDebugLogWrite) {
    ScriptedClock clock({LocalFeb28(12h, 0min, 0s)});
    // A plain file named "log" keeps the folder from being created, which makes the file write
    // fail.
    engine::WriteFileAtomically(LogFolder(), "a file where the folder should be");
    engine::LogCapture debugLog;
    EXPECT_THROW(AppLogger::Log("lost line", "error"), engine::EngineError);
    EXPECT_TRUE(debugLog.Contains("lost line"));

    fs::remove(LogFolder());
    // Now the folder exists but the day's file name is taken by a folder, so the failure comes
    // from opening the file, and the error has to name it.
    fs::create_directories(LogFolder() / "2024-02-28.txt");
    try {
        AppLogger::Log("lost line", "error");
        FAIL() << "appending to a folder succeeded";
    } catch (const engine::EngineError& error) {
        EXPECT_NE(std::string(error.what()).find("2024-02-28.txt"), std::string::npos) << error.what();
    }
    // The lock was released by the failed call.
    fs::remove(LogFolder() / "2024-02-28.txt");
    AppLogger::Log("kept line", "msg");
    EXPECT_NE(LogFile("2024-02-28").find("kept line"), std::string::npos);
}

TEST_F(AppLoggerTest, ConcurrentCallersWriteWholeLines) {
    // Real clock: the threads must not read an override. Lines may straddle midnight, so every file counts.
    constexpr int kThreads = 4;
    constexpr int kLinesPerThread = 200;
    // Lines of over 3000 characters make it likelier that a line written in pieces gets mixed with
    // another.
    const std::string padding(3000, 'x');
    QuietDebugLog quiet;
    // Holds the threads back until all four exist, so that their calls overlap.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop goes on changing t; the rest is
        // captured by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kLinesPerThread; ++i) {
                AppLogger::Log("thread " + std::to_string(t) + " line " + std::to_string(i) + " " + padding,
                               "t" + std::to_string(t));
            }
        });
    }
    go = true;
    for (std::thread& thread : threads) thread.join();

    // The order between threads is open, so lines are compared without order. A multiset still
    // notices a line written twice, which a set would hide.
    std::multiset<std::string> seen;
    for (const auto& entry : fs::directory_iterator(LogFolder())) {
        const std::string text = engine::ReadWholeFile(entry.path());
        ASSERT_TRUE(text.starts_with(kByteOrderMark)) << entry.path();
        // The search starts at 1 to step over the mark at 0. A second one would mean that two
        // threads both took the file for new.
        ASSERT_EQ(text.find(kByteOrderMark, 1), std::string::npos)
            << "second byte-order mark in " << entry.path();
        std::size_t start = kByteOrderMark.size();
        while (start < text.size()) {
            const std::size_t end = text.find("\r\n", start);
            ASSERT_NE(end, std::string::npos) << "unterminated line";
            const std::string line = text.substr(start, end - start);
            ASSERT_GE(line.size(), 27u);
            ASSERT_TRUE(IsTimeStamp(line.substr(0, 27))) << line.substr(0, 40);
            seen.insert(line.substr(27));
            start = end + 2;
        }
    }
    std::multiset<std::string> expected;
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kLinesPerThread; ++i) {
            expected.insert("t" + std::to_string(t) + " : thread " + std::to_string(t) + " line " +
                            std::to_string(i) + " " + padding);
        }
    }
    // Comparing inside EXPECT_TRUE keeps a failure from printing the long lines.
    EXPECT_TRUE(seen == expected) << "lines were lost, doubled or mixed";
}

}  // namespace
}  // namespace Common
