#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// A mixer asset with named exposed parameters ("MasterVolume", "BackVolume", ...),
/// in the unit each parameter declares (decibels for volumes). Sound players that
/// route through a group of the mixer read its parameters; listeners hear every change.
class AudioMixer {
public:
    explicit AudioMixer(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }

    /// Makes a parameter settable from code, with its starting value.
    void ExposeParameter(std::string name, float initial);
    bool HasParameter(std::string_view name) const;

    /// False (and no change) when no parameter of that name is exposed.
    bool SetFloat(std::string_view name, float value);
    /// False when no parameter of that name is exposed.
    bool GetFloat(std::string_view name, float& value) const;

    using Listener = std::function<void(const std::string& parameter, float value)>;
    void AddListener(Listener listener) { m_listeners.push_back(std::move(listener)); }

    /// A volume in decibels (−80 dB is silence) as a linear gain 0 … 1+.
    static float DecibelsToGain(float decibels);

    /// Adds a group that sound players route through. Its volume follows the exposed
    /// parameter `volumeParameter` (decibels; empty: fixed at 0 dB), and a group with a
    /// parent is scaled by the parent's volume as well ("Back" under "Master"). Raises
    /// EngineError for a duplicate name, an unexposed parameter or an unknown parent.
    void AddGroup(std::string name, std::string volumeParameter = {}, std::string parent = {});
    bool HasGroup(std::string_view name) const;
    /// The linear gain of a group and its parents, from their volume parameters now;
    /// raises EngineError for an unknown group.
    float GroupGain(std::string_view group) const;

private:
    struct Group {
        std::string volumeParameter;
        std::string parent;
    };

    std::string m_name;
    std::unordered_map<std::string, float> m_parameters;
    std::unordered_map<std::string, Group> m_groups;
    std::vector<Listener> m_listeners;
};

/// Where a sound player sends its output: a group of a mixer. An empty one (no mixer) is
/// heard at full volume.
struct AudioMixerGroup {
    std::shared_ptr<AudioMixer> audioMixer;
    std::string name;

    explicit operator bool() const { return audioMixer != nullptr; }
    /// 1 without a mixer, else the group's gain.
    float Gain() const { return audioMixer ? audioMixer->GroupGain(name) : 1.0f; }
};

}  // namespace engine
