/*
 * Drives one main voice and a list of one-shot voices on the audio device. Play and PlayOneShot
 * create voices, and Update drops the ids of ended ones, moves a running fade on and reapplies the
 * gain. Volume, mute and mixer group meet in Gain, and ApplyGain passes the result to the voices
 * when it has changed. Most methods tolerate a missing device, but starting a voice and Update
 * require one.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Clamping would let NaN through, so non-finite values, infinity included, become silence.
float Unit(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }
}  // namespace

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == m_clip) return;
    if (AudioDevice* device = AudioDevice::TryCurrent(); device && m_voice != kNoVoice) device->Stop(m_voice);
    m_voice = kNoVoice;
    // A start time set for the old clip does not carry over, so SetTime has to come after SetClip.
    m_startTime = 0;
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // A fade left running would overwrite the new volume at the next Update.
    m_fade.reset();
    m_volume = Unit(volume);
    ApplyGain();
}

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
    if (AudioDevice* device = AudioDevice::TryCurrent(); device && m_voice != kNoVoice)
        device->SetLoop(m_voice, loop);
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    ApplyGain();
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup group) {
    if (group.audioMixer && !group.audioMixer->HasGroup(group.name)) {
        throw EngineError("Audio mixer '" + group.audioMixer->name() + "' has no group '" + group.name + "'");
    }
    m_group = std::move(group);
    ApplyGain();
}

float AudioSource::Gain() const { return m_mute ? 0.0f : m_volume * m_group.Gain(); }

void AudioSource::ApplyGain() {
    AudioDevice* device = AudioDevice::TryCurrent();
    if (!device) return;
    const float gain = Gain();
    // Skips the device when nothing changed. The initial −1 matches no real gain, so the first
    // call gets through. Without a device the cached value stays as it was, leaving the change to
    // be applied later.
    if (gain == m_appliedGain) return;
    m_appliedGain = gain;
    if (m_voice != kNoVoice) device->SetGain(m_voice, gain);
    for (const OneShot& shot : m_oneShots) device->SetGain(shot.voice, gain * shot.volumeScale);
}

void AudioSource::Play() {
    if (!m_clip) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Cannot play a disabled " + Describe());
        return;
    }
    AudioDevice& device = AudioDevice::Current();
    if (m_voice != kNoVoice) device.Stop(m_voice);
    // Cleared before Start, which can throw, so that a failed restart does not leave the stopped
    // voice's id behind. The start time is likewise reset only after success.
    m_voice = kNoVoice;
    const float gain = Gain();
    m_voice = device.Start(VoiceStart{m_clip, m_startTime, m_loop, gain});
    m_startTime = 0;
    ApplyGain();  // the other voices may still sound at an older gain
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        Debug::LogWarning("PlayOneShot was given no clip on " + Describe());
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Cannot play a disabled " + Describe());
        return;
    }
    const float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    AudioDevice& device = AudioDevice::Current();
    // Update prunes as well, but this keeps ended voices from piling up when many one-shots start
    // between updates.
    std::erase_if(m_oneShots, [&](const OneShot& shot) { return !device.IsActive(shot.voice); });
    m_oneShots.push_back(OneShot{device.Start(VoiceStart{std::move(clip), 0, false, Gain() * scale}), scale});
    ApplyGain();
}

void AudioSource::Pause() {
    AudioDevice* device = AudioDevice::TryCurrent();
    if (!device) return;
    if (m_voice != kNoVoice) device->SetPaused(m_voice, true);
    for (const OneShot& shot : m_oneShots) device->SetPaused(shot.voice, true);
}

void AudioSource::UnPause() {
    AudioDevice* device = AudioDevice::TryCurrent();
    if (!device) return;
    if (m_voice != kNoVoice) device->SetPaused(m_voice, false);
    for (const OneShot& shot : m_oneShots) device->SetPaused(shot.voice, false);
}

void AudioSource::Stop() {
    StopVoices();
    m_startTime = 0;
}

// Unlike Stop, this keeps the start time, so a position set through SetTime outlasts a disable and
// applies to the next Play.
void AudioSource::StopVoices() {
    if (AudioDevice* device = AudioDevice::TryCurrent()) {
        if (m_voice != kNoVoice) device->Stop(m_voice);
        for (const OneShot& shot : m_oneShots) device->Stop(shot.voice);
    }
    m_voice = kNoVoice;
    m_oneShots.clear();
}

bool AudioSource::isPlaying() const {
    const AudioDevice* device = AudioDevice::TryCurrent();
    if (!device) return false;
    const auto sounding = [device](VoiceId voice) {
        return device->IsActive(voice) && !device->IsPaused(voice);
    };
    return sounding(m_voice) || std::any_of(m_oneShots.begin(), m_oneShots.end(),
                                            [&](const OneShot& shot) { return sounding(shot.voice); });
}

double AudioSource::time() const {
    const AudioDevice* device = AudioDevice::TryCurrent();
    // A voice that has ended but is not yet cleared by Update counts as inactive, so the result
    // falls back to the start time, which Play reset to 0.
    if (device && device->IsActive(m_voice)) return device->Position(m_voice);
    return m_startTime;
}

double AudioSource::playedTime() const {
    const AudioDevice* device = AudioDevice::TryCurrent();
    if (device && device->IsActive(m_voice)) return device->PlayedPosition(m_voice);
    return m_startTime;
}

void AudioSource::SetTime(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) {
        throw EngineError("The time of " + Describe() + " must be a finite number of seconds ≥ 0, not " +
                          std::to_string(seconds));
    }
    // Without a clip there is no length to clamp to.
    if (m_clip) seconds = std::min(seconds, m_clip->length());
    // A paused voice is still active, so it is moved and stays paused.
    if (AudioDevice* device = AudioDevice::TryCurrent(); device && device->IsActive(m_voice)) {
        device->Seek(m_voice, seconds);
    } else {
        m_startTime = seconds;
    }
}

void AudioSource::FadeVolume(float target, float seconds, std::function<void()> onComplete) {
    // Written as a negation so that NaN also takes the immediate path.
    if (!(seconds > 0)) {
        SetVolume(target);
        if (onComplete) onComplete();
        return;
    }
    // Starts from the current volume, so a fade that replaces another goes on without a jump.
    m_fade = Fade{m_volume, Unit(target), seconds, Time::time(), std::move(onComplete)};
}

void AudioSource::OnEnable() {
    if (m_playOnAwake && m_clip) Play();
}

void AudioSource::Update() {
    AudioDevice& device = AudioDevice::Current();
    if (m_voice != kNoVoice && !device.IsActive(m_voice)) m_voice = kNoVoice;
    std::erase_if(m_oneShots, [&](const OneShot& shot) { return !device.IsActive(shot.voice); });
    if (m_fade) {
        // Progress from the game clock itself, so a fade ends on the frame its time is up.
        const double progress = (Time::time() - m_fade->startedAt) / m_fade->seconds;
        // The tolerance absorbs rounding: ten steps of 0.1 add up to slightly less than 1 and
        // still count as done.
        if (progress >= 1 - 1e-9) {
            m_volume = m_fade->to;
            // The callback is moved out and the fade cleared before the call, so the callback can
            // start a new fade without having it wiped afterwards.
            std::function<void()> done = std::move(m_fade->onComplete);
            m_fade.reset();
            ApplyGain();
            if (done) done();
            return;
        }
        // Fading from 1 to 0.2, a quarter of the way through gives 1 − 0.8 × 0.25 = 0.8.
        m_volume = m_fade->from + (m_fade->to - m_fade->from) * static_cast<float>(progress);
    }
    // Runs without a fade too, since the mixer group's volume may have changed since the last
    // frame.
    ApplyGain();
}

void AudioSource::OnDisable() { StopVoices(); }

}  // namespace engine
