#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Selectable;
}

namespace OBJScripts {

/// How the app's buttons answer the pointer, on the button's own object: under the pointer the
/// button grows a little and takes a lilac tint, pressed it sinks and darkens, and a button that
/// cannot be pressed is greyed. It takes over the button's own colour transition (turned off), so
/// the two never fight; a selected button (the one Enter presses) still shows the pointer.
class HoverHighlight : public engine::Component,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler {
public:
    static constexpr float kHoverScale = 1.06f;
    static constexpr float kPressedScale = 0.96f;
    /// Seconds of real time a change of size takes.
    static constexpr float kSeconds = 0.08f;
    static constexpr engine::Color kHoverTint{0.9f, 0.88f, 1, 1};
    static constexpr engine::Color kPressedTint{0.78f, 0.76f, 0.86f, 1};
    static constexpr engine::Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    /// Gives a button this look.
    static HoverHighlight& Give(engine::Selectable& button);

    /// How much the button grows under the pointer (a label in a tight row grows less).
    float hoverScale = kHoverScale;

    /// Whether the pointer is over the button now.
    bool hovered() const { return m_inside; }

    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    enum class Look { Normal, Hovered, Pressed, Disabled };
    Look CurrentLook() const;
    void Show(Look look, bool instant);

    engine::Ref<engine::Selectable> m_button;
    bool m_inside = false;
    bool m_shown = false;
    Look m_look = Look::Normal;
    /// The size the button has at rest, taken when it first leaves it.
    engine::Vector3 m_restScale = engine::Vector3::One();
    float m_factor = 1;
};

}  // namespace OBJScripts
