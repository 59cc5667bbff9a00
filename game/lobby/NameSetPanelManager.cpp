#include "game/lobby/NameSetPanelManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "game/frame/popup/PopupManager.h"
#include "game/save/GameDataManager.h"
#include "game/save/RecordLimits.h"

namespace ScenesScripts::Lobby {

namespace {
// The white space a nickname may not consist of: ASCII blanks and the ideographic space
// that Chinese input methods type.
constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";

bool StartsWithBlank(std::string_view text, std::size_t& length) {
    if (text.empty()) return false;
    const char c = text.front();
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
        length = 1;
        return true;
    }
    if (text.starts_with(kIdeographicSpace)) {
        length = kIdeographicSpace.size();
        return true;
    }
    return false;
}

bool EndsWithBlank(std::string_view text, std::size_t& length) {
    if (text.empty()) return false;
    const char c = text.back();
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
        length = 1;
        return true;
    }
    if (text.ends_with(kIdeographicSpace)) {
        length = kIdeographicSpace.size();
        return true;
    }
    return false;
}
}  // namespace

std::string NameSetPanelManager::LongNameNotice() {
    return "昵称最多" + std::to_string(GameManager::kMostNameLength) + "个字，请改短一些。";
}

std::string_view NameSetPanelManager::Trim(std::string_view text) {
    std::size_t length = 0;
    while (StartsWithBlank(text, length)) text.remove_prefix(length);
    while (EndsWithBlank(text, length)) text.remove_suffix(length);
    return text;
}

void NameSetPanelManager::Button_Click_Set() {
    if (m_closing) return;
    const std::string typed = InputField_Name ? InputField_Name->text() : std::string();
    if (Trim(typed).empty()) {
        Common::PopupManager::PopMessage("提示", "请合法输入昵称。");
        return;
    }
    // The save record refuses a longer name as damaged: it must never hold one.
    if (GameManager::CodePointCount(typed) > GameManager::kMostNameLength) {
        Common::PopupManager::PopMessage("提示", LongNameNotice());
        return;
    }
    m_closing = true;
    const engine::Ref<engine::GameObject> panel(gameObject());
    auto finish = [panel, typed] {
        GameManager::GameDataManager::GameData.Name = typed;
        GameManager::GameDataManager::SaveNow();
        if (panel) engine::Destroy(*panel);
    };
    engine::RectTransform* frame = Frame.TryGet();
    if (!frame) {
        finish();
        return;
    }
    engine::TweenService& tweens = engine::Engine::Current().tweens();
    tweens.Kill(*frame);
    tweens.DoScale(*frame, 0.0f, kCloseSeconds).OnComplete(std::move(finish));
}

}  // namespace ScenesScripts::Lobby
