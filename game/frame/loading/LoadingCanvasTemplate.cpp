#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/frame/InterfaceCanvas.h"
#include "game/frame/loading/BGScaler.h"
#include "game/frame/loading/LoadingArt.h"
#include "game/frame/loading/LoadingContent.h"
#include "game/frame/loading/LoadingPaths.h"
#include "game/frame/loading/LoadingSceneUIController.h"

namespace GameManager {
namespace {

// Above every other canvas, popups included.
constexpr int kLoadingSortingOrder = 32767;
constexpr float kSideMargin = 160;

// Pinned to the bottom edge of the canvas, stretched across it less the margins.
void PinToBottom(engine::GameObject& element, float bottom, float height) {
    engine::RectTransform& rect = engine::RectOf(element);
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetSizeDelta({-2 * kSideMargin, height});
    rect.SetAnchoredPosition({0, bottom});
}

engine::Scrollbar& BuildProgressBar(engine::GameObject& canvas) {
    engine::ControlStyle style;
    style.handle = {0, 0, 0, 0.5f};                  // the track
    style.background = {0.937f, 0.839f, 0.180f, 1};  // the handle, in the trivia lead-in's yellow
    engine::Scrollbar& bar =
        engine::DefaultControls::CreateScrollbar(canvas, "LoadingProgress", {1600, 16}, style);
    PinToBottom(bar.gameObject(), 40, 16);
    // It only shows progress: the player cannot drag it, and it keeps its colours.
    bar.SetInteractable(false);
    bar.SetTransition(engine::Selectable::Transition::None);
    bar.SetSize(0.1f);
    bar.SetValue(0);
    return bar;
}

void BuildLoadingCanvas(engine::GameObject& root) {
    engine::GameObject& canvas = CreateReferenceCanvas(root, "Canvas");
    canvas.GetComponent<engine::Canvas>()->SetSortingOrder(kLoadingSortingOrder);

    // Background first: it covers (and blocks the pointer over) the whole scene below.
    engine::GameObject& imageObject = engine::CreateUiObject(canvas, "LoadingIMG");
    auto& image = imageObject.AddComponent<engine::Image>();
    image.SetColor(engine::Color::White());
    imageObject.AddComponent<Common::BGScaler>();

    engine::GameObject& band = engine::CreateUiObject(canvas, "LoadingBand");
    engine::RectTransform& bandRect = engine::RectOf(band);
    bandRect.SetAnchors({0, 0}, {1, 0});
    bandRect.SetPivot({0.5f, 0});
    bandRect.SetSizeDelta({0, LoadingArt::TriviaBandHeight});
    bandRect.SetAnchoredPosition({0, 0});
    auto& bandImage = band.AddComponent<engine::Image>();
    bandImage.SetColor(LoadingArt::TriviaBand);
    bandImage.SetRaycastTarget(false);

    engine::GameObject& titleObject = engine::CreateUiObject(canvas, "LoadingTitle");
    PinToBottom(titleObject, 72, 80);
    auto& title = titleObject.AddComponent<engine::Text>();
    title.SetFontSize(36);
    title.SetAlignment(engine::TextAnchor::MiddleCenter);
    title.SetColor(LoadingArt::TriviaText);

    engine::Scrollbar& progress = BuildProgressBar(canvas);

    auto& controller = root.AddComponent<LoadingSceneUIController>();
    controller.LoadingIMG = image;
    controller.LoadingTitle = title;
    controller.LoadingProgress = progress;
}

}  // namespace

void RegisterLoadingContent(engine::Engine& engine) {
    engine.resources().RegisterTemplate(LoadingPaths::LoadingCanvas, BuildLoadingCanvas);
}

}  // namespace GameManager
