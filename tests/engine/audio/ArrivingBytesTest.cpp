/*
 * Checks a byte buffer that one side fills while others read, wait or register callbacks. The
 * first test reads from one thread while another appends, then ends the stream and expects later
 * appends to change nothing. The second counts how often callbacks run as bytes arrive, or when
 * the stream ends early with an error.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/audio/ArrivingBytes.h"

namespace {

using namespace std::chrono_literals;

TEST(ArrivingBytesTest, ReadersGetWhatArrivedAndWaitABoundedTimeForMore) {
    engine::ArrivingBytes bytes;
    bytes.Append("abc");
    char out[8] = {};
    EXPECT_EQ(bytes.ReadAt(1, out, 8, 0ms), 2u);
    EXPECT_EQ(std::string(out, 2), "bc");
    // Nothing there yet: the wait ends empty-handed.
    EXPECT_EQ(bytes.ReadAt(3, out, 8, 20ms), 0u);

    std::thread writer([&] {
        std::this_thread::sleep_for(20ms);
        bytes.Append("de");
    });
    // Two of the eight bytes asked for are enough to return: the read ends on arrival, about 20 ms
    // in, well inside the 5 s limit.
    EXPECT_EQ(bytes.ReadAt(3, out, 8, 5s), 2u);
    writer.join();
    EXPECT_EQ(std::string(out, 2), "de");

    bytes.Finish();
    bytes.Append("ignored after the end");
    // A read that timed out would also return 0, so the elapsed time is what proves it did not
    // wait.
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(bytes.ReadAt(5, out, 8, 5s), 0u);  // the end: no wait
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
    EXPECT_EQ(bytes.Snapshot(), "abcde");
    EXPECT_TRUE(bytes.finished());
    EXPECT_EQ(bytes.error(), "");
}

TEST(ArrivingBytesTest, TheWaiterRunsOnceEnoughHasArrivedOrTheFileEnds) {
    engine::ArrivingBytes bytes;
    std::atomic<int> calls = 0;
    bytes.WhenAvailable(4, [&] { ++calls; });
    bytes.Append("ab");
    EXPECT_EQ(calls, 0);
    bytes.Append("cd");
    EXPECT_EQ(calls, 1);
    bytes.Append("ef");
    EXPECT_EQ(calls, 1);
    bytes.WhenAvailable(2, [&] { ++calls; });  // already there: at once
    EXPECT_EQ(calls, 2);

    engine::ArrivingBytes broken;
    // Ending the stream releases this callback with 0 of its 100 bytes present, so a callback
    // running does not mean the bytes are there.
    broken.WhenAvailable(100, [&] { ++calls; });
    broken.Finish("connection reset");
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(broken.error(), "connection reset");
    EXPECT_FALSE(broken.WaitFor(100, 1s));
}

}  // namespace
