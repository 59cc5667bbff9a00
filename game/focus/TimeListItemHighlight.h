#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Scrollbar;
}  // namespace engine

namespace ScenesScripts::FocusClock {

enum class TimeType_Enum { minutes = 0, seconds = 1 };

/// One number list of the time picker, on the object of the list's scroll bar. Each frame the
/// item the bar points at ("Text-1" at the top … "Text-7" at the bottom) turns blue, the others
/// black, and its number becomes the picked minutes or seconds.
class TimeListItemHighlight : public engine::Component {
public:
    engine::Ref<engine::Scrollbar> ScrollbarTimes;
    /// Its children are the items.
    engine::Ref<engine::GameObject> Content;
    std::vector<engine::Ref<engine::GameObject>> SelectItems;
    TimeType_Enum TimeType = TimeType_Enum::minutes;

    /// The item name a scroll value picks: "Text-1" for 1 … "Text-7" near 0 and at 0.
    static std::string ChosenItemName(float scrollValue);

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace ScenesScripts::FocusClock
