/*
 * Builds the focus clock's scene in code and registers it with the scene manager.
 * BuildFocusClockScene creates the FocusClockManager first, then passes it to the helpers, which
 * create her, the ring, the buttons and the status line and store references to them in its
 * fields. Button clicks lead back to its methods, while the music button opens a popup by itself.
 * The pictures named at registration are those the helpers later ask for by the same paths.
 */
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Bind.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/focus/FocusAnimations.h"
#include "game/focus/FocusArt.h"
#include "game/focus/FocusClockManager.h"
#include "game/focus/FocusContent.h"
#include "game/focus/FocusLook.h"
#include "game/focus/FocusPaths.h"
#include "game/focus/MusicItemControler.h"
#include "game/focus/MusicLyricLine.h"
#include "game/focus/QuibbetClockStateManager.h"
#include "game/frame/InterfaceCanvas.h"
#include "game/frame/loading/BGScaler.h"
#include "game/frame/popup/PopupArt.h"
#include "game/lobby/LobbyArt.h"
#include "game/ui/SupperButton.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::FocusClock {

namespace {

using namespace TemplateKit;
namespace Art = Common::PopupArt;

// Her desk on the left half, the ring on the right half of the reference canvas.
constexpr engine::Vector2 kHerPosition{-430, -150};
// The ring, its label and the start button are all placed from this point, so moving it moves them
// together.
constexpr engine::Vector2 kClockPosition{470, 60};
constexpr engine::Vector2 kRingSize{560, 560};

// Returns her Image so that the caller can reach the Animator on the same object.
engine::Image& BuildHer(engine::GameObject& canvas, engine::Resources& resources) {
    engine::GameObject& her = Placed(
        canvas, "Velkie", {.anchor = {0.5f, 0.5f}, .position = kHerPosition, .size = FocusArt::FrameSize});
    FramePictures frames;
    // Keeps the order of FocusArt::Frames, on which the clips' indices rely; a missing picture
    // must still take its place in the list.
    for (std::string_view frame : FocusArt::Frames)
        frames.push_back(OptionalPicture(resources, std::string(FocusArt::FramePrefix) + std::string(frame)));
    engine::Image& image = Fill(her, FocusArt::Cream);
    // Only the first frame, "Idle1", is tested: without it her area is a cream plate at 60 %
    // opacity. This has to come before the list is moved away below.
    if (!frames.front()) image.SetColor({FocusArt::Cream.r, FocusArt::Cream.g, FocusArt::Cream.b, 0.6f});
    // She covers a large area, and as a raycast target she would catch clicks there.
    image.SetRaycastTarget(false);
    // The animator sits on the object that holds the Image, because the clips look for the Image
    // on the object they animate.
    her.AddComponent<engine::Animator>(VelkieClockController(std::move(frames)));
    her.AddComponent<QuibbetClockStateManager>();
    return image;
}

void BuildClock(engine::GameObject& canvas, engine::Resources& resources, FocusClockManager& clock) {
    engine::GameObject& face =
        Placed(canvas, "Clock", {.anchor = {0.5f, 0.5f}, .position = kClockPosition, .size = kRingSize});
    Fill(face, resources, FocusArt::RingTrack, FocusArt::LilacPale).SetRaycastTarget(false);

    engine::GameObject& ring = Stretched(face, "ClockPoint");
    // Laid over the whole track as a child of the face, so the two pictures, both 560 × 560, line
    // up.
    engine::Image& fill = Fill(ring, resources, FocusArt::RingFill, FocusArt::Gold);
    fill.SetRaycastTarget(false);
    fill.SetType(engine::Image::Type::Filled);
    // The ring fills clockwise from the top: 1800 seconds left give a fill amount of 0.5, the
    // right half down to six o'clock. FocusClockManager::ChangeTime changes only the amount; type,
    // method and origin stay as set here.
    fill.SetFillMethod(engine::Image::FillMethod::Radial360);
    fill.SetFillOrigin(static_cast<int>(engine::Image::Origin360::Top));
    fill.SetFillClockwise(true);
    // Empty until the first step of a countdown sets it.
    fill.SetFillAmount(0);
    clock.ClockPoint = fill;

    engine::GameObject& label = Placed(face, "ClockText", {.anchor = {0.5f, 0.5f}, .size = {400, 180}});
    // "0:00" is only a starting text; ChangeTime replaces it after the first full second.
    engine::Text& text = Label(label, "0:00", 132, FocusArt::Ink, engine::TextAnchor::MiddleCenter);
    text.SetFontStyle(engine::FontStyle::Bold);
    clock.ClockText = text;

    // The height works out as 60 - 280 - 100 = -320, which is 100 below the ring's lower edge at
    // -220. The button is 112 high, so a gap of 44 remains.
    OBJScripts::SupperButton& start = FocusLook::ClickButton(
        canvas, resources, "Button_Start", Art::ButtonPrimary, Art::Lilac, FocusClockManager::kStartLabel,
        {.anchor = {0.5f, 0.5f},
         .position = {kClockPosition.x, kClockPosition.y - kRingSize.y / 2 - 100},
         .size = {360, 112}});
    start.onClick.AddListener(engine::Bind(engine::Ref(&clock), &FocusClockManager::Button_Click_Game));
    // Kept so that SetButtonLabel can switch the text between start and cancel.
    clock.Button_Start = start;
}

void BuildStatusLine(engine::GameObject& canvas, FocusClockManager& clock) {
    engine::GameObject& bar =
        Placed(canvas, "SystemInfo", {.anchor = {0.5f, 1}, .position = {0, -36}, .size = {820, 84}});
    Fill(bar, FocusArt::CreamVeil).SetRaycastTarget(false);
    // Starts empty; FocusClockManager::Update writes the line as soon as it runs.
    engine::Text& text = Label(Stretched(bar, "Text_SystemInfo", {24, 24, 0, 0}), "", 36, FocusArt::Ink,
                               engine::TextAnchor::MiddleCenter);
    text.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    // The line's length varies with the battery's digits, so the size may shrink from 36 to 20 to
    // fit the bar.
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextSizes(20, 36);
    clock.Text_SystemInfo = text;
}

// Runs when the scene is built, not when it is registered. The clock must exist before the helpers
// run, since they fill in its references.
void BuildFocusClockScene(engine::Scene& scene) {
    engine::Resources& resources = engine::Engine::Current().resources();
    engine::GameObject& eventSystem = scene.CreateRoot("EventSystem");
    eventSystem.AddComponent<engine::EventSystem>();
    auto& clock = eventSystem.AddComponent<FocusClockManager>();

    // FocusClockManager::Button_Click_Game finds this object by the name "Canvas" and raises an
    // error without it, so the name must not change on one side alone.
    engine::GameObject& canvas = GameManager::CreateReferenceCanvas(scene, "Canvas");
    engine::GameObject& room = Stretched(canvas, "Room");
    Fill(room, resources, FocusArt::Room, FocusArt::Wall).SetRaycastTarget(false);
    // The room covers the window in its own shape, cut at the sides or at top and bottom.
    room.AddComponent<Common::BGScaler>().textureOriginSize = {GameManager::kReferenceWidth,
                                                               GameManager::kReferenceHeight};

    engine::Image& her = BuildHer(canvas, resources);
    // BuildHer has already added the Animator, so the lookup must come after it.
    clock.VelkieAnimate = her.gameObject().GetComponent<engine::Animator>();
    BuildClock(canvas, resources, clock);
    BuildStatusLine(canvas, clock);

    // Anchored to the upper left corner, 36 units in from both edges; the music button mirrors it
    // on the right.
    OBJScripts::SupperButton& back =
        FocusLook::ClickButton(canvas, resources, "Button_Back", ScenesScripts::Lobby::LobbyArt::ArrowLeft,
                               Art::Lilac, "", {.anchor = {0, 1}, .position = {36, -36}, .size = {112, 112}});
    back.onClick.AddListener(engine::Bind(engine::Ref(&clock), &FocusClockManager::Button_Click_Back));

    // Every song of the search popup plays here, so a new one replaces the one playing.
    auto& songs =
        scene.CreateRoot(MusicItemControler::kMusicSourceObject).AddComponent<engine::AudioSource>();
    // Nothing sounds as the scene opens; playing has to be started explicitly.
    songs.SetPlayOnAwake(false);
    // The line of the song playing, under her desk.
    engine::GameObject& lyricObject = Placed(
        canvas, "Text_Lyric", {.anchor = {0.5f, 0}, .position = {kHerPosition.x, 40}, .size = {900, 64}});
    // Empty at first. The object shares her horizontal position, -430, and stands 40 above the
    // lower edge.
    engine::Text& lyric = Label(lyricObject, "", 36, FocusArt::Ink, engine::TextAnchor::MiddleCenter);
    lyric.SetFontStyle(engine::FontStyle::Bold);
    lyric.SetResizeTextForBestFit(true);
    lyric.SetResizeTextSizes(20, 36);
    // Needs both the label it writes to and the source that plays the song, so the AudioSource is
    // created before it.
    auto& lyrics = lyricObject.AddComponent<MusicLyricLine>();
    lyrics.Text_Lyric = lyric;
    lyrics.AudioSource_Music = songs;
    OBJScripts::SupperButton& music =
        FocusLook::ClickButton(canvas, resources, "Button_Music", FocusArt::ButtonMusic, Art::Lilac, "",
                               {.anchor = {1, 1}, .position = {-36, -36}, .size = {112, 112}});
    // The listener holds a Ref and not a plain reference, so it can tell at the click whether the
    // canvas still exists.
    const engine::Ref<engine::GameObject> canvasRef(canvas);
    music.onClick.AddListener([canvasRef] {
        // An object named "MusicCanvas" below the canvas means the popup is already open, so a
        // second click does not stack another. The check goes by name and depends on the popup
        // keeping it.
        if (!canvasRef || canvasRef->FindDescendant("MusicCanvas")) return;
        engine::Engine::Current().resources().Instantiate(FocusPaths::MusicCanvas, &canvasRef->transform());
    });
}

}  // namespace

// Must run before the scene is first loaded, since it tells the manager both how to build the
// scene and what to decode beforehand.
void RegisterFocusClockScene(engine::SceneManager& scenes) {
    // The room and her frames decode on workers behind the loading screen.
    std::vector<engine::ResourceRequest> pictures;
    // Fourteen pictures are listed in all: the room, her eleven frames and the two ring pictures.
    // A new frame in FocusArt::Frames joins by itself, but another large picture has to be added
    // here by hand.
    pictures.push_back(engine::Resources::PreloadPicture(std::string(FocusArt::Room)));
    for (std::string_view frame : FocusArt::Frames)
        pictures.push_back(
            engine::Resources::PreloadPicture(std::string(FocusArt::FramePrefix) + std::string(frame)));
    for (std::string_view picture : {FocusArt::RingTrack, FocusArt::RingFill})
        pictures.push_back(engine::Resources::PreloadPicture(std::string(picture)));
    // Passes the builder as a function, so no object of the scene is created yet.
    scenes.Register({FocusPaths::FocusClockScene, BuildFocusClockScene, {}, std::move(pictures)});
}

}  // namespace ScenesScripts::FocusClock
