/*
 * Runs the chat screen from its opening to its closing. A press of send starts one task that adds
 * two bubbles, awaits the answer, puts it in place of the waiting text and, off mobile platforms,
 * fetches speech, saves it as a WAV file and starts playing it. Two flags keep a second exchange
 * or a second closing from starting. The task only marks that the list changed; Update does the
 * layout and the scrolling.
 */
#include "game/ai/ImManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/async/EngineTasks.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/crypto/Crypto.h"
#include "engine/io/AtomicFileWriter.h"
#include "engine/platform/Platform.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/ai/AIChatBubble.h"
#include "game/ai/AIChatPaths.h"
#include "game/ai/PersonaPrompt.h"
#include "game/ai/SparkDeskAPIManager.h"
#include "game/frame/JsonDepth.h"
#include "game/frame/popup/PopupManager.h"
#include "game/net/GameService.h"

namespace AI {
namespace {

// Null when the object or its audio source is absent; both callers then go on without that sound.
engine::AudioSource* SourceAt(const char* path) {
    engine::GameObject* object = engine::GameObject::Find(path);
    return object ? object->GetComponent<engine::AudioSource>() : nullptr;
}

// The "Audio" text of a speech reply; raises for anything else.
std::string AudioOf(const std::string& reply) {
    // Checked before parsing, so that text nested too deep is never built into a document.
    if (Common::JsonNestsDeeperThan(reply)) throw engine::EngineError("The speech reply is nested too deep");
    const nlohmann::json document = nlohmann::json::parse(reply);
    return document.at("Audio").get<std::string>();
}

// The result is a view into the caller's text and lives no longer than it. The cast is needed
// because std::isspace is undefined for negative char values.
std::string_view Trimmed(std::string_view text) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

AIChatBubble& AddBubble(engine::RectTransform& list, const char* path, std::string text) {
    engine::GameObject& bubble = engine::Engine::Current().resources().Instantiate(path, &list);
    auto* component = bubble.GetComponent<AIChatBubble>();
    if (!component)
        throw engine::EngineError(std::string("The bubble template ") + path + " has no AIChatBubble");
    component->SetText(std::move(text));
    return *component;
}

}  // namespace

// The voice is static and outlives a screen, so it is looked up only when the reference is empty.
// The music drops to a quarter over 1 s until Button_Click_Close raises it again.
void ImManager::Awake() {
    if (!VelkieAudioPlayer) {
        if (engine::AudioSource* voice = SourceAt(AIChatPaths::VelkieBody))
            VelkieAudioPlayer = engine::Ref(voice);
    }
    if (engine::AudioSource* music = SourceAt(AIChatPaths::BackgroundMusic)) music->FadeVolume(0.25f, 1);
}

void ImManager::Update() {
    engine::RectTransform* list = BackContent.TryGet();
    if (!list) return;
    if (auto* hint = Hint.TryGet()) hint->SetActive(list->gameObject().childCount() == 0);
    // The rebuild comes before the scrolling: position 0 is the list's bottom, and it must refer
    // to the height that includes the newest text.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
    if (m_followNewest) {
        if (auto* scroll = ChatScroll.TryGet()) scroll->SetVerticalNormalizedPosition(0);
        // Scrolling once per change leaves the player free to scroll back between changes.
        m_followNewest = false;
    }
}

void ImManager::Button_Click_Send() {
    if (m_sending || m_closing) return;
    // Set before the task starts, so that a second press finds it whatever the task has done by
    // then.
    m_sending = true;
    engine::StartTask(Send(), this);
}

engine::Task<void> ImManager::Send() {
    Common::PopupManager::ShowLoading loading("");
    bool failed = false;
    try {
        const std::string question = InputField_ChatInfo->text();
        AddBubble(*BackContent, AIChatPaths::List_Me, question);
        // A reference rather than a plain pointer, because the bubble is used again after the wait
        // for the answer.
        const engine::Ref<AIChatBubble> hers(
            &AddBubble(*BackContent, AIChatPaths::List_Velkie, std::string(Thinking)));
        m_followNewest = true;

        const std::string answer = co_await GetAnswer(question);
        hers->SetText(answer);
        m_followNewest = true;

        if (!engine::Platform::IsMobilePlatform()) {
            const std::string reply = co_await Common::Network::GameService::GetTTS(hers->Content->text());
            const std::string audio = AudioOf(reply);
            engine::Debug::Log("Speech of the answer: " + std::to_string(audio.size()) +
                               " characters of audio, " + audio.substr(0, 48) +
                               (audio.size() > 48 ? "…" : ""));
            const std::string file = co_await Base64StringToFile(audio);
            // Started without waiting, so the exchange ends while the speech is still being read
            // or played.
            StartCoroutine(PlayAudio(file));
        }
        // Reached only when every step succeeded; after a failure the question stays in the field
        // and can be sent again.
        InputField_ChatInfo->SetText("");
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("Chat: ") + error.what());
        failed = true;
    }
    if (failed) {
        // A popup that fails must not skip the two last lines, or the loading display would stay
        // and m_sending would block every later question.
        try {
            Common::PopupManager::PopMessage("错误", "网络错误");
        } catch (const std::exception& error) {
            engine::Debug::LogError(std::string("Chat: the error could not be shown: ") + error.what());
        }
    }
    loading.KillLoading();
    m_sending = false;
}

