/*
 * Builds a button on one placed object: the picture, an audio source, the button and its hover
 * highlight, then a child object for the label if there is one. The caller gets the button back to
 * wire up.
 */
#include "game/focus/FocusLook.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/frame/popup/PopupArt.h"
#include "game/ui/HoverHighlight.h"
#include "game/ui/SupperButton.h"

namespace ScenesScripts::FocusClock::FocusLook {

OBJScripts::SupperButton& ClickButton(engine::GameObject& parent, engine::Resources& resources,
                                      std::string name, std::string_view picture, engine::Color fallback,
                                      std::string label, const TemplateKit::Placement& placement) {
    engine::GameObject& object = TemplateKit::Placed(parent, std::move(name), placement);
    TemplateKit::Fill(object, resources, picture, fallback);
    // With play-on-awake off, the source makes no sound merely because the button appears.
    object.AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
    auto& button = object.AddComponent<OBJScripts::SupperButton>();
    OBJScripts::HoverHighlight::Give(button);
    if (!label.empty()) {
        // The last inset adds the lip's height to 3, so the label centres on the part of the
        // picture above the lip.
        engine::GameObject& text =
            TemplateKit::Stretched(object, "Text", {0, 0, 3, 3 + Common::PopupArt::Lip});
        TemplateKit::Label(text, std::move(label), 40, Common::PopupArt::OnLilac,
                           engine::TextAnchor::MiddleCenter)
            .SetFontStyle(engine::FontStyle::Bold);
    }
    return button;
}

}  // namespace ScenesScripts::FocusClock::FocusLook
