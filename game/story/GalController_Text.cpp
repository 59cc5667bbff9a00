/*
 * Types a line of dialogue into the box and records it in the history. The speed and the typing
 * state are static, so other code can read them without holding the component. StartTextContent
 * marks the line as typing, starts the tween and returns it; its completion clears the mark, runs
 * the caller's callback and shows the next button.
 */
#include "game/story/GalController_Text.h"

#include "engine/core/Engine.h"
#include "engine/text/Utf8.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Text.h"
#include "game/save/GameDataManager.h"
#include "game/story/GalArt.h"
#include "game/story/GalManager.h"
#include "game/story/PlotMessages.h"

namespace ScenesScripts::GalPlot {

// NextCodepoint moves `at` past each character. One ASCII letter, one Chinese character and one
// emoji take 8 bytes and count as 1 + 1 + 2 = 4 units.
std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        units += engine::NextCodepoint(utf8, at) >= 0x10000 ? 2 : 1;
    }
    return units;
}

// A line of 20 units takes 0.9 s at the default speed and 0.4 s in fast mode. The mode is read
// when the line starts.
float GalController_Text::TypingSeconds(std::string_view filledText) {
    return (IsFastMode ? FastSpeend : DefalutSpeed) * static_cast<float>(Utf16Length(filledText));
}

engine::Tween GalController_Text::StartTextContent(std::string_view TextContent,
                                                   std::string_view CharacterName,
                                                   std::string_view CharacterIdentity,
                                                   std::function<void()> CallBack) {
    // The name is filled in first, so the history, the duration and the label all use the same
    // final text.
    std::string text = FillPlayerName(TextContent, GameManager::GameDataManager::GameData.Name);
    GalManager::PlotHistory.push_back("<color=" + std::string(GalArt::PlayerNameColor) + ">" +
                                      std::string(CharacterName) + "</color> : " + text);

    IsSpeak = true;
    engine::Text& label = Text_TextContent.Get();
    label.SetText("");
    if (Button_Next) Button_Next->SetActive(false);
    SetText_CharacterName(CharacterName, CharacterIdentity);

    // Measured before `text` is moved into the label; the label must then hold the line before its
    // visible characters are counted.
    const float seconds = TypingSeconds(text);
    label.SetText(std::move(text));
    TextAnimateEvemt =
        engine::Engine::Current().tweens().DoText(label, label.visibleCharacterCount(), seconds);
    TextAnimateEvemt.OnComplete([self = engine::Ref(this), CallBack = std::move(CallBack)] {
        // Cleared before the callback, which therefore sees no line typing. The callback runs even
        // if this component has gone; only the button and sound steps depend on it.
        IsSpeak = false;
        if (CallBack) CallBack();
        if (!self) return;
        if (self->Button_Next) self->Button_Next->SetActive(true);
        if (GalManager* player = GalManager::Find(); player && player->Gal_Voice.TextMix) {
            player->Gal_Voice.TextMix->Pause();
        }
    });
    return TextAnimateEvemt;
}

void GalController_Text::SetText_CharacterName(std::string_view CharacterName,
                                               std::string_view CharacterIdentity) {
    Text_CharacterName->SetText("<b>" + std::string(CharacterName) +
                                "</b><size=45>     <color=" + std::string(GalArt::IdentityColor) + ">" +
                                std::string(CharacterIdentity) + "</color></size>");
}

// Puts the text up without typing: no tween starts, the history gains no entry and IsSpeak stays
// as it was.
void GalController_Text::SetText_Content(std::string_view TextContent) {
    Text_TextContent->SetMaxVisibleCharacters(-1);
    Text_TextContent->SetText(std::string(TextContent));
}

void GalController_Text::SetDialogHide(bool value) { gameObject().SetActive(value); }

void GalController_Text::OnDestroy() {
    // A line cut off by leaving the scene never completes; the next plot must not wait for it.
    if (TextAnimateEvemt.IsActive()) TextAnimateEvemt.Kill();
    IsSpeak = false;
}

}  // namespace ScenesScripts::GalPlot
