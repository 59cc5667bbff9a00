/*
 * Adds a click sound and an operation log to the engine's button. Start readies the clip, which
 * all these buttons share, and a sound player; each state transition then runs the base behaviour
 * first, plays the clip on a press and writes a log line. Engine errors from sound and logging are
 * caught here and reported, so they do not reach the code that drives the button.
 */
#include "game/ui/SupperButton.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "game/frame/AppLogger.h"

namespace OBJScripts {

std::shared_ptr<const engine::AudioClip> SupperButton::AudioEffict_Click;
namespace {
engine::ProcessStateReset AudioEffict_ClickReset{SupperButton::AudioEffict_Click};
}  // namespace

void SupperButton::Start() {
    engine::Button::Start();
    // The clip is loaded by the first button that finds it empty. After a failed load it is still
    // empty, so the next button to start tries again.
    if (!AudioEffict_Click) LoadClickAudio();
    // A player assigned beforehand is kept; the object's own AudioSource is only the fallback.
    if (!AudioPlayer) AudioPlayer = GetComponent<engine::AudioSource>();
    if (Has_ClickAudio && !AudioPlayer) {
        engine::Debug::LogWarning("SupperButton '" + gameObject().Path() +
                                  "' has no sound player: its presses stay silent");
    }
}

void SupperButton::LoadClickAudio() {
    try {
        AudioEffict_Click = engine::AudioClip::FromResource(kClickAudioPath);
    } catch (const engine::EngineError& error) {
        engine::Debug::LogError(std::string("SupperButton: no click sound, buttons stay silent: ") +
                                error.what());
    }
}

void SupperButton::DoStateTransition(SelectionState state, bool instant) {
    engine::Button::DoStateTransition(state, instant);
    if (state == SelectionState::Pressed && Has_ClickAudio) PlayClick();
    LogStateChange();
}

void SupperButton::PlayClick() {
    // Looked up at each press, so a player that is missing or gone by then means silence, not an
    // error.
    engine::AudioSource* player = AudioPlayer.TryGet();
    if (!player || !AudioEffict_Click) return;
    // A sound fault must not break the button.
    try {
        player->PlayOneShot(AudioEffict_Click);
    } catch (const engine::EngineError& error) {
        engine::Debug::LogError("SupperButton '" + gameObject().Path() +
                                "' could not play its click: " + error.what());
    }
}

void SupperButton::LogStateChange() {
    // Built outside the try so that the handler can still quote the line that was not written.
    const std::string line = "Click Button:" + gameObject().name();
    try {
        Common::AppLogger::Log(line, "operate");
    } catch (const engine::EngineError& error) {
        // Reported through the engine's Debug log, as the file log is what has just failed.
        engine::Debug::LogError("SupperButton could not write '" + line +
                                "' to the file log: " + error.what());
    }
}

}  // namespace OBJScripts
