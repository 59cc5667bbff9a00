#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine

namespace ScenesScripts::FocusClock {

/// The time picker's controller, on the picker's panel (whose parent is the picker instance).
class SelectTimeManager : public engine::Component {
public:
    static constexpr float kCloseSeconds = 0.3f;

    // Set by the template; the lists do their own work (TimeListItemHighlight).
    engine::Ref<engine::ScrollRect> ScrollRect_Minute;
    engine::Ref<engine::GameObject> Content_Minute;

    /// Shrinks the panel away over 0.3 s, then removes the picker.
    void Button_Click_Close();
    /// Closes the picker and starts the countdown with what the lists show.
    void Button_Click_Start();

private:
    bool m_closing = false;
};

}  // namespace ScenesScripts::FocusClock
