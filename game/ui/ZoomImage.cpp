/*
 * Keeps an aspect-ratio fitter in step with the picture an Image shows. Start finds or adds the
 * parts and sets the first ratio; Update then compares the current picture with lastSprite and
 * recalculates only after a change.
 */
#include "game/ui/ZoomImage.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"

namespace OBJScripts {

void ZoomImage::Start() {
    _Image = GetComponent<engine::Image>();
    if (!_Image) {
        throw engine::EngineError("ZoomImage on '" + gameObject().Path() +
                                  "' needs an Image on the same object");
    }
    engine::AspectRatioFitter* fitter = GetComponent<engine::AspectRatioFitter>();
    if (!fitter) fitter = &gameObject().AddComponent<engine::AspectRatioFitter>();
    _AspectRatioFitter = fitter;
    fitter->SetAspectMode(engine::AspectRatioFitter::AspectMode::HeightControlsWidth);
    lastSprite = _Image->sprite();
    RedsizeImage();
}

void ZoomImage::Update() {
    const engine::Image* image = _Image.TryGet();
    // This compares pointers, not contents. Because lastSprite shares ownership of the old
    // picture, a new one cannot turn up at the same address and be missed.
    if (!image || image->sprite() == lastSprite) return;
    lastSprite = image->sprite();
    RedsizeImage();
}

void ZoomImage::RedsizeImage() {
    const engine::Image* image = _Image.TryGet();
    engine::AspectRatioFitter* fitter = _AspectRatioFitter.TryGet();
    if (!image || !fitter || !image->sprite()) return;
    const engine::PictureData& picture = *image->sprite();
    // A picture without a size has no ratio to give (and the fitter refuses one that is not positive).
    if (picture.width <= 0 || picture.height <= 0) return;
    // The casts avoid integer division: 300 × 200 gives 1.5, not 1.
    fitter->SetAspectRatio(static_cast<float>(picture.width) / static_cast<float>(picture.height));
}

}  // namespace OBJScripts
