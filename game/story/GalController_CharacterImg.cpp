/*
 * Puts a plot picture on a character's image and resets its tint to opaque white, without resizing
 * the object. The path overload loads and then uses the other one.
 */
#include "game/story/GalController_CharacterImg.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/story/GalPictures.h"

namespace ScenesScripts::GalPlot {

void GalController_CharacterImg::Awake() { CharacterImg = GetComponent<engine::Image>(); }

void GalController_CharacterImg::SetImage(std::shared_ptr<const engine::PictureData> picture) {
    if (!CharacterImg) CharacterImg = GetComponent<engine::Image>();
    CharacterImg->SetSprite(std::move(picture));
    CharacterImg->SetColor(engine::Color::White());
}

void GalController_CharacterImg::SetImage(std::string_view path) {
    // A failed load changes neither the sprite nor the colour.
    if (auto picture = LoadPlotPicture(path)) SetImage(std::move(picture));
}

}  // namespace ScenesScripts::GalPlot
