#include "engine/audio/VoiceClock.h"

#include <cmath>

namespace engine {
namespace {
// Frame times are sums of binary fractions (1/60 is not exact): a voice that is due to end
// within this much of its length ends on that frame rather than one frame late.
constexpr double kTolerance = 1e-9;
}  // namespace

VoiceClock::VoiceClock(double length, double offset, bool loop)
    : m_length(length > 0 ? length : 0), m_loop(loop) {
    Seek(offset);
}

void VoiceClock::Seek(double seconds) {
    if (!(seconds > 0)) {
        m_position = 0;
    } else if (m_loop && m_length > 0) {
        m_position = std::fmod(seconds, m_length);
    } else {
        m_position = seconds < m_length ? seconds : m_length;
    }
}

void VoiceClock::Advance(double seconds) {
    if (m_paused || m_finished || !(seconds > 0)) return;
    const double held = seconds < m_delay ? seconds : m_delay;
    m_delay -= held;
    m_position += seconds - held;
    if (m_position < m_length - kTolerance) return;
    // A looping clip of no length would wrap forever without moving: it ends instead.
    if (!m_loop || m_length <= kTolerance) {
        m_finished = true;
        m_position = 0;
        return;
    }
    m_position -= std::floor((m_position + kTolerance) / m_length) * m_length;
    if (m_position < 0) m_position = 0;
}

}  // namespace engine
