#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace engine {

void AudioMixer::ExposeParameter(std::string name, float initial) { m_parameters[std::move(name)] = initial; }

bool AudioMixer::HasParameter(std::string_view name) const { return m_parameters.contains(std::string(name)); }

bool AudioMixer::SetFloat(std::string_view name, float value) {
    const auto found = m_parameters.find(std::string(name));
    if (found == m_parameters.end()) return false;
    found->second = value;
    for (const Listener& listener : m_listeners) listener(found->first, value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const auto found = m_parameters.find(std::string(name));
    if (found == m_parameters.end()) return false;
    value = found->second;
    return true;
}

float AudioMixer::DecibelsToGain(float decibels) {
    if (decibels <= -80.0f) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace engine
