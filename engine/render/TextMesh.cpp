/*
 * Emits a line of text as a single text command centred on the object's position in the window.
 * Emit derives the font size in pixels from the world size, sums the default font's advances for
 * the width, and uses the resulting box both to skip text outside the window and to place the
 * command's origin.
 */
#include "engine/render/TextMesh.h"

#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/text/Font.h"
#include "engine/text/Utf8.h"

namespace engine {

void TextMesh::SetCharacterSize(float worldUnits) {
    // The negated test refuses NaN too.
    if (!(worldUnits > 0)) {
        throw EngineError("A text mesh's character size must be positive, not " + std::to_string(worldUnits));
    }
    m_characterSize = worldUnits;
}

void TextMesh::Emit(const Camera& camera, DrawList& list) const {
    if (m_text.empty() || m_color.a <= 0) return;
    // A character size of 0.5 at scale 2 and 100 pixels per unit gives 100 pixels; a mirrored
    // object's negative scale counts by its magnitude.
    const float pixels = m_characterSize * std::fabs(transform().lossyScale().y) * camera.pixelsPerUnit();
    if (pixels < 1) return;
    const std::shared_ptr<const Font> font = Font::Default();
    float width = 0;
    // NextCodepoint moves `at` past the character it decodes, which ends the loop.
    for (std::size_t at = 0; at < m_text.size();)
        width += font->Advance(NextCodepoint(m_text, at), pixels, m_bold);
    const Vector2 centre = camera.WorldToWindowPoint(transform().position());
    const float height = font->LineHeight(pixels);
    const Vector2 corners[2] = {{centre.x - width / 2, centre.y - height / 2},
                                {centre.x + width / 2, centre.y + height / 2}};
    const Vector2 box[4] = {
        corners[0], {corners[1].x, corners[0].y}, corners[1], {corners[0].x, corners[1].y}};
    if (!MayBeVisible(box, 4, static_cast<float>(camera.pixelWidth()),
                      static_cast<float>(camera.pixelHeight())))
        return;

    DrawCommand command;
    command.kind = DrawCommand::Kind::Text;
    command.text = m_text;
    command.origin = corners[0];
    command.fontSize = pixels;
    command.bold = m_bold;
    command.color = m_color;
    list.Add(std::move(command));
}

}  // namespace engine
