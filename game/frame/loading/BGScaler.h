#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"

namespace Common {

/// Sizes a background picture's rectangle so the picture covers the nearest canvas above
/// it in the picture's own aspect ratio, overflowing on one axis. Sizes when created, and again
/// after a frame's updates whenever the canvas changed size (the window was resized or went full
/// screen) or textureOriginSize changed; whoever changes the picture sets textureOriginSize and
/// may call Scaler() to have it at once.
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
    void LateUpdate() override;

private:
    // What the last sizing was for.
    engine::Vector2 m_scaledCanvas;
    engine::Vector2 m_scaledPicture;
};

/// Tells the object's BGScaler, when it has one, the size of the picture it is about to show.
void CoverWith(engine::GameObject& object, const engine::PictureData& picture);

}  // namespace Common
