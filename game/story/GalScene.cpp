/*
 * Builds the plot screen in code: the audio sources, the canvas with its layers, and last the
 * GalManager, which is handed the controllers it works with. Canvas children are created from back
 * to front, so the order of creation decides what covers what. Presses on the scene's buttons
 * reach the player through PlayerButtons, which bridges the time between building a button and
 * having a player. Characters, choice buttons and the wait and history windows are templates,
 * built apart from the scene. RegisterGalContent ties all this to an engine and has to run before
 * the scene or a template is asked for.
 */
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Bind.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/frame/AppAudio.h"
#include "game/frame/InterfaceCanvas.h"
#include "game/frame/loading/BGScaler.h"
#include "game/frame/popup/PopupLayer.h"
#include "game/story/GalArt.h"
#include "game/story/GalComponent_Choice.h"
#include "game/story/GalController_BackImg.h"
#include "game/story/GalController_BlackWait.h"
#include "game/story/GalController_CharacterAnimate.h"
#include "game/story/GalController_CharacterImg.h"
#include "game/story/GalController_CharacterMessage.h"
#include "game/story/GalController_Choice.h"
#include "game/story/GalController_Reply.h"
#include "game/story/GalController_StartTitile.h"
#include "game/story/GalController_Text.h"
#include "game/story/GalKeyboard.h"
#include "game/story/GalManager.h"
#include "game/story/StoryContent.h"
#include "game/story/StoryPaths.h"
#include "game/ui/HoverHighlight.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::GalPlot {

namespace {

using namespace TemplateKit;

constexpr const char* kTypingSound = "Audio/Effict/typing";
// Shared by the control bar and the history window's close button, so a change here shows in both.
constexpr ButtonLook kBarButton{
    .picture = GalArt::BarButton, .fallback = GalArt::Lilac, .labelColor = GalArt::Ink};

/// The buttons that act on the scene's player. The player is built last, on "EventSystem", so the
/// buttons are noted while the canvas is built and wired to that player once it exists.
class PlayerButtons {
public:
    using Action = void (GalManager::*)();

    // Only notes the pair; the button does nothing for the player until WireTo runs.
    void Add(engine::Button& button, Action action) { m_buttons.push_back({engine::Ref(&button), action}); }

    // Adds one listener per noted button. Call it once, after the last Add: a second call would
    // make each press act twice, and a button added later would stay unwired.
    void WireTo(GalManager& player) const {
        for (const auto& [button, action] : m_buttons) {
            button->onClick.AddListener(engine::Bind(engine::Ref(&player), action));
        }
    }

private:
    std::vector<std::pair<engine::Ref<engine::Button>, Action>> m_buttons;
};

// Builds the box at the bottom middle of the canvas, with the name plate, the text and the next
// arrow as its children. Both labels start empty; the returned controller gets references to them
// and to the arrow's object.
GalController_Text& BuildDialog(engine::GameObject& canvas, engine::Resources& resources,
                                PlayerButtons& playerButtons) {
    engine::GameObject& box =
        Placed(canvas, "Dialog", {.anchor = {0.5f, 0}, .position = {0, 24}, .size = {1800, 300}});
    // The frame is decoration: with raycasts off, the picture does not catch presses meant for
    // what lies beneath it.
    Fill(box, resources, GalArt::DialogBox, GalArt::Cream).SetRaycastTarget(false);
    auto& controller = box.AddComponent<GalController_Text>();

    engine::GameObject& plate =
        Placed(box, "NamePlate", {.anchor = {0, 1}, .position = {48, 56}, .size = {640, 88}});
    Fill(plate, resources, GalArt::NamePlate, GalArt::PlateViolet).SetRaycastTarget(false);
    engine::Text& name = Label(Stretched(plate, "Name", {36, 24, 0, 6}), "", 50, engine::Color::White(),
                               engine::TextAnchor::MiddleLeft);
    // A name wider than the plate runs on in one line instead of wrapping out of the plate's
    // height.
    name.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);

    engine::Text& content = Label(Stretched(box, "Content", {72, 150, 64, 40}), "", 42, GalArt::Ink,
                                  engine::TextAnchor::UpperLeft);
    content.SetLineSpacing(1.2f);

