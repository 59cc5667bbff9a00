/*
 * Builds the pet adoption screen in code and registers the builder under its path.
 * BuildPetSelectCanvas puts the PetSelectManager on the root first, then adds backdrop, title,
 * strip, name plate and buttons. BuildStrip fills the manager's PetsBack and Obj_Pets, and the
 * plate supplies Text_PetName; Start and the button methods work on these references. The buttons
 * reach the manager through a Ref, not a bare pointer.
 */
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/AppAudio.h"
#include "game/frame/popup/PopupArt.h"
#include "game/frame/popup/PopupLayer.h"
#include "game/lobby/LobbyArt.h"
#include "game/lobby/LobbyContent.h"
#include "game/lobby/LobbyLook.h"
#include "game/lobby/LobbyPaths.h"
#include "game/lobby/PetCatalogue.h"
#include "game/lobby/PetManager.h"
#include "game/lobby/PetSelectManager.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::Lobby {

namespace {

using namespace TemplateKit;
namespace Art = Common::PopupArt;

constexpr int kSortingOrder = 800;
// The strip works in small units: one pet's step is PetSelectManager::kPetSpacing. The stage
// scales them to canvas units, so a step is 528 units of the 1920 × 1080 canvas.
constexpr float kStageScale = 2000;
constexpr float kPetSize = 0.22f;  // 440 canvas units at full size
constexpr float kStageY = 40;
// The pets' foot line: 40 − 0.22 × 2000 / 2 = −180. Rug and name plate are placed from it, so they
// follow a change of pet size or stage height.
constexpr float kFeetY = kStageY - kPetSize * kStageScale / 2;

// Makes the one player that the picture buttons share. Play-on-awake is off so that opening the
// screen makes no click.
engine::Ref<engine::AudioSource> ClickPlayer(engine::GameObject& root) {
    auto& player = engine::CreateUiObject(root, "ClickAudio").AddComponent<engine::AudioSource>();
    player.SetPlayOnAwake(false);
    GameManager::AppAudio::Route(player, GameManager::AppAudio::Channel::Effect);
    return engine::Ref<engine::AudioSource>(player);
}

void BuildBackdrop(engine::GameObject& root, engine::Resources& resources) {
    engine::GameObject& holder = Stretched(root, "Back");
    Fill(holder, LobbyArt::LilacPale);
    // The wall and floor cover the window whatever its shape, cut at the sides or top.
    engine::GameObject& picture = Stretched(holder, "Picture");
    Fill(picture, resources, LobbyArt::PetBack, LobbyArt::LilacPale).SetRaycastTarget(false);
    auto& fitter = picture.AddComponent<engine::AspectRatioFitter>();
    fitter.SetAspectRatio(16.0f / 9.0f);
    // In a 1200 × 900 parent the height decides: the picture becomes 1600 × 900, and 400 units of
    // its width fall outside.
    fitter.SetAspectMode(engine::AspectRatioFitter::AspectMode::EnvelopeParent);
}

void BuildStrip(engine::GameObject& root, engine::Resources& resources, PetSelectManager& manager) {
    Fill(Placed(root, "Rug", {.position = {0, kFeetY + 10}, .size = {800, 200}}), resources, LobbyArt::PetRug,
         LobbyArt::Cream)
        .SetRaycastTarget(false);
    // The stage stays put and only the strip inside it moves, so the manager can set and tween the
    // strip's local x in small units: −0.264 there is −528 on the canvas.
    engine::GameObject& stage = Placed(root, "Stage", {.position = {0, kStageY}, .size = {0.01f, 0.01f}});
    stage.transform().SetLocalScale({kStageScale, kStageScale, 1});
    engine::GameObject& strip = Placed(stage, "PetsBack", {.size = {0.01f, 0.01f}});
    manager.PetsBack = strip;
    int index = 0;
    // The order of Pets() becomes the order of Obj_Pets, and Button_Click_Select saves that index,
    // so reordering the catalogue changes which pet a saved index points to. The object name
    // matters too: it is shown on the plate and saved as PetName.
    for (const PetKind& pet : Pets()) {
        engine::GameObject& object =
            Placed(strip, std::string(pet.objectName),
                   {.position = {PetSelectManager::kPetSpacing * static_cast<float>(index), 0},
                    .size = {kPetSize, kPetSize}});
        // Scaled about its feet, so a pet grows up from the rug instead of sinking into it.
        engine::RectOf(object).SetPivot({0.5f, 0});
        // With the pivot at the feet, y has to drop by half the size to keep the pet in place:
        // −0.11 × 2000 + 40 = −180, which is kFeetY.
        engine::RectOf(object).SetAnchoredPosition(
            {PetSelectManager::kPetSpacing * static_cast<float>(index), -kPetSize / 2});
        Fill(object, resources, pet.picture, LobbyArt::Rose).SetRaycastTarget(false);
        manager.Obj_Pets.emplace_back(object);
        ++index;
    }
}

void BuildPetSelectCanvas(engine::GameObject& root, engine::Resources& resources) {
    root.AddComponent<PetManager>();
    auto& manager = root.AddComponent<PetSelectManager>();
    // Escape and the four buttons all go through this Ref, and Escape ends in the same method as
    // the close button.
    const engine::Ref<PetSelectManager> screen(manager);
    auto& layer = root.AddComponent<Common::PopupLayer>();
    layer.onEscape = engine::Bind(screen, &PetSelectManager::Button_Click_Close);
    BuildBackdrop(root, resources);
    layer.SetBackdrop(Fill(Stretched(root, "Backdrop"), {0, 0, 0, 0}));
    const engine::Ref<engine::AudioSource> click = ClickPlayer(root);

    // Anchored to the middle of the top edge, so it keeps its distance from that edge when the
    // window's height changes.
    engine::GameObject& title =
        Placed(root, "Title", {.anchor = {0.5f, 1}, .position = {0, -40}, .size = {760, 104}});
    Fill(title, {LobbyArt::Cream.r, LobbyArt::Cream.g, LobbyArt::Cream.b, 0.92f}).SetRaycastTarget(false);
    Label(Stretched(title, "Text"), "领养一只小伙伴", 52, LobbyArt::Ink, engine::TextAnchor::MiddleCenter)
        .SetFontStyle(engine::FontStyle::Bold);

    BuildStrip(root, resources, manager);

    engine::GameObject& plate = Placed(root, "NamePlate", {.position = {0, kFeetY - 110}, .size = {560, 84}});
    Fill(plate, {LobbyArt::Cream.r, LobbyArt::Cream.g, LobbyArt::Cream.b, 0.94f}).SetRaycastTarget(false);
    // Starts empty; the manager's ShowName fills it in Start and after each step or adoption.
    engine::Text& name =
        Label(Stretched(plate, "Text_PetName"), "", 44, LobbyArt::Ink, engine::TextAnchor::MiddleCenter);
    name.SetFontStyle(engine::FontStyle::Bold);
    manager.Text_PetName = name;

    engine::Button& previous =
        LobbyLook::PictureButton(root, resources, "Button_Previous", LobbyArt::ArrowLeft, LobbyArt::Lilac, "",
                                 {.position = {-720, kStageY}, .size = {140, 140}}, click);
    // A lambda, because the click has to supply the direction; the Ref is checked in case the
    // screen is gone.
    previous.onClick.AddListener([screen] {
        if (screen) screen->Button_Click_Change(-1);
    });
    engine::Button& next =
        LobbyLook::PictureButton(root, resources, "Button_Next", LobbyArt::ArrowRight, LobbyArt::Lilac, "",
                                 {.position = {720, kStageY}, .size = {140, 140}}, click);
    next.onClick.AddListener([screen] {
        if (screen) screen->Button_Click_Change(1);
    });
    engine::Button& select =
        LabelledButton(root, resources, "Button_Select", "领养",
                       {.picture = Art::ButtonPrimary, .fallback = Art::Lilac, .labelColor = Art::OnLilac},
                       {.anchor = {0.5f, 0}, .position = {0, 36}, .size = {360, 112}});
    select.onClick.AddListener(engine::Bind(screen, &PetSelectManager::Button_Click_Select));
    engine::Button& close =
        LobbyLook::PictureButton(root, resources, "Button_Close", Art::CloseIcon, LobbyArt::Rose, "",
                                 {.anchor = {1, 1}, .position = {-40, -40}, .size = {112, 112}}, click);
    close.onClick.AddListener(engine::Bind(screen, &PetSelectManager::Button_Click_Close));
}

}  // namespace

void RegisterPetSelectCanvas(engine::Resources& resources) {
    RegisterWindowTemplate(resources, LobbyPaths::PetSelectCanvas, kSortingOrder, BuildPetSelectCanvas);
}

}  // namespace ScenesScripts::Lobby
