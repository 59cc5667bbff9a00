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

constexpr engine::Color kYellow{0.937f, 0.839f, 0.180f, 1};  // the trivia lead-in's

engine::Scrollbar& BuildProgressBar(engine::GameObject& canvas) {
    engine::ControlStyle style;
    style.handle = {1, 1, 1, 0.25f};            // the track
    style.background = {1, 0.953f, 0.659f, 1};  // the handle: the bright head of the fill
    engine::Scrollbar& bar =
        engine::DefaultControls::CreateScrollbar(canvas, "LoadingProgress", {1600, 16}, style);
    PinToBottom(bar.gameObject(), 40, 16);
    // It only shows progress: the player cannot drag it, and it keeps its colours.
    bar.SetInteractable(false);
    bar.SetTransition(engine::Selectable::Transition::None);
    bar.SetSize(0.1f);
    bar.SetValue(0);

    // What is done fills the track up to the head, so the bar reads as progress, not as a slider.
    engine::GameObject& fill = engine::CreateUiObject(bar.gameObject(), "Fill");
    fill.transform().SetAsFirstSibling();
    fill.AddComponent<engine::Image>().SetColor(kYellow);
    engine::RectTransform& fillRect = engine::RectOf(fill);
    const auto follow = [fill = engine::Ref<engine::RectTransform>(fillRect), &bar](float value) {
        if (!fill) return;
        fill->SetAnchors({0, 0}, {value * (1 - bar.size()) + bar.size(), 1});
        fill->SetSizeDelta({0, 0});
        fill->SetAnchoredPosition({0, 0});
    };
    follow(bar.value());
    bar.onValueChanged.AddListener(follow);
    return bar;
}

// A dark band along the bottom, so the trivia line and the bar read on any illustration.
void BuildCaptionBand(engine::GameObject& canvas) {
    engine::GameObject& band = engine::CreateUiObject(canvas, "CaptionBand");
    engine::RectTransform& rect = engine::RectOf(band);
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetSizeDelta({0, 210});
    rect.SetAnchoredPosition({0, 0});
    band.AddComponent<engine::Image>().SetColor({0.10f, 0.07f, 0.16f, 0.62f});
}

void BuildLoadingCanvas(engine::GameObject& root) {
    engine::GameObject& canvas = CreateReferenceCanvas(root, "Canvas");
    canvas.GetComponent<engine::Canvas>()->SetSortingOrder(kLoadingSortingOrder);

    // Background first: it covers (and blocks the pointer over) the whole scene below.
    engine::GameObject& imageObject = engine::CreateUiObject(canvas, "LoadingIMG");
    auto& image = imageObject.AddComponent<engine::Image>();
    image.SetColor(engine::Color::White());
    imageObject.AddComponent<Common::BGScaler>();

    BuildCaptionBand(canvas);
    engine::GameObject& titleObject = engine::CreateUiObject(canvas, "LoadingTitle");
    // Room for two lines: the longest trivia lines do not fit one.
    PinToBottom(titleObject, 72, 112);
    auto& title = titleObject.AddComponent<engine::Text>();
    title.SetFontSize(36);
    title.SetResizeTextForBestFit(true);
    title.SetResizeTextSizes(26, 36);
    title.SetAlignment(engine::TextAnchor::MiddleCenter);
    title.SetColor(engine::Color::White());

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
