#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// One vertex of an interface mesh: position in the graphic's local space (canvas units,
/// y up, relative to the pivot), colour, and texture coordinate with (0, 0) at the
/// picture's lower-left corner and v up.
struct UIVertex {
    Vector3 position;
    Color color = Color::White();
    Vector2 uv0;
};

/// The mesh builder handed to Graphic::OnPopulateMesh: vertices and triangles.
class VertexHelper {
public:
    void Clear();
    int currentVertCount() const { return static_cast<int>(m_vertices.size()); }
    int currentIndexCount() const { return static_cast<int>(m_indices.size()); }

    void AddVert(Vector3 position, Color color, Vector2 uv0);
    void AddVert(const UIVertex& vertex);
    /// Raises EngineError when an index names no vertex yet.
    void AddTriangle(int index0, int index1, int index2);
    /// Four vertices in order around the quad, as two triangles.
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);

    const UIVertex& GetVertex(int index) const;
    void SetVertex(int index, const UIVertex& vertex);

    const std::vector<UIVertex>& vertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& indices() const { return m_indices; }

private:
    std::vector<UIVertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
};

}  // namespace engine
