#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// An orthographic 2D camera looking along +z at the world. It shows `orthographicSize`
/// world units above and below its position; the width follows the display's aspect
/// ratio. Rotation about the view axis turns the view.
///
/// Screen points are display pixels with the origin at the bottom-left corner and y up
/// (the pointer position convention), z the distance in front of the camera. Window
/// pixels, as in a DrawList, have y down.
class Camera : public Component {
public:
    float orthographicSize() const { return m_orthographicSize; }
    /// Half the view's height in world units; raises EngineError unless positive.
    void SetOrthographicSize(float size);
    /// Fills the display before anything is drawn (alpha ignored).
    Color backgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(Color color) { m_backgroundColor = color; }

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector2 WorldToWindowPoint(Vector3 world) const;
    /// A window pixel (y down: Input::mousePosition, touches) on the world's z = 0 plane.
    Vector3 WindowToWorldPoint(Vector2 window) const;
    /// Display pixels per world unit.
    float pixelsPerUnit() const;
    int pixelWidth() const;
    int pixelHeight() const;

    /// The enabled camera on an active object tagged "MainCamera", else on the object
    /// named "Main Camera"; nullptr when there is none.
    static Camera* main();

private:
    float m_orthographicSize = 5;
    Color m_backgroundColor{49 / 255.0f, 77 / 255.0f, 121 / 255.0f, 1};
};

}  // namespace engine
