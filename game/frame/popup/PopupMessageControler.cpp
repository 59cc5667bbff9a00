/*
 * Closes a message popup and lets its controls store a setting. Close and Close_Parent share
 * m_closing, so whichever comes first wins and the other does nothing. Both hand the shrinking and
 * destroying to ShrinkThenDestroy.
 */
#include "game/frame/popup/PopupMessageControler.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/ServerManager.h"
#include "game/frame/popup/PopupClosing.h"

namespace Common {

namespace {
constexpr float kShrinkSeconds = 0.25f;

std::vector<std::string_view> SplitAtUnderscores(std::string_view text) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('_', start);
        // Empty pieces are kept: "A_B_" gives "A", "B" and "", which is enough for SetValue and
        // stores an empty value. The pieces are views into the caller's text.
        pieces.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}
}  // namespace

void PopupMessageControler::Close() {
    if (m_closing) return;
    m_closing = true;
    // Call is emptied before it runs, so it cannot run twice, and the local copy stays alive while
    // the action executes.
    std::function<void()> call = std::exchange(Call, nullptr);
    try {
        if (call) call();
    } catch (...) {
        ShrinkThenDestroy(MainPopup, engine::Ref<engine::GameObject>(gameObject()), kShrinkSeconds);
        throw;
    }
    ShrinkThenDestroy(MainPopup, engine::Ref<engine::GameObject>(gameObject()), kShrinkSeconds);
}

void PopupMessageControler::Close_Parent() {
    if (m_closing) return;
    m_closing = true;
    // Call is left unrun here, and a later Close will not run it either because m_closing is set.
    ShrinkThenDestroy(MainPopup, engine::Ref<engine::GameObject>(ParentOrSelf(gameObject())), kShrinkSeconds);
}

void PopupMessageControler::SetValue(std::string_view section_key_value) {
    const std::vector<std::string_view> pieces = SplitAtUnderscores(section_key_value);
    if (pieces.size() < 3) {
        throw engine::EngineError("SetValue needs \"Section_Key_Value\", got \"" +
                                  std::string(section_key_value) + "\"");
    }
    const auto& store = GameManager::ServerManager::Config::GameCommonConfig;
    if (!store) throw engine::EngineError("SetValue: the settings store is not open yet");
    store->SetValue(pieces[0], pieces[1], std::string(pieces[2]));
}

}  // namespace Common
