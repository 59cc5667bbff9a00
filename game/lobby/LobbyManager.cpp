/*
 * Connects the lobby's interface with the saved record and opens the screens behind its buttons.
 * On entry Start shows the record, begins the nickname check and gives a pending completion
 * notice; after that the button handlers instantiate canvases from their templates and, for chat
 * and pet, move the camera. Handlers that find no template for chat or settings fall back to the
 * notice of Button_Click_None. Repeated presses are held off by looking for a canvas of the same
 * name, and for the pet screen also by m_petScreenComing.
 */
#include "game/lobby/LobbyManager.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "engine/async/EngineTasks.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/io/AtomicFileWriter.h"
#include "engine/platform/Platform.h"
#include "game/lobby/CompletionNotice.h"
#include "game/lobby/LobbyAnimations.h"
#include "game/lobby/LobbyCamerManager.h"
#include "game/lobby/LobbyPaths.h"
#include "game/lobby/LoveProgressText.h"
#include "game/lobby/NameSetPanelManager.h"
#include "game/lobby/NotOfferedNotice.h"
#include "game/save/GameDataManager.h"
#include "game/save/RecordLimits.h"
#include "game/story/GalManager.h"

namespace ScenesScripts::Lobby {

void LobbyManager::Start() {
    Refresh();
    engine::StartTask(CheckNickname(), this);
    // Back from a plot finished for the first time: what it gave is said once, here.
    if (auto completion = std::exchange(GalPlot::GalManager::FirstCompletion, std::nullopt)) {
        // The exchange has already emptied FirstCompletion, so a notice that fails here is logged
        // and not repeated at the next entry.
        try {
            ShowCompletionNotice(*completion);
        } catch (const std::exception& error) {
            engine::Debug::LogError(std::string("The completion notice could not be shown: ") + error.what());
        }
    }
}

// Copies the record into the widgets, skipping those that are not set. It does not watch the
// record, so it has to be called again after a change.
void LobbyManager::Refresh() {
    const GameManager::Model_UserInfo& record = GameManager::GameDataManager::GameData;
    if (auto* money = Text_Money.TryGet()) money->SetText(std::to_string(record.Money));
    if (auto* slider = Slider_Love.TryGet()) slider->SetValue(record.LoveLevel);
    if (auto* progress = Text_LoveProgress.TryGet()) progress->SetText(LoveProgressText(record.LoveLevel));
    if (auto* name = Text_UserName.TryGet()) name->SetText(record.Name);
}

// Null and "" count as lacking a name, while "Ann" or a value of another type, such as 5, does
// not. A broken file or a missing key throws instead, so CheckNickname logs it and does not open
// the naming panel over a record it could not read.
bool LobbyManager::SaveFileLacksName(std::string_view fileText) {
    // The last argument turns parse exceptions off; bad text gives a discarded value, which is
    // tested next.
    const nlohmann::json document = nlohmann::json::parse(fileText, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        throw engine::EngineError("The save file is not a JSON object");
    }
    const auto name = document.find("Name");
    if (name == document.end()) throw engine::EngineError("The save file has no \"Name\"");
    if (name->is_null()) return true;
    if (name->is_string()) return name->get_ref<const std::string&>().empty();
    return false;
}

engine::Task<void> LobbyManager::CheckNickname() {
    // The file on disk decides, not the record in memory: a name typed but not yet saved
    // is asked for again at the next entry.
    const std::filesystem::path path = engine::Platform::PersistentDataPath() / "gameData.json";
    try {
        // exists also returns false when the lookup itself fails; only the error code tells that
        // apart from a file that is not there yet, which leads to the naming panel.
        std::error_code error;
        if (!std::filesystem::exists(path, error)) {
            if (error) throw engine::EngineError("Cannot look for the save file: " + error.message());
            engine::Engine::Current().resources().Instantiate(LobbyPaths::NameSetCanvas);
            co_return;
        }
        // The path is captured by value, so the background read has its own copy. The byte limit
        // bounds how much is read.
        auto read = [path] { return engine::ReadWholeFile(path, GameManager::kMostRecordBytes); };
        const std::string text = co_await engine::RunInBackground(std::move(read));
        if (SaveFileLacksName(text))
            engine::Engine::Current().resources().Instantiate(LobbyPaths::NameSetCanvas);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("Nickname check: ") + error.what());
    }
}

void LobbyManager::PlayCameraState(std::string_view state) {
    engine::GameObject* camera = engine::GameObject::Find("Main Camera");
    LobbyCamerManager* manager = camera ? camera->GetComponent<LobbyCamerManager>() : nullptr;
    if (!manager) {
        engine::Debug::LogError("The lobby has no \"Main Camera\" with a LobbyCamerManager");
        return;
    }
    manager->ToScene(state);
}

void LobbyManager::Button_Click_AIChat() {
    engine::Resources& resources = engine::Engine::Current().resources();
    // Tested before anything moves, so the camera stays where it is when there is no chat canvas
    // to show.
    if (!resources.HasTemplate(LobbyPaths::AIChatCanvas)) {
        Button_Click_None();
        return;
    }
    resources.Instantiate(LobbyPaths::AIChatCanvas);
    PlayCameraState("Start");
}

void LobbyManager::Button_Click_Pet() {
    // The flag covers the wait while the canvas does not exist yet, the lookup covers the time
    // after; together they stop a second press from opening two screens.
    if (m_petScreenComing || engine::GameObject::Find("PetSelectCanvas")) return;
    PlayCameraState("ToPet");
    m_petScreenComing = true;
    StartCoroutine(OpenPetScreen(engine::Ref<LobbyManager>(this)));
}

engine::Routine LobbyManager::OpenPetScreen(engine::Ref<LobbyManager> self) {
    co_await engine::Wait(kCameraMoveSeconds);
    // The lobby may be destroyed during the wait, so the reference is tested before any member is
    // touched.
    if (!self) co_return;
    // Cleared even when no template follows, or the pet button would stay dead after the first
    // press.
    self->m_petScreenComing = false;
    engine::Resources& resources = engine::Engine::Current().resources();
    if (resources.HasTemplate(LobbyPaths::PetSelectCanvas))
        resources.Instantiate(LobbyPaths::PetSelectCanvas);
}

void LobbyManager::Button_Click_Setting() {
    engine::Resources& resources = engine::Engine::Current().resources();
    if (!resources.HasTemplate(LobbyPaths::SettingCanvas)) {
        Button_Click_None();
        return;
    }
    if (engine::GameObject::Find("SettingCanvas")) return;
    resources.Instantiate(LobbyPaths::SettingCanvas);
}

void LobbyManager::Button_Click_None() { ShowNotOfferedNotice(); }

void LobbyManager::Button_Click_Rename() {
    // CheckNickname opens the same canvas, so a press is also ignored while that one is up.
    if (engine::GameObject::Find("NameSetCanvas")) return;
    engine::GameObject& panel = engine::Engine::Current().resources().Instantiate(LobbyPaths::NameSetCanvas);
    if (auto* manager = panel.GetComponentInChildren<NameSetPanelManager>(true))
        manager->OfferRename(GameManager::GameDataManager::GameData.Name);
}

}  // namespace ScenesScripts::Lobby
