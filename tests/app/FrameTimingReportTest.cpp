/*
 * Checks a frame timing report that is handed its time points, so the expected numbers in the
 * fixture's tests are exact. Run feeds it made-up frames and moves a shared current time forward;
 * the tests then compare the text written to a string stream or the returned Summary. Successive
 * Run calls in one test continue the same timeline, so their order decides the printed times.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <stdexcept>

#include "app/FrameTimingReport.h"

namespace {

using velkie::FrameTimingReport;
using Clock = FrameTimingReport::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

class FrameTimingReportTest : public ::testing::Test {
protected:
    // Frames back to back from 100 ms after the start, lasting `durations` each.
    void Run(std::initializer_list<microseconds> durations, bool presented) {
        for (const microseconds duration : durations) {
            report.FrameEnded(now, now + duration, presented);
            now += duration;
        }
    }

    // An hour past the clock's epoch, so a time printed without subtracting the start would be far
    // off.
    const Clock::time_point started = Clock::time_point{} + std::chrono::hours(1);
    Clock::time_point now = started + milliseconds(100);
    std::ostringstream out;
    // Declared last because it is built from the start time and the stream above.
    FrameTimingReport report{started, out};
};

TEST_F(FrameTimingReportTest, ReportsTheFirstPresentedFrameOnceFromTheStart) {
    Run({milliseconds(5)}, false);  // built but skipped: nothing on screen yet
    EXPECT_EQ(out.str(), "");
    // The skipped frame ends at 105 ms and the first presented one 2.5 ms later, at 107.5 ms. The
    // second presented frame adds no line.
    Run({microseconds(2500), milliseconds(4)}, true);
    EXPECT_EQ(out.str(), "first frame: 107.5 ms\n");
}

TEST_F(FrameTimingReportTest, CountsTheFramesAboutOnceASecondFromTheFirst) {
    Run({milliseconds(400)}, false);  // ends at 500 ms: counting starts here
    Run({milliseconds(100), milliseconds(500)}, true);
    Run({milliseconds(399)}, false);
    EXPECT_EQ(out.str(), "first frame: 600.0 ms\n");  // 999 ms since the first frame ended
    // Ends at 1501 ms, 1001 ms after counting began, so a line is due: five frames so far, three
    // of them presented.
    Run({milliseconds(2)}, true);
    Run({milliseconds(600)}, false);
    // Ends at 2501 ms, a full second after the last line. The counts are running totals, not
    // restarted for each line: 7 and 4.
    Run({milliseconds(400)}, true);
    EXPECT_EQ(out.str(),
              "first frame: 600.0 ms\nframes: 5 (3 presented) at 1501.0 ms\n"
              "frames: 7 (4 presented) at 2501.0 ms\n");
}

TEST_F(FrameTimingReportTest, SummarisesTheFrameDurationsByNearestRank) {
    // 100 frames of 1..100 ms in shuffled order: p50 is the 50th, p99 the 99th value.
    for (int i = 0; i < 100; ++i) {
        // 37 and 100 share no factor, so the product modulo 100 takes each value from 0 to 99
        // once; i = 3 gives 11, thus 12 ms. Every fourth frame is presented, 25 in all.
        const int ms = (i * 37) % 100 + 1;
        Run({milliseconds(ms)}, i % 4 == 0);
    }
    const FrameTimingReport::Summary summary = report.Summarise();
    EXPECT_EQ(summary.frames, 100u);
    EXPECT_EQ(summary.presented, 25u);
    EXPECT_DOUBLE_EQ(summary.medianMs, 50);
    EXPECT_DOUBLE_EQ(summary.p99Ms, 99);
    EXPECT_DOUBLE_EQ(summary.worstMs, 100);

    // Drops the lines printed while the frames ran, so that only the summary is compared.
    out.str("");
    report.PrintSummary();
    EXPECT_EQ(out.str(),
              "frame time: 100 frames (25 presented), median 50.000 ms, p99 99.000 ms, worst 100.000 ms\n");
}

TEST_F(FrameTimingReportTest, SmallRunsAndNoFramesStillGiveASummary) {
    // With no durations there is no value to rank, and the summary is all zeros.
    EXPECT_EQ(report.Summarise().frames, 0u);
    report.PrintSummary();
    EXPECT_EQ(out.str(),
              "frame time: 0 frames (0 presented), median 0.000 ms, p99 0.000 ms, worst 0.000 ms\n");

    Run({milliseconds(3), milliseconds(1)}, false);
    const FrameTimingReport::Summary two = report.Summarise();
    EXPECT_DOUBLE_EQ(two.medianMs, 1);  // the lower of two: rank ceil(0.5 * 2) = 1
    // Rank ceil(0.99 * 2) = 2, so the larger one.
    EXPECT_DOUBLE_EQ(two.p99Ms, 3);
    EXPECT_DOUBLE_EQ(two.worstMs, 3);
}

TEST_F(FrameTimingReportTest, NamesEachSceneOnceAsItBecomesTheActiveOne) {
    // A line appears only when the name differs from that of the call before: Logo at 120 ms is
    // silent, but Logo at 160 ms follows Start and is named again.
    report.SceneFrame("Logo", started + milliseconds(110));
    report.SceneFrame("Logo", started + milliseconds(120));
    report.SceneFrame("Start", started + milliseconds(140));
    report.SceneFrame("Start", started + milliseconds(150));
    report.SceneFrame("Logo", started + milliseconds(160));
    EXPECT_EQ(out.str(), "scene: Logo at 110.0 ms\nscene: Start at 140.0 ms\nscene: Logo at 160.0 ms\n");
}

TEST(FrameTimingReportEnvironmentTest, OnlyOneTurnsItOnAndNonsenseIsRefused) {
    std::ostringstream out;
    // Null is what getenv returns for an unset variable; like "0" it gives no report instead of an
    // error.
    EXPECT_EQ(FrameTimingReport::FromEnvironment(nullptr, Clock::now(), out), nullptr);
    EXPECT_EQ(FrameTimingReport::FromEnvironment("", Clock::now(), out), nullptr);
    EXPECT_EQ(FrameTimingReport::FromEnvironment("0", Clock::now(), out), nullptr);
    EXPECT_NE(FrameTimingReport::FromEnvironment("1", Clock::now(), out), nullptr);
    EXPECT_THROW(FrameTimingReport::FromEnvironment("yes", Clock::now(), out), std::invalid_argument);
}

}  // namespace
