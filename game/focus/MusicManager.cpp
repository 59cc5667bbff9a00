/*
 * Runs the music search popup. A press on search checks the typed text and starts a task that asks
 * the service, reads the answer and replaces the listed items with one per song; a failed search
 * leaves the old list standing. Each item is made from the template loaded in Awake and is given
 * its label and song id here, after which it plays its song by itself.
 */
#include "game/focus/MusicManager.h"

#include <string_view>

#include "engine/async/EngineTasks.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/focus/FocusPaths.h"
#include "game/focus/LoadingOverlay.h"
#include "game/focus/MusicItemControler.h"
#include "game/focus/MusicModels.h"
#include "game/frame/GameConst.h"
#include "game/frame/popup/PopupClosing.h"
#include "game/frame/popup/PopupManager.h"
#include "game/net/NetworkHelp.h"

namespace ScenesScripts::FocusClock {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Trimmed as the platform trims: ASCII white space and the ideographic space of Chinese input.
bool BlankText(std::string_view text) {
    // One character in three UTF-8 bytes, so it is matched and removed as a whole, not byte by
    // byte.
    constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
    while (!text.empty()) {
        if (Blank(text.front())) {
            text.remove_prefix(1);
        } else if (text.starts_with(kIdeographicSpace)) {
            text.remove_prefix(kIdeographicSpace.size());
        } else {
            return false;
        }
    }
    return true;
}

std::string ItemLabel(const SongsItem& song) {
    // Only a missing name falls back to this; an empty one is kept. A song without a title reads
    // "artist - ".
    std::string artist = MusicManager::kUnknownArtist;
    if (song.artists && !song.artists->empty() && song.artists->front().name)
        artist = *song.artists->front().name;
    return artist + " - " + song.name.value_or("");
}

}  // namespace

void MusicManager::Awake() {
    MusicItem_List = engine::Engine::Current().resources().LoadTemplate(FocusPaths::MusicItem);
}

void MusicManager::Button_Click_Search() {
    const std::string typed = InputField_Music ? InputField_Music->text() : std::string();
    if (BlankText(typed)) {
        Common::PopupManager::PopMessage("提示", "请正确输入歌曲名。");
        return;
    }
    // Sent as typed, surrounding spaces and all.
    engine::StartTask(Search(typed), this);
}

engine::Task<void> MusicManager::Search(std::string keywords) {
    LoadingOverlay overlay("搜索中");
    // Named before the await: g++ 12 mishandles braced temporaries that live across one.
    Common::Network::QueryParameters query{{"keywords", keywords}};
    std::string url = GameManager::GameConst::API_URL_MUSIC() + "/search";
    const std::string text =
        co_await Common::Network::NetworkHelp::GetAsync(std::move(url), std::move(query));
    // Stays empty when the answer cannot be read, so that case ends in the same message as a code
    // other than 200 or a missing result.
    std::optional<MusicSearchModel> model;
    try {
        model = ReadMusicSearchModel(text);
    } catch (const MusicAnswerError& error) {
        engine::Debug::LogWarning(error.what());
    }
    // Taken away before the message or the new list shows, rather than when the task ends and the
    // destructor runs.
    overlay.Remove();
    if (!model || model->code != 200 || !model->result) {
        Common::PopupManager::PopMessage("错误", "搜索失败！");
        co_return;
    }
    for (const engine::Ref<MusicItemControler>& item : MusicList_List_Showed) {
        // An item may be gone already, so its reference is tested before use.
        if (item) engine::Destroy(item->gameObject());
    }
    MusicList_List_Showed.clear();
    engine::GameObject* list = Creat_MusicListPosi.TryGet();
    // An answer with a result but no songs still counts as a success: the old items are gone by
    // now and the list stays empty.
    if (list && MusicItem_List && model->result->songs) {
        for (const SongsItem& song : *model->result->songs) {
            engine::GameObject& object =
                engine::Engine::Current().resources().Instantiate(*MusicItem_List, &list->transform());
            auto* item = object.GetComponent<MusicItemControler>();
            if (!item) continue;
            if (item->Title) item->Title->SetText(ItemLabel(song));
            item->MusicID = song.id;
            MusicList_List_Showed.emplace_back(item);
        }
    }
    engine::Debug::Log(ToJsonText(*model));
}

void MusicManager::Button_Click_Close() {
    // Further presses while the popup shrinks do nothing, so the closing starts only once.
    if (m_closing) return;
    m_closing = true;
    engine::GameObject* popup = Object_Popup.TryGet();
    // The rectangle that shrinks belongs to Object_Popup, while the object handed over for removal
    // is this component's own; without Object_Popup a null stands in for the rectangle.
    Common::ShrinkThenDestroy(popup ? engine::Ref(&engine::RectOf(*popup)) : nullptr,
                              engine::Ref(gameObject()), kCloseSeconds);
}

}  // namespace ScenesScripts::FocusClock
