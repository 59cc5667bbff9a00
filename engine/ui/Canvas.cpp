/*
 * Resolves which canvas is the root of a nested set, takes the scale from that root's scaler, and
 * fits a root's rectangle to the window. Drive records the window size and scale it used, and
 * NeedsDrive compares them with the current ones. Awake links the canvas and its RectTransform,
 * which enabling and destruction then rely on.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool Canvas::isRootCanvas() const {
    for (const GameObject* p = gameObject().parent(); p; p = p->parent()) {
        const Canvas* canvas = PartsOf(*p).canvas;
        // A disabled canvas does not count as a parent, so disabling the outer one turns this one
        // into a root.
        if (canvas && canvas->enabled()) return false;
    }
    return true;
}

const Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const GameObject* p = gameObject().parent(); p; p = p->parent()) {
        const Canvas* canvas = PartsOf(*p).canvas;
        // The climb goes on after a match, so the outermost enabled canvas wins.
        if (canvas && canvas->enabled()) root = canvas;
    }
    return root;
}

Canvas* Canvas::rootCanvas() { return const_cast<Canvas*>(static_cast<const Canvas*>(this)->rootCanvas()); }

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    const CanvasScaler* scaler = PartsOf(root->gameObject()).scaler;
    // Without an active scaler one canvas unit is one window pixel.
    if (!scaler || !scaler->isActiveAndEnabled()) return 1;
    const DisplayState& display = Engine::Current().display();
    return scaler->ScaleFor({static_cast<float>(display.width), static_cast<float>(display.height)});
}

void Canvas::Drive(RectTransform& rect) {
    const DisplayState& display = Engine::Current().display();
    const Vector2 screen{static_cast<float>(display.width), static_cast<float>(display.height)};
    const float scale = scaleFactor();
    // A 1920x1080 window at scale 1.5 gives a canvas of 1280x720 units.
    const Vector2 size = screen / scale;
    // The rectangle is invalidated only when one of these values differs, so driving an unchanged
    // canvas skips that step.
    if (!(rect.m_sizeDelta == size) || rect.m_anchorMin != Vector2{} || rect.m_anchorMax != Vector2{} ||
        rect.m_pivot != Vector2{0.5f, 0.5f}) {
        rect.m_anchorMin = rect.m_anchorMax = {0, 0};
        rect.m_pivot = {0.5f, 0.5f};
        rect.m_sizeDelta = size;
        rect.InvalidateRect();
    }
    // Local y is up, window pixels are y down: the flip makes the canvas's world space the window's.
    rect.SetLocalScale({scale, -scale, 1});
    rect.SetPosition({screen.x / 2, screen.y / 2, 0});
    // The position was set directly, so the stored anchored position is brought back in line with
    // it.
    rect.m_anchoredPosition = rect.localPosition().xy();
    m_drivenWidth = display.width;
    m_drivenHeight = display.height;
    m_drivenScale = scale;
}

bool Canvas::NeedsDrive(const RectTransform& rect) const {
    const DisplayState& display = Engine::Current().display();
    // The recorded size starts at -1, which no window has, so a canvas that was never driven asks
    // for it.
    if (display.width != m_drivenWidth || display.height != m_drivenHeight ||
        scaleFactor() != m_drivenScale) {
        return true;
    }
    // Someone moved or scaled the canvas through Transform: put it back.
    const float scale = m_drivenScale;
    return rect.localScale() != Vector3{scale, -scale, 1} || rect.parent() != nullptr;
}

void Canvas::Awake() {
    m_rect = dynamic_cast<RectTransform*>(&transform());
    if (!m_rect) {
        throw EngineError("The Canvas on '" + gameObject().Path() +
                          "' needs a RectTransform: create its object with CreateUiRoot or CreateUiObject");
    }
    m_rect->m_canvas = this;
}

void Canvas::OnEnable() {
    if (!m_rect) return;
    UiSystem::Current().Register(*this);
    m_rect->RefreshTree();
}

void Canvas::OnDisable() { UiSystem::Current().Unregister(*this); }

void Canvas::OnDestroy() {
    // Clears the back pointer only while it still names this canvas, leaving another canvas's link
    // intact.
    if (m_rect && m_rect->m_canvas == this) m_rect->m_canvas = nullptr;
}

}  // namespace engine
