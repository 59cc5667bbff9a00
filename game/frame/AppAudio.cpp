/*
 * Holds one mixer for the process and turns stored percentages into its decibel levels. Mixer()
 * builds the groups at first use, and Route, SetVolume and ApplyStoredVolumes all reach the mixer
 * through it. SettingKey names both the stored setting and the mixer parameter, so the name used
 * for saving and the one used for playback stay the same.
 */
#include "game/frame/AppAudio.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "game/frame/ServerManager.h"

namespace GameManager {

namespace {

// Mixer() and ApplyStoredVolumes loop over this list, so a new channel needs an entry here as well
// as a case in both switches; otherwise it gets no group and its stored volume is not applied.
constexpr AppAudio::Channel kChannels[] = {AppAudio::Channel::Music, AppAudio::Channel::Effect,
                                           AppAudio::Channel::Voice};

std::string ParameterOf(AppAudio::Channel channel) { return std::string(AppAudio::SettingKey(channel)); }

}  // namespace

std::string_view AppAudio::SettingKey(Channel channel) {
    switch (channel) {
        case Channel::Music:
            return "MusicVolume";
        case Channel::Effect:
            return "EffectVolume";
        case Channel::Voice:
            return "VoiceVolume";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

std::string_view AppAudio::Group(Channel channel) {
    switch (channel) {
        case Channel::Music:
            return "Music";
        case Channel::Effect:
            return "Effect";
        case Channel::Voice:
            return "Voice";
    }
    return "";
}

const std::shared_ptr<engine::AudioMixer>& AppAudio::Mixer() {
    if (!s_mixer) {
        auto mixer = std::make_shared<engine::AudioMixer>("AppMixer");
        mixer->ExposeParameter("MasterVolume", 0);
        // Added before the channel groups because they name it as their parent.
        mixer->AddGroup("Master", "MasterVolume");
        for (Channel channel : kChannels) {
            mixer->ExposeParameter(ParameterOf(channel), 0);
            mixer->AddGroup(std::string(Group(channel)), ParameterOf(channel), "Master");
        }
        // Published only when complete: if building throws, s_mixer stays empty and the next call
        // starts over.
        s_mixer = std::move(mixer);
    }
    return s_mixer;
}

void AppAudio::Route(engine::AudioSource& player, Channel channel) {
    player.SetOutputAudioMixerGroup({Mixer(), std::string(Group(channel))});
}

float AppAudio::PercentToDecibels(int percent) {
    // The logarithm of 0 is minus infinity, so silence needs a fixed floor.
    if (percent <= 0) return -80;
    // 50 gives 20 * log10(0.5), about -6 dB; the cap at 100 keeps the result from rising above 0
    // dB.
    return 20 * std::log10(static_cast<float>(std::min(percent, 100)) / 100);
}

int AppAudio::StoredVolume(Channel channel) {
    const auto& store = ServerManager::Config::GameCommonConfig;
    if (!store) return 100;
    const std::string text = store->GetValue("Setting", SettingKey(channel)).value_or("");
    int percent = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), percent);
    // The end check rejects a number with trailing text such as "80%", which from_chars alone
    // would accept as 80.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || percent < 0 ||
        percent > 100)
        return 100;
    return percent;
}

void AppAudio::SetVolume(Channel channel, int percent) {
    percent = std::clamp(percent, 0, 100);
    // Comes before the store write, which may raise, so the new level is heard either way.
    Mixer()->SetFloat(ParameterOf(channel), PercentToDecibels(percent));
    if (const auto& store = ServerManager::Config::GameCommonConfig)
        store->SetValue("Setting", SettingKey(channel), std::to_string(percent));
}

void AppAudio::ApplyStoredVolumes() {
    for (Channel channel : kChannels)
        Mixer()->SetFloat(ParameterOf(channel), PercentToDecibels(StoredVolume(channel)));
}

}  // namespace GameManager
