/*
 * Builds the two pieces that the lobby's interface is put together from: a picture button with an
 * optional caption, and a framed panel with a title. Both place an object, fill it with a picture
 * or a fallback colour and return it, so the caller can add listeners or content and adjust the
 * layout. The names given to the children, such as "Caption", matter, because callers look them up
 * by path.
 */
#include "game/lobby/LobbyLook.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/lobby/LobbyArt.h"
#include "game/ui/HoverHighlight.h"
#include "game/ui/SupperButton.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::Lobby::LobbyLook {

using namespace TemplateKit;

engine::Button& PictureButton(engine::GameObject& parent, engine::Resources& resources, std::string name,
                              std::string_view picture, engine::Color fallback, std::string caption,
                              const Placement& placement,
                              const engine::Ref<engine::AudioSource>& clickPlayer) {
    engine::GameObject& object = Placed(parent, std::move(name), placement);
    Fill(object, resources, picture, fallback);
    auto& button = object.AddComponent<OBJScripts::SupperButton>();
    button.AudioPlayer = clickPlayer;
    OBJScripts::HoverHighlight::Give(button);
    if (!caption.empty()) {
        engine::GameObject& label =
            Placed(object, "Caption",
                   // A little wider than the button, never so much that it leaves a column by the edge.
                   {.anchor = {0.5f, 0}, .position = {0, -44}, .size = {placement.size.x + 40, 44}});
        // With the pivot on its lower edge, y = -44 and a height of 44 put the caption's top
        // exactly at the button's lower rim. A 140 wide button gets a 180 wide caption, 20 over on
        // either side.
        engine::RectOf(label).SetPivot({0.5f, 0});
        Label(label, std::move(caption), 32, LobbyArt::Ink, engine::TextAnchor::MiddleCenter)
            .SetFontStyle(engine::FontStyle::Bold);
    }
    return button;
}

engine::GameObject& TitledPanel(engine::GameObject& parent, engine::Resources& resources,
                                std::string_view picture, engine::Vector2 position, engine::Vector2 size,
                                std::string title) {
    engine::GameObject& frame =
        Placed(parent, "Frame", {.anchor = {0.5f, 0.5f}, .position = position, .size = size});
    // The picture has its title band drawn in, so the lilac band is filled only when the picture
    // is absent; the title label is made either way.
    const bool drawn = static_cast<bool>(OptionalPicture(resources, picture));
    Fill(frame, resources, picture, LobbyArt::Cream);
    engine::GameObject& band = engine::CreateUiObject(frame, "TitleBar");
    engine::RectTransform& bandRect = engine::RectOf(band);
    bandRect.SetAnchors({0, 1}, {1, 1});
    bandRect.SetPivot({0.5f, 1});
    // The anchors span the frame's whole width, so a width delta of 0 means full width, also after
    // a caller resizes the frame.
    bandRect.SetSizeDelta({0, LobbyArt::PanelBand});
    if (!drawn) Fill(band, LobbyArt::Lilac).SetRaycastTarget(false);
    Label(Stretched(band, "Title", {0, 0, 0, 6}), std::move(title), 46, engine::Color::White(),
          engine::TextAnchor::MiddleCenter)
        .SetFontStyle(engine::FontStyle::Bold);
    return frame;
}

}  // namespace ScenesScripts::Lobby::LobbyLook