    engine::GameObject& next =
        Placed(box, "Button_Next", {.anchor = {1, 0}, .position = {-40, 36}, .size = {88, 88}});
    Fill(next, resources, GalArt::NextArrow, GalArt::Lilac);
    engine::Button& nextButton = next.AddComponent<engine::Button>();
    OBJScripts::HoverHighlight::Give(nextButton);
    playerButtons.Add(nextButton, &GalManager::Button_Click_NextPlot);

    controller.Text_TextContent = &content;
    controller.Text_CharacterName = &name;
    controller.Button_Next = &next;
    return controller;
}

// Expects to be called after the other canvas parts: as the last child, the card lies over the
// dialogue box, the choices and the control bar.
GalController_StartTitile& BuildTitleCard(engine::GameObject& canvas, engine::Resources& resources) {
    engine::GameObject& card = Stretched(canvas, "StartTitile");
    Fill(card, GalArt::Night);  // takes every press while it shows
    card.AddComponent<Common::BGScaler>().textureOriginSize = {GameManager::kReferenceWidth,
                                                               GameManager::kReferenceHeight};
    auto& controller = card.AddComponent<GalController_StartTitile>();
    engine::GameObject& frame = Placed(card, "Imageframe", {.anchor = {0.5f, 0.5f}, .size = {1280, 320}});
    engine::Image& frameImage = Fill(frame, resources, GalArt::TitleFrame, GalArt::TitleFramePaper);
    frameImage.SetRaycastTarget(false);
    engine::Text& title = Label(Stretched(frame, "Title", {80, 80, 40, 40}), "", 84, GalArt::Ink,
                                engine::TextAnchor::MiddleCenter);
    title.SetFontStyle(engine::FontStyle::Bold);
    controller.Imageframe = &frameImage;
    controller.Title = &title;
    return controller;
}

// Lays out five buttons, 150 wide with gaps of 16, in a bar 5 * 150 + 4 * 16 = 814 wide. The
// counts in that width are written by hand, so a control added to or taken from the table needs
// them changed too.
void BuildControlBar(engine::GameObject& canvas, engine::Resources& resources, PlayerButtons& playerButtons) {
    engine::GameObject& bar = Placed(
        canvas, "ControlBar", {.anchor = {1, 1}, .position = {-24, -24}, .size = {5 * 150 + 4 * 16, 72}});
    const struct {
        const char* name;
        const char* label;
        PlayerButtons::Action action;
    } controls[] = {
        {"Next", "继续", &GalManager::Button_Click_NextPlot},
        {"FastMode", "快进", &GalManager::Button_Click_FastMode},
        {"Skip", "跳过", &GalManager::Button_Click_Skip},
        {"Reply", "回顾", &GalManager::Button_Click_Reply},
        {"Close", "退出", &GalManager::Button_Click_Close},
    };
    // The offset grows by 166 per button: 0, 166, 332, 498, 664. The last button ends at 664 + 150
    // = 814, exactly the bar's width.
    float x = 0;
    for (const auto& control : controls) {
        engine::Button& button = LabelledButton(bar, resources, control.name, control.label, kBarButton,
                                                {.anchor = {0, 0.5f}, .position = {x, 0}, .size = {150, 72}});
        playerButtons.Add(button, control.action);
        x += 150 + 16;
    }
}

// Play-on-awake is switched off, so a new source stays silent until something plays it.
engine::AudioSource& SoundPlayer(engine::GameObject& parent, std::string name) {
    auto& source = parent.CreateChild(std::move(name)).AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    return source;
}

