/*
 * Builds an indexed triangle mesh, keeping vertices in one array and triangles as index triples in
 * another. Vertices must be added before the triangles that name them, and indices are checked on
 * entry.
 */
#include "engine/ui/VertexHelper.h"

#include <string>

#include "engine/core/Errors.h"

namespace engine {

// Both arrays go together, as the indices mean nothing without their vertices.
void VertexHelper::Clear() {
    m_vertices.clear();
    m_indices.clear();
}

void VertexHelper::AddVert(Vector3 position, Color color, Vector2 uv0) {
    m_vertices.push_back({position, color, uv0});
}
void VertexHelper::AddVert(const UIVertex& vertex) { m_vertices.push_back(vertex); }

void VertexHelper::AddTriangle(int index0, int index1, int index2) {
    // All three are checked before any is stored, so a throw leaves the index list in whole
    // triangles.
    for (int index : {index0, index1, index2}) {
        if (index < 0 || index >= currentVertCount()) {
            throw EngineError("Triangle index " + std::to_string(index) + " names no vertex (the mesh has " +
                              std::to_string(currentVertCount()) + ")");
        }
    }
    m_indices.push_back(static_cast<std::uint32_t>(index0));
    m_indices.push_back(static_cast<std::uint32_t>(index1));
    m_indices.push_back(static_cast<std::uint32_t>(index2));
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    const int start = currentVertCount();
    for (const UIVertex& vertex : quad) AddVert(vertex);
    // The triangles share the diagonal between corners 0 and 2: with four vertices already
    // present, they are 4, 5, 6 and 6, 7, 4.
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

const UIVertex& VertexHelper::GetVertex(int index) const {
    if (index < 0 || index >= currentVertCount()) {
        throw EngineError("Vertex index " + std::to_string(index) + " out of range");
    }
    return m_vertices[static_cast<std::size_t>(index)];
}

void VertexHelper::SetVertex(int index, const UIVertex& vertex) {
    // Called only for its range check, which throws before the write.
    GetVertex(index);
    m_vertices[static_cast<std::size_t>(index)] = vertex;
}

}  // namespace engine
