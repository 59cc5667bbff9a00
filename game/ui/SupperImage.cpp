/*
 * Builds the triangle fan of a picture-filled polygon disc, whole or as a pie, and tests pointer
 * hits against the same outline. The setters change a field and mark the vertices dirty; a rebuild
 * then runs OnPopulateMesh, which works out a DiscGeometry and sends it through AddRimVertex. That
 * method writes each rim vertex both to the mesh and to m_VertexList, and the hit test later
 * counts edge crossings over that list. The list must therefore be cleared and refilled on every
 * build, in drawing order.
 */
#include "game/ui/SupperImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Errors.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace OBJScripts {
namespace {

// The colour as 8-bit channels, the precision the mesh keeps (ties round to even).
float EightBit(float channel) { return std::nearbyint(engine::Mathf::Clamp01(channel) * 255.0f) / 255.0f; }

engine::Color EightBit(engine::Color color) {
    return {EightBit(color.r), EightBit(color.g), EightBit(color.b), EightBit(color.a)};
}

// Ties to even, whatever the current floating-point rounding mode.
int RoundHalfToEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5) return static_cast<int>(floor) + 1;
    if (fraction < 0.5) return static_cast<int>(floor);
    // An exact half goes to the even neighbour: 2.5 has the even floor 2 and gives 2, while 3.5
    // has the odd floor 3 and gives 4.
    return static_cast<int>(std::fmod(floor, 2.0) == 0 ? floor : floor + 1);
}

// Texture units per local unit along one side; a side of no length maps to the centre of the
// picture rather than to an infinite coordinate.
float TextureScale(float textureSpan, float length) { return length > 0 ? textureSpan / length : 0.0f; }

}  // namespace

// What one mesh build needs, worked out once for all rim vertices. The centre is relative to the
// pivot, su and sv are texture units per local unit, and step is the angle in radians between
// neighbouring rim vertices.
struct SupperImage::DiscGeometry {
    int sides = 0;
    float radius = 0;
    engine::Vector2 centre;
    engine::Vector2 textureCentre;
    float su = 0, sv = 0;
    engine::Color color;
    double step = 0;
};

void SupperImage::SetRenderType(RenderType type) {
    m_RenderType = type;
    SetVerticesDirty();
}

void SupperImage::SetFilledType(FilledType type) {
    m_FilledType = type;
    SetVerticesDirty();
}

void SupperImage::SetOrigin360(Origin360 origin) {
    m_Origin360 = origin;
    SetVerticesDirty();
}

void SupperImage::SetClockwise(bool clockwise) {
    m_Clockwise = clockwise;
    SetVerticesDirty();
}

void SupperImage::SetFillAmount(float amount) {
    // Checked before the field is written, so a refused value leaves the old amount in place.
    if (std::isnan(amount)) throw engine::EngineError("SupperImage fill amount must be a number, not NaN");
    m_FillAmount = engine::Mathf::Clamp01(amount);
    SetVerticesDirty();
}

void SupperImage::SetSideCount(int sides) {
    m_SideCount = sides;
    SetVerticesDirty();
}

int SupperImage::SideCount() {
    if (m_SideCount > kMaxSideCount) {
        m_SideCount = kMaxSideCount;
    } else if (m_SideCount < 4) {
        m_SideCount = kMinSideCount;
    }
    return m_SideCount;
}

SupperImage::DiscGeometry SupperImage::Geometry() {
    const engine::Rect rect = GetPixelAdjustedRect();
    const engine::Vector2 pivot = rectTransform().pivot();
    const float w = rect.width, h = rect.height;

    // A picture here is always a whole texture; without one every coordinate is 0.
    float uMin = 0, vMin = 0, uMax = 0, vMax = 0;
    if (m_Sprite) {
        uMax = 1;
        vMax = 1;
    }

    DiscGeometry disc;
    disc.sides = SideCount();
    disc.radius = std::max(w, h) * 0.5f;
    // Local coordinates start at the pivot: for a width of 200, a pivot x of 0 puts the centre at
    // 100 and a pivot x of 0.5 puts it at 0.
    disc.centre = {w * (0.5f - pivot.x), h * (0.5f - pivot.y)};
    disc.textureCentre = {(uMin + uMax) / 2, (vMin + vMax) / 2};
    // Each side has its own scale, so the picture spans the rectangle whatever its proportions:
    // with a width of 200, su is 0.005 and a vertex 100 to the right of the centre gets u = 0.5 +
    // 0.5 = 1.
    disc.su = TextureScale(uMax - uMin, w);
    disc.sv = TextureScale(vMax - vMin, h);
    disc.color = EightBit(color());
    disc.step = 2 * std::numbers::pi / disc.sides;
    return disc;
}

