/*
 * Works out once per frame how a button should look and moves its tint and size towards that.
 * Pointer events only set a flag; LateUpdate combines it with the button's own state, starts a
 * colour fade when the look changes and steps the scale until it reaches the target. Give must
 * have set the button, since without one the look stays Normal and no tint is applied.
 */
#include "game/ui/HoverHighlight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace OBJScripts {

HoverHighlight& HoverHighlight::Give(engine::Selectable& button) {
    button.SetTransition(engine::Selectable::Transition::None);
    // Clears at once any tint the button's own transition has left on the graphic.
    if (engine::Graphic* graphic = button.targetGraphic())
        graphic->CrossFadeColor(engine::Color::White(), 0, true, true);
    // Reuses a highlight already on the object, so calling this twice does not add a second one
    // that would scale the same transform.
    auto* highlight = button.GetComponent<HoverHighlight>();
    if (!highlight) highlight = &button.gameObject().AddComponent<HoverHighlight>();
    highlight->m_button = &button;
    return *highlight;
}

void HoverHighlight::OnPointerEnter(engine::PointerEventData&) { m_inside = true; }

void HoverHighlight::OnPointerExit(engine::PointerEventData&) { m_inside = false; }

HoverHighlight::Look HoverHighlight::CurrentLook() const {
    const engine::Selectable* button = m_button.TryGet();
    if (!button) return Look::Normal;
    // The order sets the priority: disabled wins over pressed, and pressed over hovered.
    if (!button->IsInteractable()) return Look::Disabled;
    if (button->currentSelectionState() == engine::Selectable::SelectionState::Pressed) return Look::Pressed;
    return m_inside ? Look::Hovered : Look::Normal;
}

void HoverHighlight::Show(Look look, bool instant) {
    engine::Selectable* button = m_button.TryGet();
    engine::Graphic* graphic = button ? button->targetGraphic() : nullptr;
    if (!graphic) return;
    engine::Color tint = engine::Color::White();
    if (look == Look::Hovered) tint = kHoverTint;
    if (look == Look::Pressed) tint = kPressedTint;
    if (look == Look::Disabled) tint = kDisabledTint;
    graphic->CrossFadeColor(tint, instant ? 0 : kSeconds, true, true);
}

void HoverHighlight::LateUpdate() {
    const Look look = CurrentLook();
    if (!m_shown || look != m_look) {
        // The first look after enabling is applied instantly; later ones fade.
        Show(look, !m_shown);
        m_look = look;
        m_shown = true;
    }
    const float target = look == Look::Hovered ? hoverScale : look == Look::Pressed ? kPressedScale : 1.0f;
    if (m_factor == target) return;
    engine::Transform& transform = gameObject().transform();
    // Read only at factor 1, because at any other factor the local scale already contains the
    // factor and would compound.
    if (m_factor == 1) m_restScale = transform.localScale();
    // The speed is 0.06 / 0.08 = 0.75 per second, so a 0.016 s frame moves the factor by 0.012 and
    // 1 to 1.06 takes about five frames.
    const float step = (kHoverScale - 1) / kSeconds * engine::Engine::Current().time().unscaledDeltaTime;
    // Clamping lands exactly on the target, which lets the equality test above end the movement.
    m_factor = m_factor < target ? std::min(target, m_factor + step) : std::max(target, m_factor - step);
    transform.SetLocalScale(m_restScale * m_factor);
}

void HoverHighlight::OnDisable() {
    // A button shown again starts at rest, whatever the pointer did while it was away.
    m_inside = false;
    m_shown = false;
    // Skipped at factor 1, where m_restScale may still be its default and would overwrite the
    // object's real scale.
    if (m_factor != 1) gameObject().transform().SetLocalScale(m_restScale);
    m_factor = 1;
}

}  // namespace OBJScripts
