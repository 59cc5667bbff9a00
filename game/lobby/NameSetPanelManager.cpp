/*
 * Checks and stores the nickname, and runs the closing of the naming panel. Confirming and
 * cancelling both end in ShrinkAway, which takes the work to do once the frame has shrunk:
 * confirming passes the write to the save record, cancelling passes nothing. From that moment
 * m_closing makes further presses return at once. A refused name never gets that far, so the panel
 * stays open for another try.
 */
#include "game/lobby/NameSetPanelManager.h"

#include <string>

#include "engine/core/Bind.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "game/frame/popup/PopupLayer.h"
#include "game/frame/popup/PopupManager.h"
#include "game/save/GameDataManager.h"
#include "game/save/RecordLimits.h"

namespace ScenesScripts::Lobby {

namespace {
// The white space a nickname may not consist of: ASCII blanks and the ideographic space
// that Chinese input methods type.
constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";

// Reports in length how many bytes to cut: 1 for an ASCII blank, 3 for the ideographic space,
// which must go as a whole or broken UTF-8 would remain. length is written only when the result is
// true.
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

// Returns a view into the caller's text, so it must not outlive that text. Text of blanks only
// ends up empty, and both helpers return false for empty text, which ends the loops.
std::string_view NameSetPanelManager::Trim(std::string_view text) {
    std::size_t length = 0;
    while (StartsWithBlank(text, length)) text.remove_prefix(length);
    while (EndsWithBlank(text, length)) text.remove_suffix(length);
    return text;
}

void NameSetPanelManager::Button_Click_Set() {
    if (m_closing) return;
    // A missing field counts as empty text and is refused like a blank name.
    const std::string typed = InputField_Name ? InputField_Name->text() : std::string();
    if (Trim(typed).empty()) {
        Common::PopupManager::PopMessage("提示", "请合法输入昵称。");
        return;
    }
    // The save record refuses a longer name as damaged: it must never hold one.
    if (GameManager::CodePointCount(typed) > GameManager::kMostNameLength) {
        // The length is counted in code points over the untrimmed text, because that is what gets
        // stored: a Chinese character of three bytes counts as one, and blanks at the ends count
        // too.
        Common::PopupManager::PopMessage("提示", LongNameNotice());
        return;
    }
    // The name is captured by value, so what is stored is the text that passed the checks,
    // whatever happens to the field during the shrinking.
    ShrinkAway([typed] {
        GameManager::GameDataManager::GameData.Name = typed;
        GameManager::GameDataManager::SaveNow();
    });
}

void NameSetPanelManager::Button_Click_Close() {
    if (m_closing) return;
    ShrinkAway([] {});
}

void NameSetPanelManager::ShrinkAway(std::function<void()> then) {
    // Never reset, because the panel is destroyed when the closing ends.
    m_closing = true;
    // Escape already belongs to what lies below.
    Common::PopupLayer::LeaveAll(gameObject());
    const engine::Ref<engine::GameObject> panel(gameObject());
    // The passed work runs before the panel is destroyed. The reference is tested because the
    // object may already be gone by then.
    auto finish = [panel, then = std::move(then)] {
        then();
        if (panel) engine::Destroy(*panel);
    };
    engine::RectTransform* frame = Frame.TryGet();
    // Without a frame there is nothing to animate, so the closing finishes at once and a confirmed
    // name is still saved.
    if (!frame) {
        finish();
        return;
    }
    engine::TweenService& tweens = engine::Engine::Current().tweens();
    // Stops any tween still running on the frame, which would otherwise compete with the
    // shrinking.
    tweens.Kill(*frame);
    tweens.DoScale(*frame, 0.0f, kCloseSeconds).OnComplete(std::move(finish));
}

void NameSetPanelManager::OfferRename(const std::string& currentName) {
    if (Text_Title) Text_Title->SetText("修改昵称");
    if (Text_Hint) Text_Hint->SetText("想让我换个称呼吗？");
    if (InputField_Name) InputField_Name->SetText(currentName);
    if (Button_Close) Button_Close->SetActive(true);
    if (auto* bar = TitleBar.TryGet(); bar && TitleBarClosable) bar->SetSprite(TitleBarClosable);
    if (auto* layer = GetComponent<Common::PopupLayer>()) {
        layer->onEscape = engine::Bind(engine::Ref(this), &NameSetPanelManager::Button_Click_Close);
    }
}

// Compares every frame, so the count follows typing as well as the name OfferRename fills in; the
// label is set only when its text differs.
void NameSetPanelManager::LateUpdate() {
    engine::Text* count = Text_Count.TryGet();
    if (!count || !InputField_Name) return;
    std::string shown = std::to_string(GameManager::CodePointCount(InputField_Name->text())) + "/" +
                        std::to_string(GameManager::kMostNameLength);
    if (count->text() != shown) count->SetText(std::move(shown));
}

}  // namespace ScenesScripts::Lobby
