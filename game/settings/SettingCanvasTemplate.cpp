/*
 * Builds the settings window: a dimmed backdrop, a frame with a title band, a column of tabs, an
 * empty scroll view and a close button. The SettingManager on the root is created first, because
 * the later steps store their tabs and scroll content in it and bind their buttons to it. No page
 * is built here; the manager puts one into the content when it starts or a tab is clicked.
 */
#include <string>

#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/frame/popup/PopupAppear.h"
#include "game/frame/popup/PopupArt.h"
#include "game/frame/popup/PopupLayer.h"
#include "game/settings/SettingArt.h"
#include "game/settings/SettingContent.h"
#include "game/settings/SettingLook.h"
#include "game/settings/SettingManager.h"
#include "game/settings/SettingPaths.h"
#include "game/ui/HoverHighlight.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::Setting {

namespace {

using namespace TemplateKit;
namespace Art = Common::PopupArt;

// Above the lobby and its panels, below the naming panel (opened from the user page) and popups.
constexpr int kSortingOrder = 950;
constexpr engine::Vector2 kFrameSize{1640, 900};
// Matches the title band drawn in the panel texture; the tabs and the scroll view both start 36
// below it.
constexpr float kBand = 104;
constexpr engine::Vector2 kTabSize{300, 92};
// Distance from one tab's top to the next: 108 less the height of 92 leaves a gap of 16.
constexpr float kTabPitch = 108;

struct TabEntry {
    const char* page;
    const char* caption;
};
// Each page name must also stand in SettingManager's page table, or clicking its tab ends in the
// warning popup. The loop and the column height in BuildTabs use a literal 5, which must follow
// the length of this list.
constexpr TabEntry kTabs[] = {
    {"USetting", "账户与声音"}, {"SpecialSetting", "天气位置"}, {"Need", "须知"}, {"About", "关于"},
    {"Sponsor", "赞助"},
};

void BuildTabs(engine::GameObject& frame, SettingManager& manager) {
    engine::GameObject& column =
        Placed(frame, "Tabs",
               {.anchor = {0, 1}, .position = {40, -(kBand + 36)}, .size = {kTabSize.x, 5 * kTabPitch}});
    // The listeners hold this reference rather than a plain pointer, so a click that comes after
    // the manager is gone does nothing.
    const engine::Ref<SettingManager> self(manager);
    for (int i = 0; i < 5; ++i) {
        const std::string page = kTabs[i].page;
        // y grows upwards, so lower tabs get negative offsets: the third, i = 2, sits at -216.
        engine::GameObject& tab = Placed(
            column, "Tab_" + page, {.anchor = {0, 1}, .position = {0, -i * kTabPitch}, .size = kTabSize});
        engine::Image& back = Fill(tab, SettingArt::LilacPale);
        auto& button = tab.AddComponent<engine::Button>();
        OBJScripts::HoverHighlight::Give(button);
        engine::Text& label = Label(Stretched(tab, "Text"), kTabs[i].caption, 34, SettingArt::Ink,
                                    engine::TextAnchor::MiddleCenter);
        button.onClick.AddListener([self, page] {
            if (self) self->Button_Click_Switch(page);
        });
        // Gives the manager the tab's background and caption, which HighlightTabs recolours
        // whenever the page changes.
        manager.Tabs.push_back({page, engine::Ref(&back), engine::Ref(&label)});
    }
}

// With the tabs on the left, the view starts at 40 + 300 + 32 = 372. It is 1640 - 372 - 40 = 1228
// wide and 900 - 104 - 36 - 40 = 720 high.
void BuildScrollView(engine::GameObject& frame, SettingManager& manager) {
    engine::ControlStyle style = SettingLook::ControlLook();
    style.background = {1, 1, 1, 0.6f};
    constexpr float kLeft = 40 + kTabSize.x + 32;
    const engine::Vector2 size{kFrameSize.x - kLeft - 40, kFrameSize.y - kBand - 36 - 40};
    engine::ScrollRect& scroll =
        engine::DefaultControls::CreateScrollView(frame, "Scroll View", size, true, style);
    engine::RectTransform& rect = engine::RectOf(scroll.gameObject());
    // Anchor and pivot move to the top left corner before the position is set, so that position is
    // measured from the frame's top left.
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({kLeft, -(kBand + 36)});
    scroll.horizontal = false;
    // The standard bar's track and handle take the view's colours: a pale track, a violet handle.
    if (engine::GameObject* bar = scroll.gameObject().FindDescendant("Scrollbar Vertical")) {
        if (auto* track = bar->GetComponent<engine::Image>()) track->SetColor(SettingArt::LilacPale);
        if (engine::GameObject* handle = bar->FindDescendant("Sliding Area/Handle"))
            if (auto* image = handle->GetComponent<engine::Image>()) image->SetColor(SettingArt::Violet);
    }
    // The content follows the view's width and hangs from its top edge. With the pivot at the top,
    // a taller page grows downwards. The height set here lasts only until a page is shown.
    engine::RectTransform& content = *scroll.content();
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetAnchoredPosition({0, 0});
    content.SetSizeDelta({0, size.y});
    // Without this reference Button_Click_Switch has nowhere to put a page and only logs an error.
    manager.Content = content;
}

void BuildSettingCanvas(engine::GameObject& root, engine::Resources& resources) {
    auto& manager = root.AddComponent<SettingManager>();
    const engine::Ref<SettingManager> self(manager);
    auto& layer = root.AddComponent<Common::PopupLayer>();
    layer.SetBackdrop(Fill(Stretched(root, "Backdrop"), Art::Dim));
    // Escape goes through its own method, which holds back while a dropdown list is open; the
    // close button below closes the window regardless.
    layer.onEscape = engine::Bind(self, &SettingManager::Escape);

    engine::GameObject& frame = Placed(root, "Frame", {.size = kFrameSize});
    Fill(frame, resources, SettingArt::Panel, SettingArt::Cream);
    frame.AddComponent<Common::PopupAppear>().fromScale = 0.9f;
    engine::GameObject& band =
        Placed(frame, "TitleBar", {.anchor = {0.5f, 1}, .size = {kFrameSize.x, kBand}});
    Label(Stretched(band, "Title", {0, 0, 0, 6}), "设置", 46, SettingArt::Ink,
          engine::TextAnchor::MiddleCenter)
        .SetFontStyle(engine::FontStyle::Bold);

    BuildTabs(frame, manager);
    BuildScrollView(frame, manager);

    engine::GameObject& cross =
        Placed(frame, "Button_Close", {.anchor = {1, 1}, .position = {28, 28}, .size = {96, 96}});
    Fill(cross, resources, Art::CloseIcon, Art::LilacDeep);
    auto& close = cross.AddComponent<engine::Button>();
    OBJScripts::HoverHighlight::Give(close);
    close.onClick.AddListener(engine::Bind(self, &SettingManager::Button_Click_Close));
}

}  // namespace

// Only hands over the builder with its path and sorting order.
void RegisterSettingCanvas(engine::Resources& resources) {
    RegisterWindowTemplate(resources, SettingPaths::SettingCanvas, kSortingOrder, BuildSettingCanvas);
}

}  // namespace ScenesScripts::Setting
