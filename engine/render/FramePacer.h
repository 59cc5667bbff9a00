#pragma once

namespace engine {

/// What the main loop should do before its next frame.
struct FrameWait {
    enum class Mode {
        None,           ///< the next frame is due now
        UntilDeadline,  ///< sleep `seconds`, then run the next frame
        ForEvents,      ///< block until a window event arrives, at most `seconds`
    };
    Mode mode = Mode::None;
    double seconds = 0;
};

/// Frame pacing without relying on vsync (which virtual displays do not honour): frames
/// start at most `targetFrameRate` times a second, and a still screen waits for events,
/// so it costs next to nothing. Times are seconds on any steady clock.
class FramePacer {
public:
    explicit FramePacer(int targetFrameRate = 60, double idleTimeoutSeconds = 0.1);

    /// Frames per second while something moves; values below 1 count as 1.
    void SetTargetFrameRate(int framesPerSecond);
    int targetFrameRate() const { return m_targetFrameRate; }
    /// The longest a still screen waits for events before running a frame anyway, so
    /// timers and routines that wait on the clock still advance.
    void SetIdleTimeout(double seconds) { m_idleTimeout = seconds; }
    double idleTimeout() const { return m_idleTimeout; }

    /// Records that a frame started at `now` and sets the next frame's deadline. A loop
    /// that fell more than a frame behind starts afresh from now instead of rushing
    /// through the frames it missed.
    void FrameStarted(double now);

    /// How to wait at `now` for the next frame. Animating: until the deadline. Still:
    /// for events, at most the idle timeout. A frame started right after an event
    /// still keeps to the deadline, see DeadlineWait.
    FrameWait Plan(double now, bool animating) const;
    /// The wait that only keeps the frame rate (after an early event in ForEvents).
    FrameWait DeadlineWait(double now) const;

    double nextDeadline() const { return m_deadline; }

private:
    int m_targetFrameRate;
    double m_idleTimeout;
    double m_deadline = 0;
    bool m_started = false;
};

}  // namespace engine
