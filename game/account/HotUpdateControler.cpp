#include "game/account/HotUpdateControler.h"

#include <exception>
#include <string_view>
#include <utility>

#include "engine/async/EngineTasks.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/account/StartScreenPaths.h"
#include "game/frame/AppLogger.h"
#include "game/frame/popup/PopupManager.h"
#include "game/net/GameService.h"

namespace GameManager {
namespace {

using Common::Network::GameService;

/// One "/info/GetInfo" query, read: a reply that is not a JSON object (an error text of
/// the request, say) raises the reader's error.
engine::Task<GameService::InfoReply> QueryInfo(std::string content) {
    const std::string reply = co_await GameService::GetInfo(std::move(content));
    co_return GameService::ParseInfo(reply);
}

}  // namespace

void HotUpdateControler::Awake() { engine::StartTask(CheckUpdate(this), this); }

void HotUpdateControler::Update() {
    engine::RectTransform* view = View_Content.TryGet();
    engine::Text* notes = UpdateContent.TryGet();
    if (!view || !notes) return;
    engine::RectTransform& notesRect = engine::RectOf(notes->gameObject());
    view->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, notesRect.rect().height);
    notesRect.SetAnchoredPosition3D({0, 0, 0});
}

engine::Task<void> HotUpdateControler::CheckUpdate(HotUpdateControler* self) {
    try {
        self->Slider->SetValue(0);
        self->UpdateContent->SetText("正在检查更新....");

        const GameService::InfoReply version = co_await QueryInfo(std::string(GameService::GameVersion));
        if (!version.IsSuccess()) throw engine::EngineError("通讯错误！");
        if (version.info == engine::Platform::Version()) {
            self->m_checking = false;
            self->Slider->SetValue(100);
            self->Close();
            co_return;
        }

        self->Popup->SetActive(true);
        self->Text_GameVer->SetText("检测到新版本：<color=#FF6400>" + version.info + "</color>");
        // The status line follows the check: the version is known, the notes are on their way.
        self->Slider->SetValue(50);
        self->Text_Info->SetText("发现新版本，正在获取更新内容…");

        const GameService::InfoReply notes = co_await QueryInfo(std::string(GameService::UpdateContent));
        self->UpdateContent->SetText(notes.info);
        self->Slider->SetValue(100);
        self->Text_Info->SetText(self->UpdateContent->text().empty() ? "获取更新内容失败。"
                                                                     : "检查完成：发现新版本。");
    } catch (const std::exception& error) {
        self->m_checking = false;
        // The status line would otherwise still say that the check is running.
        if (engine::Text* status = self->Text_Info.TryGet()) status->SetText("检查更新失败。");
        if (engine::GameObject* skip = self->SkipButton.TryGet()) skip->SetActive(true);
        Common::PopupManager::PopMessage("错误", "致命错误：" + std::string(error.what()));
    }
    self->m_checking = false;
}

void HotUpdateControler::Close() {
    if (m_closed) return;
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    if (!canvas)
        throw engine::NotFoundError("The start scene has no object named \"Canvas\" for the start screen");
    m_closed = true;
    engine::Destroy(gameObject());
    engine::Engine::Current().resources().Instantiate(StartScreenPaths::StartGame, &canvas->transform());
}

void HotUpdateControler::OpenWeb() {
    if (m_closed) return;
    Close();
    const std::string content(engine::Platform::IsMobilePlatform() ? GameService::DownloadUrlAndroid
                                                                   : GameService::DownloadUrlWindows);
    // Not bound to this panel: it is gone by the time the reply comes.
    engine::StartTask(OpenDownloadPage(content, gameObject().name()));
}

engine::Task<void> HotUpdateControler::OpenDownloadPage(std::string content, std::string panelName) {
    try {
        const GameService::InfoReply page = co_await QueryInfo(content);
        engine::Platform::OpenURL(page.info);
    } catch (const std::exception& error) {
        try {
            Common::AppLogger::Log(std::string(error.what()) + " " + panelName, "error");
        } catch (const std::exception&) {
            // The file log is the only report of this failure; nothing else is left to tell.
        }
    }
}

}  // namespace GameManager
