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

private:
    std::string m_name;
    std::unordered_map<std::string, float> m_parameters;
    std::vector<Listener> m_listeners;
};

}  // namespace engine
