#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Resources.h"

namespace engine {

struct Vertex {
    Vector2 position;  ///< window pixels, y down
    Color color = Color::White();
    Vector2 uv;  ///< 0 … 1 across the picture, y down
};

/// One thing to draw, in window pixels. Everything visible (interface graphics,
/// world sprites, text) becomes commands; the renderer draws them in order.
struct DrawCommand {
    enum class Kind { Mesh, Text };
    Kind kind = Kind::Mesh;
    std::optional<PixelRect> clip;  ///< scissor; none draws everywhere

    // Mesh: triangles, textured with the picture (white when there is none).
    std::shared_ptr<const PictureData> picture;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    // Text: one laid-out run of UTF-8 text, its top-left corner at `origin`.
    std::string text;
    Vector2 origin;
    float fontSize = 0;  ///< pixels
    bool bold = false;
    Color color = Color::White();
};

/// The commands of one frame, in drawing order.
class DrawList {
public:
    std::vector<DrawCommand>& commands() { return m_commands; }
    const std::vector<DrawCommand>& commands() const { return m_commands; }
    void Add(DrawCommand command) { m_commands.push_back(std::move(command)); }
    void Clear() { m_commands.clear(); }
    bool empty() const { return m_commands.empty(); }

    /// A quad of the whole picture (or a plain colour) over a rectangle.
    void AddQuad(const PixelRect& rect, Color color, std::shared_ptr<const PictureData> picture = nullptr,
                 std::optional<PixelRect> clip = std::nullopt);

private:
    std::vector<DrawCommand> m_commands;
};

inline void DrawList::AddQuad(const PixelRect& rect, Color color, std::shared_ptr<const PictureData> picture,
                              std::optional<PixelRect> clip) {
    DrawCommand command;
    command.clip = clip;
    command.picture = std::move(picture);
    const float l = rect.x, t = rect.y, r = rect.x + rect.width, b = rect.y + rect.height;
    command.vertices = {
        {{l, t}, color, {0, 0}}, {{r, t}, color, {1, 0}}, {{r, b}, color, {1, 1}}, {{l, b}, color, {0, 1}}};
    command.indices = {0, 1, 2, 0, 2, 3};
    m_commands.push_back(std::move(command));
}

}  // namespace engine