// Works in a fixed order: sound, then the canvas layers from back to front, then the player. The
// player comes last because it takes references to the controllers made before it.
void BuildGalScene(engine::Scene& scene) {
    engine::Resources& resources = engine::Engine::Current().resources();

    engine::GameObject& audio = scene.CreateRoot("AudioSystem");
    using GameManager::AppAudio;
    AppAudio::Route(SoundPlayer(audio, "Character_Voice"), AppAudio::Channel::Voice);
    AppAudio::Route(SoundPlayer(audio, "BackMix"), AppAudio::Channel::Music);
    engine::AudioSource& typing = SoundPlayer(audio, "TextMix");
    AppAudio::Route(typing, AppAudio::Channel::Effect);
    // A looping source does not end by itself, so whoever starts the typing sound also has to stop
    // it.
    typing.SetLoop(true);
    // A missing clip costs only the sound: the error is logged and the rest of the scene is still
    // built.
    try {
        typing.SetClip(engine::AudioClip::FromResource(kTypingSound));
    } catch (const std::exception& error) {
        engine::Debug::LogError("Plot scene: no typing sound: " + std::string(error.what()));
    }

    engine::GameObject& canvas = GameManager::CreateReferenceCanvas(scene, "MainCanvas");

    // The first child of the canvas, so the background lies behind everything added later.
    engine::GameObject& back = Stretched(canvas, "BackImg");
    Fill(back, GalArt::Night).SetRaycastTarget(false);
    // Backgrounds cover the window in their own shape, cut at the sides or at top and bottom.
    back.AddComponent<Common::BGScaler>().textureOriginSize = {GameManager::kReferenceWidth,
                                                               GameManager::kReferenceHeight};
    auto& backImg = back.AddComponent<GalController_BackImg>();

    engine::GameObject& stage = Stretched(canvas, "CharacterImg");
    Fill(stage, GalArt::Clear).SetRaycastTarget(false);
    auto& characterImg = stage.AddComponent<GalController_CharacterImg>();

    // Below the dialogue box and the controls, so a press anywhere else on the stage is a tap.
    engine::GameObject& touch = Stretched(canvas, "TouchBack");
    // The fill is invisible but keeps its raycasts, unlike the two layers beneath it, which gives
    // the button an area to be pressed.
    Fill(touch, GalArt::Clear);
    // Needed only during the build. The listeners made by WireTo hold their own references to the
    // player, so this list may go when the function returns.
    PlayerButtons playerButtons;
    auto& touchButton = touch.AddComponent<engine::Button>();
    playerButtons.Add(touchButton, &GalManager::Button_Click_NextPlot);
    // Taps on the stage are off at first. The player gets this object and the keyboard component
    // gets its button, so both work with the same touch area.
    touch.SetActive(false);

    GalController_Text& text = BuildDialog(canvas, resources, playerButtons);

    engine::GameObject& choices =
        Placed(canvas, "Choice", {.anchor = {0.5f, 0.5f}, .position = {0, 80}, .size = {900, 520}});
    // Stacks the choice buttons in the middle of the area. With forced expansion off, spare room
    // does not stretch them: three buttons take 3 * 110 + 2 * 28 = 386 of the 520 units of height.
    auto& column = choices.AddComponent<engine::VerticalLayoutGroup>();
    column.SetSpacing(28);
    column.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    column.SetChildForceExpandWidth(false);
    column.SetChildForceExpandHeight(false);
    auto& choice = choices.AddComponent<GalController_Choice>();

    // The bar goes above the choices and the title card above the bar, so while the card shows,
    // the bar's buttons cannot be pressed.
    BuildControlBar(canvas, resources, playerButtons);
    GalController_StartTitile& title = BuildTitleCard(canvas, resources);

    engine::GameObject& eventSystem = scene.CreateRoot("EventSystem");
    eventSystem.AddComponent<engine::EventSystem>();
    auto& player = eventSystem.AddComponent<GalManager>();
    player.Gal_Text = &text;
    player.Gal_CharacterImg = &characterImg;
    player.Gal_Choice = &choice;
    player.Gal_BackImg = &backImg;
    player.Gal_StartTitile = &title;
    player.TouchBack = &touch;
    // Has to follow the last Add: the touch area, the dialogue arrow and the bar's buttons are all
    // noted by now.
    playerButtons.WireTo(player);
    eventSystem.AddComponent<GalKeyboard>().TouchBack = &touchButton;
}

