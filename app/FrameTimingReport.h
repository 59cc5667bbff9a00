#pragma once

#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace velkie {

/// Figures for measuring the app (scripts/measure.sh), asked for with
/// VELKIE_REPORT_TIMING=1 in the real-time modes. Once the first frame is on screen it
/// prints "first frame: N ms", counted from `started` (the start of main); at exit the
/// spread of frame durations: the engine's frame with drawing and presenting, without
/// the wait between frames. On the way it names each scene as it becomes the active one
/// ("scene: NAME at N ms") and about once a second gives the frames so far ("frames: F
/// (P presented) at N ms"), so that a measurement can tell which scene it sees and when
/// its frame rate has settled.
class FrameTimingReport {
public:
    using Clock = std::chrono::steady_clock;

    /// Null when `environmentValue` ($VELKIE_REPORT_TIMING) is unset, empty or "0", so the
    /// frame loop pays one null check; a report written to `out` for "1". Raises
    /// std::invalid_argument for any other value.
    static std::unique_ptr<FrameTimingReport> FromEnvironment(const char* environmentValue,
                                                              Clock::time_point started, std::ostream& out);

    FrameTimingReport(Clock::time_point started, std::ostream& out);

    /// A frame that ran from `begin` to `end`; `presented` when it reached the screen
    /// (unchanged frames are skipped, headless ones never are).
    void FrameEnded(Clock::time_point begin, Clock::time_point end, bool presented);

    /// After each frame: the active scene's name (said when it changes).
    void SceneFrame(const std::string& scene, Clock::time_point now);

    struct Summary {
        std::size_t frames = 0;
        std::size_t presented = 0;
        // Nearest-rank percentiles of the frame durations; 0 without frames.
        double medianMs = 0;
        double p99Ms = 0;
        double worstMs = 0;
    };
    Summary Summarise() const;
    /// Writes the summary as one "frame time: ..." line.
    void PrintSummary() const;

private:
    Clock::time_point m_started;
    std::ostream& m_out;
    std::vector<float> m_frameMs;  // 4 bytes a frame: a day at 60 frames a second is 20 MB
    std::size_t m_presented = 0;
    Clock::time_point m_countedAt;
    std::string m_scene;
    bool m_sceneReported = false;
};

}  // namespace velkie
