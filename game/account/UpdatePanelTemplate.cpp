/*
 * Builds the update screen: a progress bar and status line near the bottom, a hidden skip button,
 * and a hidden new-version panel with scrolling change notes. The builder creates and places the
 * parts, then stores pointers to those that change in HotUpdateControler, and binds the buttons to
 * its Close and OpenWeb methods. The later button, the skip button and Escape all lead to Close.
 * The parts live under the same root as the controller that points to them.
 */
#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/account/HotUpdateControler.h"
#include "game/account/StartScreenContent.h"
#include "game/account/StartScreenLook.h"
#include "game/account/StartScreenPaths.h"
#include "game/frame/popup/PopupAppear.h"
#include "game/frame/popup/PopupArt.h"
#include "game/frame/popup/PopupLayer.h"
#include "game/ui/TemplateKit.h"

namespace GameManager {
namespace {

using namespace TemplateKit;
namespace Art = Common::PopupArt;

constexpr engine::Vector2 kCardSize{1200, 720};
constexpr engine::Vector2 kNotesSize{1040, 340};
constexpr engine::Vector2 kButtonSize{360, 112};
constexpr ButtonLook kPrimaryButton{
    .picture = Art::ButtonPrimary, .fallback = Art::Lilac, .labelColor = engine::Color::White()};
constexpr ButtonLook kSecondaryButton{
    .picture = Art::ButtonSecondary, .fallback = Art::Cream, .labelColor = Art::Ink};

/// A picture on an image that the slider built, when the package has it.
void Dress(engine::Image* image, engine::Resources& resources, std::string_view picture) {
    if (!image) return;
    if (auto sprite = OptionalPicture(resources, picture)) {
        image->SetSprite(std::move(sprite));
        // The image still has the colour of the control style, which would tint the picture; white
        // shows the picture's own colours. Without a picture that style colour stays as the look
        // of the part.
        image->SetColor(engine::Color::White());
    }
}

engine::Slider& ProgressBar(engine::GameObject& root, engine::Resources& resources) {
    engine::ControlStyle style;
    style.handle = Art::Cream;  // the track
    style.fill = Art::Lilac;
    style.background = {1, 0xD6 / 255.0f, 0x6E / 255.0f, 1};  // the knob: star gold
    engine::Slider& slider = engine::DefaultControls::CreateSlider(root, "Slider", {1200, 40}, style);
    engine::RectTransform& rect = engine::RectOf(slider.gameObject());
    // Anchor and pivot are both at the bottom centre, so the bar keeps its distance from the lower
    // edge at any canvas height: 40 high and starting at 96, it ends at 136, below the status line
    // placed at 146.
    rect.SetAnchors({0.5f, 0}, {0.5f, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetAnchoredPosition({0, 96});
    // A full bar is 100, so progress is given to it in percent.
    slider.SetMaxValue(100);
    slider.SetValue(0);
    // It shows progress; the player cannot move it, and it keeps its colours.
    slider.SetInteractable(false);
    slider.SetTransition(engine::Selectable::Transition::None);
    // The paths below are the hierarchy that CreateSlider builds. Dress accepts a missing image,
    // but the objects themselves must exist under these names.
    engine::GameObject& bar = slider.gameObject();
    Dress(bar.FindDescendant("Background")->GetComponent<engine::Image>(), resources,
          "Texture2D/UI/ProgressTrack");
    Dress(bar.FindDescendant("Fill Area/Fill")->GetComponent<engine::Image>(), resources,
          "Texture2D/UI/ProgressFill");
    Dress(bar.FindDescendant("Handle Slide Area/Handle")->GetComponent<engine::Image>(), resources,
          "Texture2D/UI/ProgressKnob");
    return slider;
}

/// The scroll area of the change notes; returns the notes text.
engine::Text& NotesArea(engine::GameObject& card, HotUpdateControler& controller) {
    engine::ControlStyle style;
    style.background = {1, 1, 1, 0.6f};
    style.handle = {Art::Lilac.r, Art::Lilac.g, Art::Lilac.b, 0.35f};  // the scroll bar's track
    style.fill = Art::Lilac;
    engine::ScrollRect& scroll =
        engine::DefaultControls::CreateScrollView(card, "Notes", kNotesSize, true, style);
    // Only vertical scrolling is left on, and Clamped stops it at the ends of the notes instead of
    // letting it spring past them.
    scroll.horizontal = false;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    engine::RectOf(scroll.gameObject()).SetAnchoredPosition({0, -10});
    if (engine::Scrollbar* bar = scroll.verticalScrollbar()) {
        if (auto* handle = bar->gameObject().FindDescendant("Sliding Area/Handle"))
            handle->GetComponent<engine::Image>()->SetColor(Art::LilacDeep);
    }

    engine::RectTransform& content = *scroll.content();
    engine::GameObject& notesObject = engine::CreateUiObject(content.gameObject(), "UpdateContent");
    engine::RectTransform& notesRect = engine::RectOf(notesObject);
    // Pinned to the top edge and stretched across, the text grows downward. The -48 is a
    // difference from the parent's width: with a content 1000 wide the text gets 952, with 24 free
    // on each side.
    notesRect.SetAnchors({0, 1}, {1, 1});
    notesRect.SetPivot({0.5f, 1});
    notesRect.SetSizeDelta({-48, 0});
    engine::Text& notes = Label(notesObject, "", 32, Art::Ink, engine::TextAnchor::UpperLeft);
    notes.SetLineSpacing(1.15f);
    // The height above is 0 only as a start; the fitter sets it from the text, so longer notes get
    // a taller rectangle to scroll through.
    notesObject.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    ScrollByLines(scroll, notes);

    controller.View_Content = &content;
    controller.UpdateContent = &notes;
    return notes;
}

void BuildNewVersionPanel(engine::GameObject& root, engine::Resources& resources,
                          HotUpdateControler& controller) {
    engine::GameObject& popup = Stretched(root, "Popup");
    // Switched off before anything is added to it, so the panel is out of sight when the screen
    // opens. The controller gets the object itself and can switch it on as a whole.
    popup.SetActive(false);
    controller.Popup = &popup;

    engine::GameObject& card =
        Placed(popup, "Card", {.anchor = {0.5f, 0.5f}, .position = {0, 40}, .size = kCardSize});
    // An image without a sprite means that the picture was missing; the title bar below uses this
    // to decide whether to paint its own band.
    const bool drawnCard =
        Fill(card, resources, StartScreenPaths::UpdateCard, Art::Cream).sprite() != nullptr;
    card.AddComponent<Common::PopupAppear>().fromScale = 0.85f;

    engine::GameObject& header = Placed(card, "TitleBar", {.anchor = {0.5f, 1}, .size = {kCardSize.x, 120}});
    // The card's picture has its lilac header band; a plain card gets one here.
    if (!drawnCard) Fill(header, Art::Lilac).SetRaycastTarget(false);
    engine::Text& heading = Label(Stretched(header, "Title", {0, 0, 0, 8}), "发现新版本", 48,
                                  engine::Color::White(), engine::TextAnchor::MiddleCenter);
    heading.SetFontStyle(engine::FontStyle::Bold);
    engine::Text& version =
        Label(Placed(card, "Text_GameVer", {.anchor = {0.5f, 1}, .position = {0, -132}, .size = {1040, 64}}),
              "", 38, Art::Ink, engine::TextAnchor::MiddleCenter);
    controller.Text_GameVer = &version;

    NotesArea(card, controller);

    // At -220 and 220 with a width of 360, the two buttons cover -400 to -40 and 40 to 400,
    // leaving 80 between them.
    engine::Button& later =
        LabelledButton(card, resources, "CloseButton", "稍后再说", kSecondaryButton,
                       {.anchor = {0.5f, 0}, .position = {-220, 40}, .size = kButtonSize});
    engine::Button& download =
        LabelledButton(card, resources, "DownloadButton", "前往下载", kPrimaryButton,
                       {.anchor = {0.5f, 0}, .position = {220, 40}, .size = kButtonSize});
    const engine::Ref<HotUpdateControler> panel(&controller);
    later.onClick.AddListener(engine::Bind(panel, &HotUpdateControler::Close));
    // Escape puts the update off, as "稍后再说" does.
    popup.AddComponent<Common::PopupLayer>().onEscape = engine::Bind(panel, &HotUpdateControler::Close);
    download.onClick.AddListener(engine::Bind(panel, &HotUpdateControler::OpenWeb));
}

void BuildUpdatePanel(engine::GameObject& root, engine::Resources& resources) {
    StartScreenLook::CoverParent(root);
    auto& controller = root.AddComponent<HotUpdateControler>();
    StartScreenLook::Backdrop(root, resources);

    // The slider is a component on its own object under the root, so its address stays valid after
    // ProgressBar returns.
    controller.Slider = &ProgressBar(root, resources);
    engine::GameObject& info =
        Placed(root, "Text_Info", {.anchor = {0.5f, 0}, .position = {0, 146}, .size = {1200, 60}});
    engine::Text& status = Label(info, "正在检查更新…", 34, Art::Ink, engine::TextAnchor::MiddleCenter);
    controller.Text_Info = &status;

    engine::Button& skip = LabelledButton(root, resources, "SkipButton", "跳过", kSecondaryButton,
                                          {.anchor = {0.5f, 0}, .position = {0, 216}, .size = kButtonSize});
    // Hidden at first. The controller is given the whole object, not the button component, since
    // visibility is set on the object.
    skip.gameObject().SetActive(false);
    skip.onClick.AddListener(engine::Bind(engine::Ref(&controller), &HotUpdateControler::Close));
    controller.SkipButton = &skip.gameObject();

    // Added last, after the parts of the screen that the panel has to cover.
    BuildNewVersionPanel(root, resources, controller);
}

}  // namespace

// The second function passed here creates the root with a RectTransform, which CoverParent needs
// to stretch it over the canvas.
void RegisterUpdatePanelTemplate(engine::Resources& resources) {
    engine::Resources* source = &resources;
    resources.RegisterTemplate(
        StartScreenPaths::UpdatePanel,
        [source](engine::GameObject& root) { BuildUpdatePanel(root, *source); },
        [] { return std::make_unique<engine::RectTransform>(); });
}

}  // namespace GameManager
