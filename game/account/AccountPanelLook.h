#pragma once

#include <string>

#include "engine/core/Math.h"
#include "game/ui/TemplateKit.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Resources;
class Text;
}  // namespace engine

namespace GameManager::AccountPanelLook {

// The look shared by the sign-in, registration and password-reset panels: a card with a title band,
// labelled input rows and buttons, in colours whose text reaches 4.5:1 against what it stands on.

inline constexpr float kTitleBandHeight = 112;
inline constexpr float kRowHeight = 96;
inline constexpr float kButtonHeight = 104;

inline constexpr engine::Color Ink{0x5E / 255.0f, 0x4B / 255.0f, 0x6E / 255.0f,
                                   1};                                    // #5E4B6E, 7.3:1 on the card
inline constexpr engine::Color Card{1, 0xF8 / 255.0f, 0xEC / 255.0f, 1};  // #FFF8EC
inline constexpr engine::Color Band{0x6A / 255.0f, 0x4C / 255.0f, 0x9C / 255.0f,
                                    1};  // #6A4C9C, white on it 6.7:1
inline constexpr engine::Color Pale{0xED / 255.0f, 0xE3 / 255.0f, 0xFB / 255.0f,
                                    1};  // #EDE3FB, ink on it 6.3:1
inline constexpr engine::Color Link{0x5A / 255.0f, 0x3E / 255.0f, 0x96 / 255.0f,
                                    1};  // #5A3E96, 7.7:1 on the card
inline constexpr engine::Color Hint{0x75 / 255.0f, 0x65 / 255.0f, 0x8A / 255.0f,
                                    1};  // #75658A, 5.3:1 on white
inline constexpr engine::Color Border{0x9A / 255.0f, 0x7C / 255.0f, 0xD6 / 255.0f,
                                      1};  // #9A7CD6, 3.2:1 on the card

/// The window canvas's content: the root becomes a popup layer (Common::PopupLayer) whose backdrop
/// takes every press outside the card, and the card "MainPopup" of `size`, centred, with its title
/// band ("TitleBar/Title"). Returns the card.
engine::GameObject& PanelCard(engine::GameObject& root, engine::Resources& resources, std::string title,
                              engine::Vector2 size);

/// A labelled input row: the label on the left and the field "<name>" on the right, centred on the
/// card's width, `fromTop` below the card's top edge. Password fields show asterisks.
engine::InputField& InputRow(engine::GameObject& card, std::string name, std::string label,
                             std::string placeholder, float fromTop, bool password = false,
                             float fieldWidth = 620);

/// A filled button with a centred label: the band's colour with white text, or (secondary) the pale
/// colour with ink text.
engine::Button& PanelButton(engine::GameObject& parent, std::string name, std::string label,
                            const TemplateKit::Placement& placement, bool secondary = false);

/// A button that reads as a link: coloured text, no fill.
engine::Button& LinkButton(engine::GameObject& parent, std::string name, std::string label,
                           const TemplateKit::Placement& placement);

/// The round close control "Button_Close" at the right end of the title band.
engine::Button& CloseButton(engine::GameObject& card);

}  // namespace GameManager::AccountPanelLook
