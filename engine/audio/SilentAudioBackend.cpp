/*
 * Keeps a table of voices by id, each a clock and a gain, and produces no sound. Start fills an
 * entry, the setters and queries look it up, and Advance moves the clocks and drops the voices
 * that finished. An id not in the table is harmless: setters do nothing and queries return false
 * or 0.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>
#include <iterator>

#include "engine/audio/AudioClip.h"
#include "engine/core/Errors.h"

namespace engine {

void SilentAudioBackend::Start(VoiceId voice, const VoiceStart& start) {
    if (!start.clip) throw EngineError("A voice needs a clip to start");
    // Starting an id that is still in the table replaces its clock whole, so an earlier pause,
    // delay or position does not carry over.
    m_voices.insert_or_assign(voice,
                              Voice{VoiceClock(start.clip->length(), start.offset, start.loop), start.gain});
}

void SilentAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (auto found = m_voices.find(voice); found != m_voices.end()) found->second.clock.SetPaused(paused);
}

void SilentAudioBackend::SetGain(VoiceId voice, float gain) {
    if (auto found = m_voices.find(voice); found != m_voices.end()) found->second.gain = gain;
}

void SilentAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (auto found = m_voices.find(voice); found != m_voices.end()) found->second.clock.SetLoop(loop);
}

void SilentAudioBackend::Seek(VoiceId voice, double seconds) {
    if (auto found = m_voices.find(voice); found != m_voices.end()) found->second.clock.Seek(seconds);
}

void SilentAudioBackend::Delay(VoiceId voice, double seconds) {
    if (auto found = m_voices.find(voice); found != m_voices.end()) found->second.clock.Delay(seconds);
}

bool SilentAudioBackend::IsPaused(VoiceId voice) const {
    const auto found = m_voices.find(voice);
    return found != m_voices.end() && found->second.clock.paused();
}

double SilentAudioBackend::Position(VoiceId voice) const {
    const auto found = m_voices.find(voice);
    return found == m_voices.end() ? 0 : found->second.clock.position();
}

float SilentAudioBackend::Gain(VoiceId voice) const {
    const auto found = m_voices.find(voice);
    return found == m_voices.end() ? 0 : found->second.gain;
}

std::vector<VoiceId> SilentAudioBackend::voices() const {
    std::vector<VoiceId> ids;
    for (const auto& [id, voice] : m_voices) ids.push_back(id);
    // The hash map iterates in no useful order, so oldest first comes from this sort.
    std::sort(ids.begin(), ids.end());  // ids grow with every start
    return ids;
}

void SilentAudioBackend::Advance(double seconds) {
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        it->second.clock.Advance(seconds);
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns. A
        // one-second clip started at 0.9 is gone after Advance(0.2).
        it = it->second.clock.finished() ? m_voices.erase(it) : std::next(it);
    }
}

}  // namespace engine