void ImManager::Button_Click_Close() {
    if (m_closing) return;
    // Also stops Button_Click_Send from starting an exchange while the panel slides out.
    m_closing = true;
    if (engine::AudioSource* music = SourceAt(AIChatPaths::BackgroundMusic)) music->FadeVolume(1, 1);
    engine::RectTransform* panel = Popup.TryGet();
    if (!panel) {
        engine::Destroy(gameObject());
        return;
    }
    // The screen may be gone before the slide ends, so the callback holds a reference and tests
    // it.
    const engine::Ref<engine::GameObject> screen(&gameObject());
    engine::TweenService& tweens = engine::Engine::Current().tweens();
    tweens.DoAnchorPos(*panel, {-500, 0}, 0.5f).OnComplete([screen] {
        if (screen) engine::Destroy(*screen);
    });
    // It fades as it goes, so that nothing is left standing halfway when the screen goes.
    if (auto* group = panel->gameObject().GetComponent<engine::CanvasGroup>()) {
        tweens.To<float>(
            *group, [group] { return group->alpha(); }, [group](float alpha) { group->SetAlpha(alpha); },
            0.0f, 0.5f);
    }
}

engine::Task<std::string> ImManager::GetAnswer(std::string request) {
    co_return co_await SparkDeskAPIManager::Tasker(PersonaPrompt::Wrap(request));
}

engine::Task<std::string> ImManager::Base64StringToFile(std::string base64String) {
    std::filesystem::path folder;
    try {
        // Joined as text because AudioFolder starts with a slash: the path operator / would take
        // it as absolute and drop the data folder.
        folder = engine::Platform::PersistentDataPath().string() + std::string(AudioFolder);
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("Spoken answer not saved: ") + error.what());
        co_return "";
    }
    // The closure owns the folder and the text, so the decoding and writing in the background
    // share nothing with the caller.
    auto write = [folder, text = std::move(base64String)]() -> std::string {
        try {
            std::filesystem::create_directories(folder);
            std::string_view data = Trimmed(text);
            // A comma is not in the Base64 alphabet, so one can only end a prefix:
            // "data:audio/wav;base64,UklG" leaves "UklG".
            if (const std::size_t comma = data.find(','); comma != std::string_view::npos)
                data.remove_prefix(comma + 1);
            const engine::crypto::Bytes bytes = engine::crypto::Base64Decode(data);
            const std::filesystem::path file = folder / (engine::crypto::NewGuid() + ".wav");
            engine::WriteFileAtomically(
                file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            return file.string();
        } catch (const std::exception& error) {
            engine::Debug::LogWarning(std::string("Spoken answer not saved: ") + error.what());
            return "";
        }
    };
    co_return co_await engine::RunInBackground(std::move(write));
}

engine::Routine ImManager::PlayAudio(std::string fileName) {
    // An empty name is how Base64StringToFile reports that nothing was saved.
    if (fileName.empty()) co_return;
    std::shared_ptr<const engine::AudioClip> clip;
    try {
        auto read = [fileName] { return engine::AudioClip::FromFile(fileName, engine::AudioType::Wav); };
        clip = co_await engine::RunInBackground(std::move(read));
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("Spoken answer not played: ") + error.what());
    }
    // Looked up after the wait, since the figure's audio source may have gone while the file was
    // read.
    engine::AudioSource* voice = VelkieAudioPlayer.TryGet();
    if (!clip || !voice) co_return;
    voice->SetClip(std::move(clip));
    voice->Play();
}

}  // namespace AI
