/*
 * Measures frames and prints their timing to a stream while the app runs, with a summary at the
 * end. The loop hands in the times: FrameEnded stores a duration and prints the first presented
 * frame and a running count, SceneFrame prints scene changes, and PrintSummary sorts the stored
 * durations for its figures. Start-relative times count from the moment passed to the constructor.
 */
#include "app/FrameTimingReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velkie {
namespace {

double Milliseconds(FrameTimingReport::Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The smallest value with at least `percent` of the values at or below it.
double NearestRank(const std::vector<float>& sorted, double percent) {
    // Ranks count from 1. With five values the median has rank ceil(2.5) = 3, index 2, and p99 has
    // rank ceil(4.95) = 5, the last. The list must be sorted and not empty; Summarise returns
    // early when there are no frames.
    const auto rank =
        static_cast<std::size_t>(std::ceil(percent / 100.0 * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

// Null means that reporting is off, and the caller tests the pointer before each use. An unset
// variable, an empty one and "0" all give null; a value other than "1" raises an error instead of
// being ignored.
std::unique_ptr<FrameTimingReport> FrameTimingReport::FromEnvironment(const char* environmentValue,
                                                                      Clock::time_point started,
                                                                      std::ostream& out) {
    const std::string_view value = environmentValue ? environmentValue : "";
    if (value.empty() || value == "0") return nullptr;
    if (value == "1") return std::make_unique<FrameTimingReport>(started, out);
    throw std::invalid_argument("VELKIE_REPORT_TIMING must be 1 or 0, not '" + std::string(value) + "'");
}

FrameTimingReport::FrameTimingReport(Clock::time_point started, std::ostream& out)
    : m_started(started), m_out(out) {
    // Room for 16384 frames, about four and a half minutes at 60 a second, before the list has to
    // grow.
    m_frameMs.reserve(1 << 14);
}

void FrameTimingReport::FrameEnded(Clock::time_point begin, Clock::time_point end, bool presented) {
    // The first frame's end starts the one-second interval for the count lines.
    if (m_frameMs.empty()) m_countedAt = end;
    m_frameMs.push_back(static_cast<float>(Milliseconds(end - begin)));
    char line[96];
    // Frames not presented leave the counter alone, so the line is printed once, at the first
    // presented frame, even if others came before it.
    if (presented && ++m_presented == 1) {
        std::snprintf(line, sizeof line, "first frame: %.1f ms\n", Milliseconds(end - m_started));
        m_out << line << std::flush;
    }
    // Checked when a frame ends, with no timer behind it: while the app sleeps no line appears,
    // and the next one may come well over a second later.
    if (end - m_countedAt < std::chrono::seconds(1)) return;
    m_countedAt = end;
    std::snprintf(line, sizeof line, "frames: %zu (%zu presented) at %.1f ms\n", m_frameMs.size(),
                  m_presented, Milliseconds(end - m_started));
    m_out << line << std::flush;
}

void FrameTimingReport::SceneFrame(const std::string& scene, Clock::time_point now) {
    // The flag tells "nothing reported yet" from a scene whose name is empty. Going from A to B
    // and back to A prints three lines.
    if (m_sceneReported && scene == m_scene) return;
    m_scene = scene;
    m_sceneReported = true;
    char line[48];
    std::snprintf(line, sizeof line, " at %.1f ms\n", Milliseconds(now - m_started));
    // The name is streamed instead of formatted into the small buffer, so a long one is not cut.
    m_out << "scene: " << m_scene << line << std::flush;
}

FrameTimingReport::Summary FrameTimingReport::Summarise() const {
    Summary summary;
    summary.frames = m_frameMs.size();
    summary.presented = m_presented;
    if (m_frameMs.empty()) return summary;
    // Sorting a copy keeps the stored frames in the order they ran.
    std::vector<float> sorted = m_frameMs;
    std::sort(sorted.begin(), sorted.end());
    summary.medianMs = NearestRank(sorted, 50);
    summary.p99Ms = NearestRank(sorted, 99);
    summary.worstMs = sorted.back();
    return summary;
}

void FrameTimingReport::PrintSummary() const {
    const Summary summary = Summarise();
    char line[160];
    std::snprintf(line, sizeof line,
                  "frame time: %zu frames (%zu presented), median %.3f ms, p99 %.3f ms, worst %.3f ms\n",
                  summary.frames, summary.presented, summary.medianMs, summary.p99Ms, summary.worstMs);
    m_out << line << std::flush;
}

}  // namespace velkie
