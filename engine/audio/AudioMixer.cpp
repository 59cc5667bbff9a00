/*
 * Keeps named parameters and a tree of groups, and works out a group's loudness from them on
 * request. A group stores the name of its volume parameter, not a value, so a SetFloat shows in
 * the next GroupGain. Parameters must be exposed before the groups that use them, and parents
 * added before their children.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/core/Errors.h"

namespace engine {

// Exposing a name again overwrites its value without telling the listeners.
void AudioMixer::ExposeParameter(std::string name, float initial) { m_parameters[std::move(name)] = initial; }

bool AudioMixer::HasParameter(std::string_view name) const {
    return m_parameters.contains(std::string(name));
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    const auto found = m_parameters.find(std::string(name));
    if (found == m_parameters.end()) return false;
    found->second = value;
    // The value is stored first, so a listener that calls GetFloat already sees the new one.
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
    // The formula alone would still give 0.0001 at −80 dB. Above that, −20 dB gives 0.1, and
    // values over 0 dB give gains over 1.
    if (decibels <= -80.0f) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

void AudioMixer::AddGroup(std::string name, std::string volumeParameter, std::string parent) {
    if (name.empty()) throw EngineError("A group of audio mixer '" + m_name + "' needs a name");
    if (!volumeParameter.empty() && !HasParameter(volumeParameter)) {
        throw EngineError("Audio mixer '" + m_name + "' exposes no parameter '" + volumeParameter +
                          "' for group '" + name + "'");
    }
    // Parents must exist first, so the group tree can never form a cycle.
    if (!parent.empty() && !HasGroup(parent)) {
        throw EngineError("Audio mixer '" + m_name + "' has no group '" + parent + "' to put '" + name +
                          "' under");
    }
    // Refusing duplicates also guards the tree: replacing a group could put it under its own
    // descendant.
    if (m_groups.contains(name))
        throw EngineError("Audio mixer '" + m_name + "' already has a group '" + name + "'");
    m_groups.emplace(std::move(name), Group{std::move(volumeParameter), std::move(parent)});
}

bool AudioMixer::HasGroup(std::string_view name) const { return m_groups.contains(std::string(name)); }

float AudioMixer::GroupGain(std::string_view group) const {
    auto found = m_groups.find(std::string(group));
    if (found == m_groups.end()) {
        throw EngineError("Audio mixer '" + m_name + "' has no group '" + std::string(group) + "'");
    }
    float gain = 1;
    // Multiplies gains from the group up to its root: −20 dB under a parent at −20 dB gives 0.1 ×
    // 0.1 = 0.01. The parameter lookup cannot miss, because AddGroup checked the name and
    // parameters are not removed.
    while (found != m_groups.end()) {
        if (!found->second.volumeParameter.empty()) {
            gain *= DecibelsToGain(m_parameters.at(found->second.volumeParameter));
        }
        found = found->second.parent.empty() ? m_groups.end() : m_groups.find(found->second.parent);
    }
    return gain;
}

}  // namespace engine
