/*
 * Puts a plot picture on the background object, scaling the object to cover and resetting its
 * tint. The path overload loads the picture and hands it to the other overload, which does the
 * work.
 */
#include "game/story/GalController_BackImg.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/frame/loading/BGScaler.h"
#include "game/story/GalPictures.h"

namespace ScenesScripts::GalPlot {

void GalController_BackImg::Awake() { BackImg = GetComponent<engine::Image>(); }

void GalController_BackImg::SetImage(std::shared_ptr<const engine::PictureData> picture) {
    // Fetched here as well, so a picture can be set before Awake has run.
    if (!BackImg) BackImg = GetComponent<engine::Image>();
    // Must come before the move below, which empties `picture`. The pointer is dereferenced, so
    // callers have to pass a loaded picture.
    Common::CoverWith(gameObject(), *picture);
    BackImg->SetSprite(std::move(picture));
    BackImg->SetColor(engine::Color::White());
}

void GalController_BackImg::SetImage(std::string_view path) {
    if (auto picture = LoadPlotPicture(path)) SetImage(std::move(picture));
}

}  // namespace ScenesScripts::GalPlot
