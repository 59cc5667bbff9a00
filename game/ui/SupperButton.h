#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace OBJScripts {

/// An interface button that clicks audibly when pressed and writes every state it shows
/// (normal, highlighted, pressed, selected, disabled — the instant one at enabling included) to
/// the file log as "Click Button:<object name>" with the tag "operate".
class SupperButton : public engine::Button {
public:
    static constexpr const char* kClickAudioPath = "Audio/Effict/click";

    /// The click, shared by every button of the process: loaded by the first one that starts.
    /// While it cannot be loaded, each starting button says so in the debug log and stays silent.
    static std::shared_ptr<const engine::AudioClip> AudioEffict_Click;

    /// The player of the click; when unset at start, the AudioSource on the button's own object.
    engine::Ref<engine::AudioSource> AudioPlayer;
    /// Whether a press plays the click.
    bool Has_ClickAudio = true;

protected:
    void Start() override;
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    static void LoadClickAudio();
    void PlayClick();
    void LogStateChange();
};

}  // namespace OBJScripts
