/*
 * Runs the open settings window: it swaps the page in the scroll view, marks the matching tab and
 * closes the window. Content and Tabs must be filled by the canvas builder before Start, which
 * shows the first page. Each switch removes the old page, creates the new one from its template,
 * fits the scroll height to it and recolours the tabs. LateUpdate notes whether a dropdown list is
 * open, and Escape relies on that note.
 */
#include "game/settings/SettingManager.h"

#include <array>
#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Dropdown.h"
#include "game/frame/AppLogger.h"
#include "game/frame/MenuComponentController.h"
#include "game/frame/popup/PopupManager.h"
#include "game/settings/SettingArt.h"
#include "game/settings/SettingPaths.h"

namespace ScenesScripts::Setting {

namespace {

constexpr std::array<SettingManager::PageEntry, 5> kPages{{
    {"USetting", SettingPaths::USetting},
    {"SpecialSetting", SettingPaths::SpecialSetting},
    {"Need", SettingPaths::Need},
    {"About", SettingPaths::About},
    {"Sponsor", SettingPaths::Sponsor},
}};

}  // namespace

std::span<const SettingManager::PageEntry> SettingManager::PageTable() { return kPages; }

void SettingManager::Start() {
    Button_Click_Switch("USetting");
    Common::MenuComponentController::id = "Button_Setting";
}

void SettingManager::Button_Click_Switch(std::string_view pageName) {
    engine::RectTransform* content = Content.TryGet();
    if (!content) {
        engine::Debug::LogError("The settings canvas has no Content to show a page in");
        return;
    }
    engine::GameObject& holder = content->gameObject();
    // The rising index counts on Destroy leaving the child list unchanged during the loop; if
    // children left at once, every second one would be skipped.
    for (std::size_t i = 0; i < holder.childCount(); ++i) engine::Destroy(holder.GetChild(i));

    const PageEntry* entry = nullptr;
    for (const PageEntry& page : kPages) {
        if (page.name == pageName) entry = &page;
    }
    if (entry) {
        // The new page becomes a child of the content, and its name is kept for HighlightTabs to
        // compare with the tabs.
        PageItem =
            engine::Engine::Current().resources().Instantiate(entry->templatePath, &holder.transform());
        m_shownPage = std::string(pageName);
    } else {
        Common::PopupManager::PopMessage("警告", "意外错误");
        // A log that cannot be written must not break off the switch, so the failure goes to the
        // engine's debug log instead.
        try {
            Common::AppLogger::Log("错误的页面切换:" + std::string(pageName), "msg");
        } catch (const std::exception& error) {
            engine::Debug::LogError(std::string("The app log could not take a line: ") + error.what());
        }
    }
    if (engine::GameObject* page = PageItem.TryGet()) {
        // The scroll range follows the content's height, so it takes the page's own; otherwise a
        // long page would be cut short or a short one would scroll into empty space.
        const float height = engine::RectOf(*page).rect().height;
        content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    }
    // A new page starts at its top.
    content->SetAnchoredPosition({content->anchoredPosition().x, 0});
    HighlightTabs();
}

void SettingManager::Button_Click_Close() { engine::Destroy(gameObject()); }

void SettingManager::Escape() {
    // Uses the state noted by the last LateUpdate, so an Escape that closes an open list does not
    // also close the window, even if the list has already handled the key.
    if (m_listOpen) return;
    Button_Click_Close();
}

void SettingManager::LateUpdate() {
    // Worked out anew each time, so the flag drops once the lists are closed or the page is gone.
    m_listOpen = false;
    if (engine::GameObject* page = PageItem.TryGet()) {
        for (engine::Dropdown* list : page->GetComponentsInChildren<engine::Dropdown>())
            m_listOpen = m_listOpen || list->IsExpanded();
    }
}

void SettingManager::HighlightTabs() {
    for (Tab& tab : Tabs) {
        // Tabs are matched by page name, not by position, so their order need not follow the page
        // table. A background or caption that no longer exists is passed over.
        const bool selected = tab.page == m_shownPage;
        // White on violet for the page shown, ink on pale lilac for the others: both read at 4.5:1.
        if (auto* back = tab.back.TryGet())
            back->SetColor(selected ? SettingArt::Violet : SettingArt::LilacPale);
        if (auto* label = tab.label.TryGet()) {
            label->SetColor(selected ? SettingArt::White : SettingArt::Ink);
            label->SetFontStyle(selected ? engine::FontStyle::Bold : engine::FontStyle::Normal);
        }
    }
}

}  // namespace ScenesScripts::Setting
