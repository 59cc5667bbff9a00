#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Common {

/// Sizes a background picture's rectangle so the picture covers the nearest canvas above
/// it in the picture's own aspect ratio, overflowing on one axis. Sizes once when created;
/// whoever changes the picture sets textureOriginSize and calls Scaler() again.
class BGScaler : public engine::Component {
public:
    /// The pixel size of the picture shown.
    engine::Vector2 textureOriginSize{2048, 1024};

    /// With S the canvas size and T textureOriginSize: a picture wider than the canvas gets
    /// the canvas height (rounded up) and the width in proportion (rounded up), any other
    /// the canvas width and the height in proportion. Does nothing outside a canvas or for
    /// an empty size.
    void Scaler();

protected:
    void Awake() override { Scaler(); }
};

}  // namespace Common