void SupperImage::AddRimVertex(engine::VertexHelper& vh, const DiscGeometry& disc, double angle) {
    const float x = disc.radius * static_cast<float>(std::cos(angle));
    const float y = disc.radius * static_cast<float>(std::sin(angle));
    const engine::Vector3 position{disc.centre.x + x, disc.centre.y + y, 0};
    vh.AddVert(position, disc.color,
               {disc.textureCentre.x + disc.su * x, disc.textureCentre.y + disc.sv * y});
    m_VertexList.push_back(position);
}

void SupperImage::OnPopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    m_VertexList.clear();
    switch (m_RenderType) {
        case RenderType::Simple:
            GenerateSimpleSprite(vh);
            break;
        case RenderType::Filled:
            GenerateFilledSprite(vh);
            break;
    }
}

void SupperImage::GenerateSimpleSprite(engine::VertexHelper& vh) {
    const DiscGeometry disc = Geometry();
    const int n = disc.sides;
    vh.AddVert(disc.centre, disc.color, disc.textureCentre);
    // Each angle is computed from the index instead of being summed up, so rounding errors do not
    // pile up around the rim.
    for (int i = 0; i < n; ++i) AddRimVertex(vh, disc, i * disc.step);
    for (int j = 0; j < n; ++j) {
        // Vertex 0 is the centre and the rim takes 1 to n, so the last triangle has to wrap back
        // to 1: with n = 4 and j = 3 it is (0, 4, 1).
        const int third = j + 2 > n ? 1 : j + 2;
        vh.AddTriangle(0, j + 1, third);
    }
}

void SupperImage::GenerateFilledSprite(engine::VertexHelper& vh) {
    const DiscGeometry disc = Geometry();
    if (m_FilledType != FilledType::Radial360) return;
    const int n = disc.sides;
    const bool full = m_FillAmount == 1.0f;
    const int slices = RoundHalfToEven(static_cast<double>(m_FillAmount) * n);
    // A pie of k slices needs k + 1 rim vertices, while a full disc closes on its first one. With
    // 100 sides, an amount of 0.25 gives 25 slices and 26 rim vertices, and an amount of 1 gives
    // 100 of each. An amount that rounds to no slices still adds one rim vertex but no triangle.
    const int rimCount = full ? n : slices + 1;

    vh.AddVert(disc.centre, disc.color, disc.textureCentre);
    // The enum's values count quarter turns counterclockwise from the right, so Top (1) starts at
    // π/2; renumbering Origin360 would move the start.
    const double start = static_cast<int>(m_Origin360) * std::numbers::pi / 2;
    const double direction = m_Clockwise ? -1.0 : 1.0;
    for (int i = 0; i < rimCount; ++i) AddRimVertex(vh, disc, start + direction * i * disc.step);
    for (int i = 0; i < slices; ++i) {
        const int third = full && i + 2 > n ? 1 : i + 2;
        vh.AddTriangle(0, i + 1, third);
    }
}

bool SupperImage::IsRaycastLocationValid(engine::Vector2 screenPoint) {
    mesh();
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint,
                                                                          local))
        return false;
    return GetCrossPointCount(local) % 2 == 1;
}

int SupperImage::GetCrossPointCount(engine::Vector2 p) const {
    const std::size_t n = m_VertexList.size();
    int count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const engine::Vector3 a = m_VertexList[i];
        // The modulo joins the last vertex to the first to close the outline; an empty list never
        // enters the loop, so n is not 0 here.
        const engine::Vector3 b = m_VertexList[(i + 1) % n];
        if (p.y < std::min(a.y, b.y) || p.y > std::max(a.y, b.y)) continue;
        // Level and upright edges are handled first because GetCrossPointX divides by both the x
        // difference and the slope.
        if (a.y == b.y) {
            if (p.x <= a.x || p.x <= b.x) ++count;
        } else if (a.x == b.x) {
            if (p.x <= a.x) ++count;
        } else if (p.x <= GetCrossPointX(a, b, p)) {
            ++count;
        }
    }
    return count;
}

float SupperImage::GetCrossPointX(engine::Vector3 p1, engine::Vector3 p2, engine::Vector2 p) {
    // Solves y = kx + c for x: through (1, 0) and (3, 4) the slope is 2 and c is -2, so a height
    // of 2 is reached at x = 2.
    const float k = (p2.y - p1.y) / (p2.x - p1.x);
    return (p.y - (p1.y - p1.x * k)) / k;
}

std::optional<engine::Rect> SupperImage::LocalDrawBounds() const {
    const engine::Rect rect = rectTransform().rect();
    const float side = std::max(rect.width, rect.height);
    // Grows the shorter side equally both ways: a 200 × 100 rectangle at (-100, -50) becomes a
    // square of 200 at (-100, -100).
    return engine::Rect{rect.x + (rect.width - side) / 2, rect.y + (rect.height - side) / 2, side, side};
}

}  // namespace OBJScripts
