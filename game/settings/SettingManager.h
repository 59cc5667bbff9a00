#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}

namespace ScenesScripts::Setting {

/// The settings canvas: one page at a time in its scroll content, switched by its tabs.
class SettingManager : public engine::Component {
public:
    struct PageEntry {
        std::string_view name;
        std::string_view templatePath;
    };
    /// Page name (what a tab passes) → page template.
    static std::span<const PageEntry> PageTable();

    /// The container of the current page (the scroll content).
    engine::Ref<engine::RectTransform> Content;
    /// The current page instance.
    engine::Ref<engine::GameObject> PageItem;

    /// A tab: the page it shows, its picture and label (drawn selected while its page shows).
    struct Tab {
        std::string page;
        engine::Ref<engine::Image> back;
        engine::Ref<engine::Text> label;
    };
    std::vector<Tab> Tabs;

    /// Shows the page: every child of Content goes, then a new instance of the page's template
    /// becomes PageItem and Content takes its height. An unknown name gets the "意外错误" warning
    /// and a line in the app log; PageItem then stays the old page, already on its way out.
    void Button_Click_Switch(std::string_view pageName);
    /// Removes the canvas.
    void Button_Click_Close();
    /// Escape: closes the canvas, unless it was for a drop-down list open on a page (the list
    /// closes itself).
    void Escape();

    /// The page the tabs show as selected ("" before the first switch).
    const std::string& shownPage() const { return m_shownPage; }

protected:
    /// Shows "USetting" and sets the menu highlight to "Button_Setting".
    void Start() override;
    void LateUpdate() override;

private:
    void HighlightTabs();

    std::string m_shownPage;
    /// A drop-down list of the page was open at the end of the last frame.
    bool m_listOpen = false;
};

}  // namespace ScenesScripts::Setting
