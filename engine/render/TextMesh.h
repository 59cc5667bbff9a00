#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/WorldGraphic.h"

namespace engine {

/// A line of text in the world, centred on its object: `characterSize` world units make the
/// font size, scaled by the object's world scale (y). Drawn in the default font, tinted by
/// `color`. For labels that float over world pictures (a score that pops up over a board).
class TextMesh : public WorldGraphic {
public:
    const std::string& text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    float characterSize() const { return m_characterSize; }
    /// Raises EngineError unless positive.
    void SetCharacterSize(float worldUnits);
    Color color() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    bool bold() const { return m_bold; }
    void SetBold(bool bold) { m_bold = bold; }

    void Emit(const Camera& camera, DrawList& list) const override;

private:
    std::string m_text;
    float m_characterSize = 0.5f;
    Color m_color = Color::White();
    bool m_bold = false;
};

}  // namespace engine
