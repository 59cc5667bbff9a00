#include "game/focus/MusicItemControler.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/async/CompletionSource.h"
#include "engine/async/EngineTasks.h"
#include "engine/audio/ArrivingBytes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Text.h"
#include "game/focus/LoadingOverlay.h"
#include "game/focus/LrcCore.h"
#include "game/focus/MusicLyricLine.h"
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
struct Replaced {};

// About four seconds of a song at 128 kbit/s: enough to open it and keep ahead of the player.
constexpr std::size_t kStartBytes = 64 * 1024;

std::string DownloadFailure(const engine::HttpResponse& response) {
    if (response.error != engine::HttpResponse::Error::None) return response.errorText;
    return "HTTP/1.1 " + std::to_string(response.status);
}

// The object that owns the song's download, under the music source; the one before it goes, and
// its transfer with it.
engine::GameObject& ReplaceDownload(engine::GameObject& musicSource) {
    constexpr std::string_view kName = "Download";
    for (std::size_t i = 0; i < musicSource.childCount(); ++i) {
        if (musicSource.GetChild(i).name() == kName) engine::Destroy(musicSource.GetChild(i));
    }
    return musicSource.CreateChild(std::string(kName));
}

engine::Task<void> Download(engine::HttpRequest request, std::shared_ptr<engine::ArrivingBytes> arriving) {
    engine::HttpClient& client = engine::Engine::Current().Service<engine::HttpClient>();
    const engine::HttpResponse response = co_await client.Send(std::move(request));
    const bool started = arriving->size() >= kStartBytes;
    arriving->Finish(response.Succeeded() ? std::string() : DownloadFailure(response));
    // Before the song started the player reports a failure; after, the song breaks off here.
    if (started && !response.Succeeded()) {
        engine::Debug::LogWarning("The song's download broke off: " + DownloadFailure(response));
        Common::PopupManager::PopMessage("错误", DownloadFailure(response));
    }
}

// The song's lyrics from the service, shown while it plays; a service without them says so with
// any answer but 200, and the label stays empty.
engine::Task<void> FetchLyrics(std::int64_t id, std::shared_ptr<const engine::AudioClip> clip) {
    Common::Network::QueryParameters query{{"id", std::to_string(id)}};
    std::string address = GameManager::GameConst::API_URL_MUSIC() + "/lyric";
    const std::string text =
        co_await Common::Network::NetworkHelp::GetAsync(std::move(address), std::move(query));
    MusicLyricModel answer;
    try {
        answer = ReadMusicLyricModel(text);
    } catch (const MusicAnswerError& error) {
        engine::Debug::Log(std::string("No lyrics for the song: ") + error.what());
        co_return;
    }
    if (answer.code != 200 || !answer.lrc) co_return;
    engine::GameObject* label = engine::GameObject::Find("Text_Lyric");
    if (auto* lyrics = label ? label->GetComponent<MusicLyricLine>() : nullptr)
        lyrics->Show(std::move(clip), LrcCore::AnalysisLrcText(*answer.lrc).LrcWord);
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
            if (!AudioSource_Music)
                throw std::runtime_error("The scene has no \"Audio Source-Music\" to play on");

            // The song plays as it arrives: the download runs on by itself, owned by the music
            // source (a new song's download replaces it there), and the song starts once its
            // first part is in.
            auto arriving = std::make_shared<engine::ArrivingBytes>();
            engine::HttpRequest request;
            request.url = *url;
            request.timeoutSeconds = kDownloadSeconds;
            request.stallSeconds = downloadStallSeconds;
            request.onBodyPiece = [arriving](std::string_view piece, std::optional<std::uint64_t> announced) {
                if (announced && !arriving->expectedSize()) arriving->SetExpectedSize(*announced);
                arriving->Append(piece);
            };
            const engine::Ref<engine::GameObject> download(ReplaceDownload(AudioSource_Music->gameObject()));
            engine::StartTask(Download(std::move(request), arriving), download.TryGet());
            engine::CompletionSource<> ready(engine::Engine::Current().mainThread());
            arriving->WhenAvailable(kStartBytes, [ready]() mutable { ready.TrySetResult(); });
            co_await ready.task();
            if (!arriving->error().empty()) throw std::runtime_error(arriving->error());
            // Another song was pressed meanwhile: its download took this one's place.
            if (!download || !AudioSource_Music) throw Replaced();

            const std::string name = Title ? Title->text() : std::to_string(MusicID);
            auto clip = engine::AudioClip::FromArrivingBytes(arriving, name, engine::AudioType::Mpeg);
            AudioSource_Music->SetClip(clip);
            AudioSource_Music->Play();
            engine::StartTask(FetchLyrics(MusicID, std::move(clip)), download.TryGet());
            Common::PopupManager::PopDynamicIsland(
                "正在播放", name,
                TemplateKit::OptionalPicture(engine::Engine::Current().resources(), kPlayingIcon));
        } catch (const Replaced&) {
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
