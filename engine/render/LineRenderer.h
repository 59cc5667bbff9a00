#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/WorldGraphic.h"

namespace engine {

/// A polyline in the world drawn as one band (a triangle strip) through its positions.
/// Width and colour run from the start values at the first point to the end values at
/// the last, along the line's length. Positions are world points, or points in the
/// object's local space when useWorldSpace is off.
class LineRenderer : public WorldGraphic {
public:
    int positionCount() const { return static_cast<int>(m_positions.size()); }
    /// Grows with points at the origin, or drops points from the end.
    void SetPositionCount(int count);
    /// Raises EngineError when the index is outside 0 … positionCount − 1.
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);
    void SetPositions(std::vector<Vector3> positions) { m_positions = std::move(positions); }
    const std::vector<Vector3>& positions() const { return m_positions; }

    float startWidth() const { return m_startWidth; }
    void SetStartWidth(float width) { m_startWidth = width; }
    float endWidth() const { return m_endWidth; }
    void SetEndWidth(float width) { m_endWidth = width; }
    Color startColor() const { return m_startColor; }
    void SetStartColor(Color color) { m_startColor = color; }
    Color endColor() const { return m_endColor; }
    void SetEndColor(Color color) { m_endColor = color; }
    bool useWorldSpace() const { return m_useWorldSpace; }
    void SetUseWorldSpace(bool world) { m_useWorldSpace = world; }

    /// The band's outline points in world space: for each distinct position a left and
    /// a right point, width / 2 either side along the averaged normal.
    std::vector<Vector3> BandVertices() const;

    void Emit(const Camera& camera, DrawList& list) const override;

private:
    void CheckIndex(int index) const;
    std::vector<Vector3> WorldPositions() const;

    std::vector<Vector3> m_positions;
    float m_startWidth = 1;
    float m_endWidth = 1;
    Color m_startColor = Color::White();
    Color m_endColor = Color::White();
    bool m_useWorldSpace = true;
};

}  // namespace engine
