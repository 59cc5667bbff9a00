/*
 * Converts points between world units, display pixels with y up and window pixels with y down, and
 * finds the main camera. The conversions share one scale, display height over twice the
 * orthographic size, and the window variants flip y and go through the screen ones. Display size
 * and transform are read on each call, so results follow resizes and camera moves.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

Camera* EnabledCamera(const GameObject* object) {
    if (!object) return nullptr;
    for (Camera* camera : object->GetComponents<Camera>()) {
        if (camera->isActiveAndEnabled()) return camera;
    }
    return nullptr;
}

Vector2 Rotate(Vector2 v, float degrees) {
    const float radians = degrees * Mathf::Deg2Rad;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine};
}

}  // namespace

void Camera::SetOrthographicSize(float size) {
    // Written as a negation so that NaN is rejected too.
    if (!(size > 0))
        throw EngineError("A camera's orthographic size must be positive, not " + std::to_string(size));
    m_orthographicSize = size;
}

int Camera::pixelWidth() const { return Engine::Current().display().width; }
int Camera::pixelHeight() const { return Engine::Current().display().height; }

float Camera::pixelsPerUnit() const { return static_cast<float>(pixelHeight()) / (2 * m_orthographicSize); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 eye = transform().position();
    // Turning by the negated camera rotation brings the offset into view axes. On an 800 by 600
    // display with size 3, an unrotated camera at the origin maps (1, 2) to (500, 500).
    const Vector2 view = Rotate(world.xy() - eye.xy(), -transform().rotation()) * pixelsPerUnit();
    return {pixelWidth() * 0.5f + view.x, pixelHeight() * 0.5f + view.y, world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 eye = transform().position();
    const Vector2 view{(screen.x - pixelWidth() * 0.5f) / pixelsPerUnit(),
                       (screen.y - pixelHeight() * 0.5f) / pixelsPerUnit()};
    const Vector2 world = eye.xy() + Rotate(view, transform().rotation());
    return {world.x, world.y, eye.z + screen.z};
}

Vector2 Camera::WorldToWindowPoint(Vector3 world) const {
    const Vector3 screen = WorldToScreenPoint(world);
    return {screen.x, pixelHeight() - screen.y};
}

Vector3 Camera::WindowToWorldPoint(Vector2 window) const {
    // The depth -eye.z cancels the eye.z that ScreenToWorldPoint adds, leaving z = 0.
    return ScreenToWorldPoint({window.x, pixelHeight() - window.y, -transform().position().z});
}

Camera* Camera::main() {
    if (!Engine::TryCurrent()) return nullptr;
    for (GameObject* tagged : GameObject::FindGameObjectsWithTag("MainCamera")) {
        if (Camera* camera = EnabledCamera(tagged)) return camera;
    }
    // Reached when no tagged object has an enabled camera; EnabledCamera turns a null object into
    // nullptr.
    return EnabledCamera(GameObject::Find("Main Camera"));
}

}  // namespace engine