// Fills the root of a character template. Image, animation and message components share this one
// object.
void BuildCharacter(engine::GameObject& root) {
    engine::RectTransform& rect = engine::RectOf(root);
    // Standing on the bottom edge; the slots move it sideways only.
    rect.SetAnchors({0.5f, 0}, {0.5f, 0});
    // With the pivot at the bottom middle, a change of size grows the figure upwards and equally
    // to both sides, and its feet stay on the edge.
    rect.SetPivot({0.5f, 0});
    rect.SetAnchoredPosition({0, 0});
    // The size starts at zero and the image without a picture, so a fresh character shows nothing
    // until both are set.
    rect.SetSizeDelta({0, 0});
    root.AddComponent<engine::Image>().SetRaycastTarget(false);
    root.AddComponent<GalController_CharacterAnimate>();
    root.AddComponent<GalController_CharacterMessage>();
}

void BuildChoiceButton(engine::GameObject& root, engine::Resources& resources) {
    engine::RectOf(root).SetSizeDelta({900, 110});
    // The column arranges its children by their layout elements, so the size set on the rectangle
    // is repeated here as the preferred size. Keep the two alike.
    auto& size = root.AddComponent<engine::LayoutElement>();
    size.SetPreferredWidth(900);
    size.SetPreferredHeight(110);
    Fill(root, resources, GalArt::ChoiceButton, GalArt::Cream);
    auto& button = root.AddComponent<engine::Button>();
    OBJScripts::HoverHighlight::Give(button);
    auto& choice = root.AddComponent<GalComponent_Choice>();
    choice._Title = &Label(Stretched(root, "Text", {40, 40, 0, 10}), "", 40, GalArt::Ink,
                           engine::TextAnchor::MiddleCenter);
    // The press goes to the choice component on this same object, so each button made from the
    // template answers for its own choice.
    button.onClick.AddListener(engine::Bind(engine::Ref(&choice), &GalComponent_Choice::Button_Click_JumpTo));
}

// The black image covers the window but starts with alpha 0, so opening the canvas darkens nothing
// by itself. The resources parameter is there for the signature that window builders share.
void BuildWaitCanvas(engine::GameObject& root, engine::Resources&) {
    engine::Image& black = Fill(Stretched(root, "Black"), {0, 0, 0, 0});
    root.AddComponent<GalController_BlackWait>().image = &black;
}

