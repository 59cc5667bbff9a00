#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

/// The blinking caret an InputField places over its text: a thin bar in the local space of
/// the text component (its object is a stretched child of it). It never takes the pointer.
class InputCaret : public Graphic {
public:
    InputCaret() { SetRaycastTarget(false); }

    /// The bar's top at `top` (local, y up), `height` tall, `width` wide; hidden when not visible.
    void Place(Vector2 top, float height, float width, bool visible);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    Vector2 m_top;
    float m_height = 0, m_width = 0;
    bool m_visible = false;
};

}  // namespace engine
