#pragma once

#include <string>
#include <string_view>

#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace AI {

/// The chat screen ("GameObject/Scene/UIMain/AI/AIChatCanvas"): the player's question and her
/// answer as bubbles in a scrolling list, the answer spoken through her figure's audio source, the
/// lobby's music turned down while the screen is open.
class ImManager : public engine::Component {
public:
    /// The bubble list; new bubbles become its last children.
    engine::Ref<engine::RectTransform> BackContent;
    engine::Ref<engine::InputField> InputField_ChatInfo;
    /// The screen's panel, which slides out when the screen closes.
    engine::Ref<engine::RectTransform> Popup;
    /// The scroll view around BackContent, kept at the newest bubble.
    engine::Ref<engine::ScrollRect> ChatScroll;
    /// What the empty list shows, until the first bubble.
    engine::Ref<engine::GameObject> Hint;

    /// Her voice, held across chat screens: the audio source of "Vozadivade/Vozadivade_AIChat/Body".
    static inline engine::Ref<engine::AudioSource> VelkieAudioPlayer{};
    static inline engine::ProcessStateReset VelkieAudioPlayerReset{VelkieAudioPlayer};

    static constexpr std::string_view Thinking = "正在思考中.......";
    /// The folder of the data folder where spoken answers are kept.
    static constexpr std::string_view AudioFolder = "/audio";

    /// One exchange: both bubbles, her answer, its speech. Nothing while one is under way.
    void Button_Click_Send();
    /// Music back to full over 1 s; the panel slides to (−500, 0) over 0.5 s, then the screen goes.
    void Button_Click_Close();

    /// The answer of the chat service to `request` wrapped in her persona prompt.
    static engine::Task<std::string> GetAnswer(std::string request);
    /// Writes the audio of `base64String` (Base64, possibly behind a prefix ending in a comma) to a
    /// new file "<GUID>.wav" in the audio folder; its full path, or "" on any failure.
    static engine::Task<std::string> Base64StringToFile(std::string base64String);
    /// Plays the WAV file through VelkieAudioPlayer; nothing for an empty or unreadable file.
    static engine::Routine PlayAudio(std::string fileName);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Task<void> Send();

    bool m_sending = false;
    bool m_closing = false;
    /// The list grew or a bubble changed since the view last moved to its end.
    bool m_followNewest = false;
};

}  // namespace AI