// Builds the history window: backdrop, panel, scroll view, scrollbar and close button. Escape and
// the close button are bound to the same controller method, so both ways out behave alike.
void BuildReplyCanvas(engine::GameObject& root, engine::Resources& resources) {
    auto& controller = root.AddComponent<GalController_Reply>();
    auto& layer = root.AddComponent<Common::PopupLayer>();
    layer.SetBackdrop(Fill(Stretched(root, "Backdrop"), {GalArt::Ink.r, GalArt::Ink.g, GalArt::Ink.b, 0.6f}));
    layer.onEscape = engine::Bind(engine::Ref(&controller), &GalController_Reply::Button_Click_Close);
    engine::GameObject& panel = Placed(root, "Panel", {.anchor = {0.5f, 0.5f}, .size = {1600, 940}});
    Fill(panel, resources, GalArt::HistoryPanel, GalArt::Cream);
    engine::Text& heading =
        Label(Placed(panel, "Title", {.anchor = {0.5f, 1}, .position = {0, -24}, .size = {600, 80}}), "回顾",
              52, GalArt::Ink, engine::TextAnchor::MiddleCenter);
    heading.SetFontStyle(engine::FontStyle::Bold);

    engine::GameObject& view =
        Placed(panel, "Scroll View", {.anchor = {0.5f, 0}, .position = {-20, 40}, .size = {1460, 760}});
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    engine::GameObject& viewport = Stretched(view, "Viewport");
    // The clear fill gives the scroll view a surface to be hit between and beside the lines, not
    // only on the text.
    Fill(viewport, GalArt::Clear);
    viewport.AddComponent<engine::RectMask2D>();
    engine::GameObject& content = engine::CreateUiObject(viewport, "Content");
    engine::RectTransform& contentRect = engine::RectOf(content);
    // The anchored position runs from the viewport's bottom middle to the content's top left
    // corner. In a viewport of 1460 by 760, {-730, 760} puts that corner on the viewport's top
    // left. With the pivot at the top, added height extends downwards.
    contentRect.SetAnchors({0.5f, 0}, {0.5f, 0});
    contentRect.SetPivot({0, 1});
    contentRect.SetSizeDelta({1428, 760});
    engine::GameObject& lines = engine::CreateUiObject(content, "ReplyText");
    engine::RectTransform& linesRect = engine::RectOf(lines);
    linesRect.SetAnchors({0, 1}, {0, 1});
    linesRect.SetPivot({0, 1});
    // Only the width is fixed, so lines wrap at 1428. The height of 0 is a start value that the
    // size fitter below replaces with the height the text needs.
    linesRect.SetSizeDelta({1428, 0});
    engine::Text& text = Label(lines, "", 38, GalArt::Ink, engine::TextAnchor::UpperLeft);
    text.SetLineSpacing(1.25f);
    text.SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    lines.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll.SetViewport(&engine::RectOf(viewport));
    // The scroll view moves Content, while the fitter resizes only ReplyText inside it. Content's
    // height does not follow by itself, which is why the controller is given both rectangles.
    scroll.SetContent(&contentRect);
    scroll.horizontal = false;
    ScrollByLines(scroll, text);

    // Shares the scroll view's bottom offset of 40 and height of 760, so the track runs level with
    // the visible lines.
    engine::GameObject& barObject =
        Placed(panel, "Scrollbar", {.anchor = {1, 0}, .position = {-48, 40}, .size = {24, 760}});
    Fill(barObject, {GalArt::Ink.r, GalArt::Ink.g, GalArt::Ink.b, 0.15f});
    auto& bar = barObject.AddComponent<engine::Scrollbar>();
    bar.SetDirection(engine::Scrollbar::Direction::BottomToTop);
    engine::GameObject& handle = Stretched(barObject, "Handle");
    Fill(handle, GalArt::Lilac);
    bar.SetHandleRect(&engine::RectOf(handle));
    scroll.SetVerticalScrollbar(&bar);

    engine::Button& close = LabelledButton(panel, resources, "Close", "关闭", kBarButton,
                                           {.anchor = {1, 1}, .position = {-32, -28}, .size = {150, 72}});
    close.onClick.AddListener(
        engine::Bind(engine::Ref(&controller), &GalController_Reply::Button_Click_Close));

    controller.Content = &contentRect;
    controller.ReplyText = &linesRect;
    controller.Scrollbar = &bar;
}

}  // namespace

// Call it once for each engine, as the registrations go into that engine's scenes and resources.
void RegisterGalContent(engine::Engine& engine) {
    engine::Resources& resources = engine.resources();
    // The plot screen's own pictures decode on workers behind the loading screen.
    std::vector<engine::ResourceRequest> pictures;
    for (std::string_view picture :
         {GalArt::DialogBox, GalArt::NamePlate, GalArt::NextArrow, GalArt::BarButton, GalArt::TitleFrame,
          GalArt::ChoiceButton, GalArt::HistoryPanel}) {
        pictures.push_back(engine::Resources::PreloadPicture(std::string(picture)));
    }
    engine.scenes().Register({StoryPaths::PlotScene, BuildGalScene, {}, std::move(pictures)});
    // The second function makes the root's transform. It has to be a RectTransform, because the
    // builder lays out the root as a UI rectangle.
    resources.RegisterTemplate(StoryPaths::Character, BuildCharacter,
                               [] { return std::make_unique<engine::RectTransform>(); });
    // The builder runs after this function has returned, so it captures a copied pointer. The
    // resources must live as long as the template registered in them.
    engine::Resources* source = &resources;
    resources.RegisterTemplate(
        StoryPaths::ChoiceButton, [source](engine::GameObject& root) { BuildChoiceButton(root, *source); },
        [] { return std::make_unique<engine::RectTransform>(); });
    // Both windows use the same sorting order, so neither is placed above the other by that
    // number.
    RegisterWindowTemplate(resources, StoryPaths::WaitCanvas, GalArt::OverlaySortingOrder, BuildWaitCanvas);
    RegisterWindowTemplate(resources, StoryPaths::ReplyCanvas, GalArt::OverlaySortingOrder, BuildReplyCanvas);
}

}  // namespace ScenesScripts::GalPlot
