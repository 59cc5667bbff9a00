/*
 * Draws a text caret as a single quad, asking for a new mesh just when a value given to Place
 * differs from the last.
 */
#include "engine/ui/InputCaret.h"

namespace engine {

void InputCaret::Place(Vector2 top, float height, float width, bool visible) {
    if (top == m_top && height == m_height && width == m_width && visible == m_visible) return;
    m_top = top;
    m_height = height;
    m_width = width;
    m_visible = visible;
    SetVerticesDirty();
}

void InputCaret::OnPopulateMesh(VertexHelper& vh) {
    if (!m_visible || m_height <= 0 || m_width <= 0) return;
    const Color c = color();
    // The bar is centred on m_top.x and hangs down from m_top.y: a width of 2 at x = 10 covers 9
    // to 11.
    const float left = m_top.x - m_width / 2, right = m_top.x + m_width / 2;
    const float top = m_top.y, bottom = m_top.y - m_height;
    vh.AddUIVertexQuad({UIVertex{{left, bottom, 0}, c, {0, 0}}, UIVertex{{left, top, 0}, c, {0, 1}},
                        UIVertex{{right, top, 0}, c, {1, 1}}, UIVertex{{right, bottom, 0}, c, {1, 0}}});
}

}  // namespace engine
