#include "game/lobby/LobbyLook.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/PopupLook.h"
#include "game/lobby/LobbyArt.h"
#include "game/ui/SupperButton.h"

namespace ScenesScripts::Lobby::LobbyLook {

using namespace Common::PopupLook;

engine::Button& PictureButton(engine::GameObject& parent, engine::Resources& resources, std::string name,
                              std::string_view picture, engine::Color fallback, std::string caption,
                              engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                              const engine::Ref<engine::AudioSource>& clickPlayer) {
    engine::GameObject& object = Placed(parent, std::move(name), anchor, position, size);
    Fill(object, resources, picture, fallback);
    auto& button = object.AddComponent<OBJScripts::SupperButton>();
    button.AudioPlayer = clickPlayer;
    if (!caption.empty()) {
        engine::GameObject& label = Placed(object, "Caption", {0.5f, 0}, {0, -44}, {size.x + 80, 44});
        engine::RectOf(label).SetPivot({0.5f, 0});
        Label(label, std::move(caption), 32, LobbyArt::Ink, engine::TextAnchor::MiddleCenter)
            .SetFontStyle(engine::FontStyle::Bold);
    }
    return button;
}

}  // namespace ScenesScripts::Lobby::LobbyLook
