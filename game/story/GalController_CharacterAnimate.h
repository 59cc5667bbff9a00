#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace ScenesScripts::GalPlot {

/// Entrances and motions of one character on stage (template "GameObject/Scene/Gal/Img-Character").
/// Slots are horizontal positions in the parent: left (-1), centre (0) and right (1), inside the
/// canvas or just beyond its edges; they depend on the picture's pixel width.
class GalController_CharacterAnimate : public engine::Component {
public:
    /// The entrance, performed when the character first runs.
    std::string Animate_StartOrOutside = "ToShow";
    /// The message HandleMessgae performs.
    std::string Animate_type = "Shake";
    engine::Ref<engine::Image> CharacterImg;
    /// The scene's main canvas; looked up as "MainCanvas" when the template leaves it unset.
    engine::Ref<engine::RectTransform> MainCanvas;

    void HandleInOrOutsideMessgae(std::string_view Messgae);
    void HandleMessgae();
    /// Places this character at the outside slot at once; other positions do nothing.
    void PositionImageOutside(engine::RectTransform& rect, int Position);
    /// The inside slot at the rectangle's current height; other positions show the damaged-script
    /// pop-up and give (0, 0).
    engine::Vector2 PositionImageInside(engine::RectTransform& rect, int Position);

protected:
    void Awake() override;
    void Start() override;

private:
    float CanvasWidth() const;
    /// Half the picture's pixel width, rounded down.
    int HalfPictureWidth() const;
    int PictureWidth() const;
};

}  // namespace ScenesScripts::GalPlot
