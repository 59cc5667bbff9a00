#pragma once

namespace engine {

/// The position of one voice, moved on by the frame clock. Shared by every backend so
/// that all of them end, wrap and pause a voice at exactly the same moments.
class VoiceClock {
public:
    /// `length` in seconds; `offset` is clamped or wrapped as Seek does.
    VoiceClock(double length, double offset, bool loop);

    double length() const { return m_length; }
    double position() const { return m_position; }
    bool loop() const { return m_loop; }
    bool paused() const { return m_paused; }
    /// A voice that does not loop has reached its end.
    bool finished() const { return m_finished; }

    void SetPaused(bool paused) { m_paused = paused; }
    void SetLoop(bool loop) { m_loop = loop; }
    /// The next `seconds` of Advance pass without moving: the voice began to sound that late
    /// into the frame it was started in.
    void Delay(double seconds) { m_delay += seconds > 0 ? seconds : 0; }
    /// Clamped to 0 … length; wrapped into the clip when looping.
    void Seek(double seconds);
    /// Moves on unless paused; at the end the voice wraps (looping) or finishes.
    void Advance(double seconds);

private:
    double m_length;
    double m_position = 0;
    double m_delay = 0;
    bool m_loop;
    bool m_paused = false;
    bool m_finished = false;
};

}  // namespace engine
