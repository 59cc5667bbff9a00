/*
 * Creates canvases that share one reference resolution and one scaling rule. The two
 * CreateReferenceCanvas overloads differ only in making a scene root or a child; both finish in
 * MakeCanvas, which adds the Canvas and then applies ScaleReferenceToWindow.
 */
#include "game/frame/InterfaceCanvas.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace GameManager {
namespace {

engine::GameObject& MakeCanvas(engine::GameObject& object) {
    object.AddComponent<engine::Canvas>();
    ScaleReferenceToWindow(object);
    return object;
}

}  // namespace

void ScaleReferenceToWindow(engine::GameObject& canvas) {
    auto* scaler = canvas.GetComponent<engine::CanvasScaler>();
    // An existing scaler is reused, so calling this again adjusts it rather than adding a second
    // one.
    if (!scaler) scaler = &canvas.AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // A 2560 x 1080 window has ratios 1.33 and 1; the scale becomes 1 and the canvas 2560 wide,
    // 320 units past the reference on each side when centred.
    scaler->referenceResolution = {kReferenceWidth, kReferenceHeight};
    // Expand takes the smaller of the two ratios: the limiting side.
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
}

engine::GameObject& CreateReferenceCanvas(engine::Scene& scene, std::string name) {
    return MakeCanvas(engine::CreateUiRoot(scene, std::move(name)));
}

engine::GameObject& CreateReferenceCanvas(engine::GameObject& parent, std::string name) {
    return MakeCanvas(engine::CreateUiObject(parent, std::move(name)));
}

void StretchOverParent(engine::GameObject& element) {
    engine::RectTransform& rect = engine::RectOf(element);
    // With anchors on opposite corners the size delta is relative to the parent's size, so zero
    // matches it exactly and keeps matching when it resizes.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
}

}  // namespace GameManager
