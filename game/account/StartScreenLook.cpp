/*
 * Draws the start scene's background and stretches template roots over their parents. Backdrop
 * covers the canvas in one of two ways: BGScaler working from the picture's pixel size, or a plain
 * stretched rectangle in kSky.
 */
#include "game/account/StartScreenLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/account/StartScreenPaths.h"
#include "game/frame/InterfaceCanvas.h"
#include "game/frame/loading/BGScaler.h"
#include "game/ui/TemplateKit.h"

namespace GameManager::StartScreenLook {

void CoverParent(engine::GameObject& root) { StretchOverParent(root); }

engine::GameObject& Backdrop(engine::GameObject& parent, engine::Resources& resources) {
    engine::GameObject& object = engine::CreateUiObject(parent, "Background");
    auto& image = object.AddComponent<engine::Image>();
    image.SetRaycastTarget(false);
    if (auto picture = TemplateKit::OptionalPicture(resources, StartScreenPaths::Background)) {
        auto& scaler = object.AddComponent<Common::BGScaler>();
        // The size must be read before the picture is moved into the image below.
        scaler.textureOriginSize = {static_cast<float>(picture->width), static_cast<float>(picture->height)};
        image.SetSprite(std::move(picture));
    } else {
        StretchOverParent(object);
        image.SetColor(kSky);
    }
    return object;
}

}  // namespace GameManager::StartScreenLook
