#pragma once

#include <string>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace GameManager {

/// The update panel of the start scene. When created it asks the game service for the
/// current version: the same as this build's, and the panel gives way to the start screen
/// at once; another one, and the new-version panel (`Popup`) shows it with its change notes
/// and offers the download page. A failed check says so in a "错误" message and the panel
/// stays, showing `SkipButton`.
class HotUpdateControler : public engine::Component {
public:
    /// The check's progress, 0 … 100.
    engine::Ref<engine::Slider> Slider;
    /// The status line.
    engine::Ref<engine::Text> Text_Info;
    /// The new-version line of `Popup`.
    engine::Ref<engine::Text> Text_GameVer;
    /// The new-version panel, hidden until a new version is found.
    engine::Ref<engine::GameObject> Popup;
    /// The change notes, inside `View_Content`.
    engine::Ref<engine::Text> UpdateContent;
    /// The scroll content: fitted to the notes' height every frame.
    engine::Ref<engine::RectTransform> View_Content;
    /// Hidden until a check fails; it leads on to the start screen (Close), so that a player
    /// without a connection to the service is not kept on the panel.
    engine::Ref<engine::GameObject> SkipButton;

    /// The download button: the start screen replaces the panel, and the download page for
    /// this kind of device opens in the browser once the service names it. A failure to get
    /// or open it goes to the file log only.
    void OpenWeb();
    /// Destroys the panel and shows the start screen under the scene object "Canvas". Only
    /// the first call (of Close and OpenWeb) does it. Raises engine::NotFoundError when the
    /// scene has no "Canvas".
    void Close();

    /// True from creation until the check has come to its end (either way).
    bool isChecking() const { return m_checking; }

protected:
    void Awake() override;
    void Update() override;

private:
    static engine::Task<void> CheckUpdate(HotUpdateControler* self);
    static engine::Task<void> OpenDownloadPage(std::string content, std::string panelName);

    bool m_checking = true;
    bool m_closed = false;
};

}  // namespace GameManager
