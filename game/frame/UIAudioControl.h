#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace Common {

/// Bridge from the interface to the audio mixer: sliders and toggles set the
/// mixer's exposed volumes through it. It publishes itself in the service locator
/// when created, so no Part needs a scene reference to it.
class UIAudioControl : public engine::Component {
public:
    /// Assigned by the scene that places the control.
    std::shared_ptr<engine::AudioMixer> audioMixer;

    /// Sets the exposed mixer parameter `name` to `volume` (in that parameter's
    /// unit). Raises engine::EngineError when no mixer is assigned; an unknown
    /// parameter is reported in the debug log and changes nothing.
    void SetVolume(std::string_view name, float volume);

protected:
    void Awake() override;
};

}  // namespace Common
