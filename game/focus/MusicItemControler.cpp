#include "game/focus/MusicItemControler.h"

#include <stdexcept>
#include <string>

#include "engine/async/EngineTasks.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Text.h"
#include "game/focus/LoadingOverlay.h"
#include "game/focus/MusicModels.h"
#include "game/frame/GameConst.h"
#include "game/frame/popup/PopupManager.h"
#include "game/net/NetworkHelp.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::FocusClock {

namespace {

// A song of a few minutes arrives in seconds on any working line; a stalled one is given up
// (downloadStallSeconds) rather than leaving the player waiting.
constexpr double kDownloadSeconds = 300;

std::string DownloadFailure(const engine::HttpResponse& response) {
    if (response.error != engine::HttpResponse::Error::None) return response.errorText;
    return "HTTP/1.1 " + std::to_string(response.status);
}

}  // namespace

void MusicItemControler::Awake() {
    engine::GameObject* music = engine::GameObject::Find(kMusicSourceObject);
    if (music) AudioSource_Music = music->GetComponent<engine::AudioSource>();
}

void MusicItemControler::Button_Click_Play() {
    if (m_fetching) return;
    m_fetching = true;
    engine::StartTask(Play(), this);
}

engine::Task<void> MusicItemControler::Play() {
    std::string failure;
    {
        LoadingOverlay overlay("加载中");
        try {
            // Named before the await: g++ 12 mishandles braced temporaries that live across one.
            Common::Network::QueryParameters query{{"id", std::to_string(MusicID)}};
            std::string address = GameManager::GameConst::API_URL_MUSIC() + "/song/url";
            const std::string text =
                co_await Common::Network::NetworkHelp::GetAsync(std::move(address), std::move(query));
            const MusicInfoModel info = ReadMusicInfoModel(text);
            if (info.code != 200 || !info.data) throw std::runtime_error("播放失败！");
            if (info.data->empty())
                throw std::runtime_error("The music service named no address for the song");
            const Text& url = info.data->front().url;
            if (!url || url->empty()) throw std::runtime_error("The music service's song has no address");

            engine::HttpRequest request;
            request.url = *url;
            request.timeoutSeconds = kDownloadSeconds;
            request.stallSeconds = downloadStallSeconds;
            engine::HttpClient& client = engine::Engine::Current().Service<engine::HttpClient>();
            const engine::HttpResponse response = co_await client.Send(std::move(request));
            if (!response.Succeeded()) throw std::runtime_error(DownloadFailure(response));
            const std::string name = Title ? Title->text() : std::to_string(MusicID);
            auto clip = engine::AudioClip::FromBytes(response.body, name, engine::AudioType::Mpeg);

            if (!AudioSource_Music)
                throw std::runtime_error("The scene has no \"Audio Source-Music\" to play on");
            AudioSource_Music->SetClip(std::move(clip));
            AudioSource_Music->Play();
            Common::PopupManager::PopDynamicIsland(
                "正在播放", name,
                TemplateKit::OptionalPicture(engine::Engine::Current().resources(), kPlayingIcon));
        } catch (const std::exception& error) {
            failure = error.what();
        }
    }
    m_fetching = false;
    if (failure.empty()) co_return;
    engine::Debug::LogWarning("Playing song " + std::to_string(MusicID) + " failed: " + failure);
    Common::PopupManager::PopMessage("错误", failure);
}

}  // namespace ScenesScripts::FocusClock
