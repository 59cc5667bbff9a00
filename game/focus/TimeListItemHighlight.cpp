/*
 * Turns the position of a scroll bar into a picked number, once per frame. Awake gathers the
 * content's children; Update then maps the bar's value to an item name, recolours the labels and
 * parses the chosen label into the static FocusClockManager::TimeInof. Items are matched by object
 * name, not by child order, so the children must carry the names that ChosenItemName builds.
 */
#include "game/focus/TimeListItemHighlight.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/focus/FocusClockManager.h"

namespace ScenesScripts::FocusClock {

namespace {
constexpr engine::Color kChosen{0, 0, 1, 1};
constexpr engine::Color kOther{0, 0, 0, 1};
}  // namespace

std::string TimeListItemHighlight::ChosenItemName(float scrollValue) {
    const double v = std::clamp(static_cast<double>(scrollValue), 0.0, 1.0);
    // floor(8 − 7v): 1 at the top of the range, 7 near its bottom, 8 only at exactly 0.
    const int n = static_cast<int>(std::floor(v / (-1.4285714285714286) * 10 + 8));
    // A value of 0.5 gives 4.5, floored to 4, so "Text-4"; the eighth step at exactly 0 folds into
    // the last item.
    if (n >= 8) return "Text-7";
    // Keeps the top end on the first item should rounding in the division leave the result just
    // under 1.
    if (n <= 0) return "Text-1";
    return "Text-" + std::to_string(n);
}

void TimeListItemHighlight::Awake() {
    if (!ScrollbarTimes) ScrollbarTimes = GetComponent<engine::Scrollbar>();
    // The children are captured once here; Update does not look for items added to the content
    // later.
    SelectItems.clear();
    if (engine::GameObject* content = Content.TryGet()) {
        for (std::size_t i = 0; i < content->childCount(); ++i)
            SelectItems.emplace_back(content->GetChild(i));
    }
}

void TimeListItemHighlight::Update() {
    engine::Scrollbar* bar = ScrollbarTimes.TryGet();
    if (!bar) return;
    const std::string chosenName = ChosenItemName(bar->value());
    engine::Text* chosen = nullptr;
    for (const engine::Ref<engine::GameObject>& item : SelectItems) {
        engine::Text* label = item ? item->GetComponentInChildren<engine::Text>(true) : nullptr;
        if (!label) continue;
        // Only the first labelled item with the name is chosen; a duplicate further on stays
        // black.
        if (!chosen && item->name() == chosenName) {
            chosen = label;
            label->SetColor(kChosen);
        } else {
            label->SetColor(kOther);
        }
    }
    // Without a matching label the picked time keeps its previous value.
    if (!chosen) return;
    const std::string& text = chosen->text();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the end check is what rejects
    // "5m"; an empty label fails with an error code.
    if (error != std::errc() || end != text.data() + text.size()) {
        throw engine::EngineError("The time list item " + chosenName + " is labelled \"" + text +
                                  "\", not a whole number");
    }
    // Each list writes only its own unit, so a minutes list and a seconds list can run side by
    // side.
    if (TimeType == TimeType_Enum::minutes) {
        FocusClockManager::TimeInof::minutes = value;
    } else {
        FocusClockManager::TimeInof::seconds = value;
    }
    engine::Debug::Log(std::to_string(FocusClockManager::TimeInof::minutes) + "  " +
                       std::to_string(FocusClockManager::TimeInof::seconds));
}

}  // namespace ScenesScripts::FocusClock
