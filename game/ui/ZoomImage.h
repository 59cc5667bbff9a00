#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RatioFitter.h"

namespace OBJScripts {

/// Keeps the object's Image as wide as its height allows at the picture's aspect ratio: the
/// aspect-ratio fitter (taken from the object or added) lets the height control the width, and
/// its ratio follows the picture whenever the Image shows another one.
///
/// Needs an engine::Image on its object.
class ZoomImage : public engine::Component {
public:
    /// Sets the fitter's ratio to the width over the height of the picture's whole texture; without
    /// a picture (or with one of no size) the ratio stays as it was.
    void RedsizeImage();

protected:
    /// Raises engine::EngineError when the object has no Image.
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Image> _Image;
    engine::Ref<engine::AspectRatioFitter> _AspectRatioFitter;
    std::shared_ptr<const engine::PictureData> lastSprite;
};

}  // namespace OBJScripts
