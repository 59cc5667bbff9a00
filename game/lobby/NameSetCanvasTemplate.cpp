/*
 * Builds the naming window as a template and registers it under its path. One NameSetPanelManager
 * sits on the root; the confirm button, the Enter key and the cross all lead to its methods, which
 * reach the controls through the references set at the end of the builder. The window is laid out
 * for a first naming, and OfferRename later turns an instance into the renaming form by changing
 * texts and the title picture and showing the cross.
 */
#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/popup/PopupAppear.h"
#include "game/frame/popup/PopupArt.h"
#include "game/frame/popup/PopupLayer.h"
#include "game/lobby/LobbyArt.h"
#include "game/lobby/LobbyContent.h"
#include "game/lobby/LobbyPaths.h"
#include "game/lobby/NameSetPanelManager.h"
#include "game/save/RecordLimits.h"
#include "game/ui/HoverHighlight.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::Lobby {

namespace {

using namespace TemplateKit;
namespace Art = Common::PopupArt;

// Above the lobby's interface, below every popup: the notice of a refused name shows over it.
constexpr int kSortingOrder = 1000;

void BuildNameSetCanvas(engine::GameObject& root, engine::Resources& resources) {
    // Added before the controls because their listeners bind to it; its references are filled in
    // once the controls exist.
    auto& manager = root.AddComponent<NameSetPanelManager>();
    // Nothing of the lobby can be pressed until she knows the player's name, and Escape does not
    // put the question off (OfferRename makes a later naming closable).
    root.AddComponent<Common::PopupLayer>().SetBackdrop(Fill(Stretched(root, "Backdrop"), Art::Dim));

    // The backdrop hangs on the root and not on this frame, so it keeps its full size while
    // ShrinkAway scales the frame down.
    engine::GameObject& frame = Placed(root, "Frame", {.anchor = {0.5f, 0.5f}, .size = {960, 600}});
    Fill(frame, resources, Art::Panel, Art::Cream);
    frame.AddComponent<Common::PopupAppear>().fromScale = 0.85f;

    engine::GameObject& bar = engine::CreateUiObject(frame, "TitleBar");
    engine::RectTransform& barRect = engine::RectOf(bar);
    // The anchors span the frame's top edge from corner to corner, so a width delta of 0 means the
    // full 960, and the pivot at the top makes the 112 of height hang downwards.
    barRect.SetAnchors({0, 1}, {1, 1});
    barRect.SetPivot({0.5f, 1});
    barRect.SetSizeDelta({0, 112});
    engine::Image& barImage = Fill(bar, resources, Art::TitleBar, Art::Lilac);
    barImage.SetRaycastTarget(false);
    engine::Text& title = Label(Stretched(bar, "Title", {120, 120, 0, 8}), "初次见面", 44, Art::OnLilac,
                                engine::TextAnchor::MiddleCenter);
    title.SetFontStyle(engine::FontStyle::Bold);

    engine::Text& hint =
        Label(Placed(frame, "Hint", {.anchor = {0.5f, 1}, .position = {0, -150}, .size = {820, 60}}),
              "我是薇尔琪！该怎么称呼你呢？", 34, Art::Ink, engine::TextAnchor::MiddleCenter);

    engine::ControlStyle style;
    style.fontSize = 38;
    style.textColor = Art::Ink;
    style.background = LobbyArt::LilacPale;
    engine::InputField& input =
        engine::DefaultControls::CreateInputField(frame, "InputField_Name", "请输入昵称", {640, 96}, style);
    engine::RectOf(input.gameObject()).SetAnchoredPosition({0, -10});
    // The field stops at the most a nickname holds, and the count under it says how near that is.
    input.SetCharacterLimit(static_cast<int>(GameManager::kMostNameLength));
    // Centred at 240 with a width of 160, the label ends at 320, which is the right edge of the
    // 640 wide field. It starts empty because the manager's LateUpdate writes it.
    engine::Text& count = Label(
        Placed(frame, "Text_Count", {.anchor = {0.5f, 0.5f}, .position = {240, -82}, .size = {160, 40}}), "",
        26, Art::Ink, engine::TextAnchor::MiddleRight);

    engine::GameObject& crossObject =
        Placed(frame, "Button_Close", {.anchor = {1, 1}, .position = {26, 26}, .size = {96, 96}});
    Fill(crossObject, resources, Art::CloseIcon, Art::LilacDeep);
    engine::Button& cross = crossObject.AddComponent<engine::Button>();
    OBJScripts::HoverHighlight::Give(cross);
    // The cross is wired even though it starts hidden, so OfferRename only has to activate it.
    cross.onClick.AddListener(engine::Bind(engine::Ref(&manager), &NameSetPanelManager::Button_Click_Close));
    crossObject.SetActive(false);

    engine::Button& confirm =
        LabelledButton(frame, resources, "Button_Set", "确定",
                       {.picture = Art::ButtonPrimary, .fallback = Art::Lilac, .labelColor = Art::OnLilac},
                       {.anchor = {0.5f, 0}, .position = {0, 36}, .size = {360, 112}});
    // One bound call serves both the button and Enter. The text that onSubmit passes is ignored,
    // since Button_Click_Set reads the field itself.
    const auto set = engine::Bind(engine::Ref(&manager), &NameSetPanelManager::Button_Click_Set);
    confirm.onClick.AddListener(set);
    // Enter in the field confirms as the button does.
    input.onSubmit.AddListener([set](const std::string&) { set(); });

    manager.InputField_Name = input;
    manager.Frame = engine::RectOf(frame);
    manager.Text_Title = title;
    manager.Text_Hint = hint;
    manager.Text_Count = count;
    manager.Button_Close = crossObject;
    manager.TitleBar = barImage;
    // Kept ready for OfferRename; if the picture is absent, the band simply keeps the one it has.
    manager.TitleBarClosable = OptionalPicture(resources, Art::TitleBarClosable);
}

}  // namespace

void RegisterNameSetCanvas(engine::Resources& resources) {
    RegisterWindowTemplate(resources, LobbyPaths::NameSetCanvas, kSortingOrder, BuildNameSetCanvas);
}

}  // namespace ScenesScripts::Lobby
