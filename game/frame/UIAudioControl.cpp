/*
 * Puts itself in the service locator on waking, so the control that woke last is the one found
 * there, and hands named volumes to the mixer. The mixer is read only in SetVolume, so it may be
 * assigned after Awake.
 */
#include "game/frame/UIAudioControl.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "game/frame/ServerManager.h"

namespace Common {

void UIAudioControl::Awake() {
    GameManager::ServerManager::Audio::AudioControl = engine::Ref<UIAudioControl>(this);
}

void UIAudioControl::SetVolume(std::string_view name, float volume) {
    if (!audioMixer)
        throw engine::EngineError("UIAudioControl on " + gameObject().Path() + " has no audio mixer");
    if (!audioMixer->SetFloat(name, volume)) {
        engine::Debug::LogWarning("Audio mixer '" + audioMixer->name() + "' exposes no parameter '" +
                                  std::string(name) + "'");
    }
}

}  // namespace Common
