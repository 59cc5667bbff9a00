#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace engine {
class GameObject;
}

namespace Common {

/// Shows the popups. Each call makes a new instance of its template in the active scene and
/// fills only that instance; popups are independent, several can be open at once, and all
/// of them go with their scene. Main thread only; raises engine::EngineError when a template
/// is not registered or lacks its controller.
class PopupManager {
public:
    /// A message with an OK button that runs `action` and closes. Without an action the
    /// OK button is hidden; the popup's close control still closes it.
    static engine::GameObject& PopMessage(std::string_view title, std::string_view content,
                                          std::function<void()> action = nullptr);
    /// A dialog whose OK and Cancel buttons close it, running `action_OK` or `action_cancel`
    /// (each when given).
    static engine::GameObject& PopDialog(std::string_view title, std::string_view content,
                                         std::function<void()> action_OK = nullptr,
                                         std::function<void()> action_cancel = nullptr);
    /// A notice at the top of the screen that closes itself after 3 s; `icon` beside the
    /// texts, or no icon.
    static engine::GameObject& PopDynamicIsland(std::string_view title, std::string_view content,
                                                std::shared_ptr<const engine::PictureData> icon = nullptr);

    /// The wait overlay: blocks the pointer from its creation until KillLoading. The owner
    /// keeps the object; the overlay itself belongs to the scene and goes with it.
    class ShowLoading {
    public:
        /// Shows the overlay; a non-empty title replaces the text of every element named "title".
        explicit ShowLoading(std::string_view _Title = "");

        /// Sets the text of every element named "title" (an empty title too).
        void SetTitle(std::string_view _Title);
        /// Removes the overlay: true, or false when it is already gone (killed, or removed
        /// with its scene). Never raises.
        bool KillLoading();
        /// Shows or hides the overlay: true, or false (doing nothing) when it is gone. Never raises.
        bool SetActive(bool ActiveState);

        /// The overlay instance (reads false once it is gone).
        const engine::Ref<engine::GameObject>& overlay() const { return m_overlay; }

    private:
        engine::Ref<engine::GameObject> m_overlay;
    };
};

}  // namespace Common
