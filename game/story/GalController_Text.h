#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Text;
}

namespace ScenesScripts::GalPlot {

/// The dialogue box (its own object): the name line, the typed line and the next button.
class GalController_Text : public engine::Component {
public:
    engine::Ref<engine::Text> Text_TextContent;
    engine::Ref<engine::Text> Text_CharacterName;
    engine::Ref<engine::GameObject> Button_Next;

    /// Seconds of typing per UTF-16 code unit of the line, tags included.
    static constexpr float DefalutSpeed = 0.045f;
    static constexpr float FastSpeend = 0.02f;

    static inline bool IsFastMode = false;
    static inline engine::ProcessStateReset IsFastModeReset{IsFastMode};
    /// A line is typing.
    static inline bool IsSpeak = false;
    static inline engine::ProcessStateReset IsSpeakReset{IsSpeak};
    /// Tapping may advance; false while choices are open.
    static inline bool IsCanJump = true;
    static inline engine::ProcessStateReset IsCanJumpReset{IsCanJump};
    static inline engine::Tween TextAnimateEvemt;
    static inline engine::ProcessStateReset TextAnimateEvemtReset{TextAnimateEvemt};

    /// Types the line (with "{Name}" filled in) and adds it to the history; `CallBack` runs when
    /// the line is complete, before the next button shows.
    engine::Tween StartTextContent(std::string_view TextContent, std::string_view CharacterName,
                                   std::string_view CharacterIdentity,
                                   std::function<void()> CallBack = nullptr);
    /// The name in bold, then the affiliation in orange at size 45.
    void SetText_CharacterName(std::string_view CharacterName, std::string_view CharacterIdentity);
    void SetText_Content(std::string_view TextContent);
    /// true shows the dialogue box, false hides it.
    void SetDialogHide(bool value);

    /// Seconds a line takes to type at the current speed.
    static float TypingSeconds(std::string_view filledText);

protected:
    void OnDestroy() override;
};

/// The length of UTF-8 text in UTF-16 code units (characters beyond the basic plane count twice).
std::size_t Utf16Length(std::string_view utf8);

}  // namespace ScenesScripts::GalPlot
