/*
 * Builds the mesh for a picture or plain colour, whole or partly filled, and tests pointer hits
 * against the picture's opacity. The setters store a value and mark the mesh dirty; the base class
 * later calls OnPopulateMesh, which fits the picture with DrawingRect, takes texture coordinates
 * from spriteUv and emits a quad or a radial fan. IsRaycastLocationValid uses the same
 * DrawingRect, so hits follow what is drawn, and keeps a decoded opacity mask for the current
 * sprite between calls.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PictureAlpha.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

// A point of the rectangle given as fractions (0 … 1) of its width and height.
UIVertex VertexAt(const Rect& r, const UvRect& uv, Color color, float fx, float fy) {
    // Position and texture coordinate come from the same fractions, so a partial quad crops the
    // picture instead of squeezing it: fx = 0.5 in a rectangle 200 wide gives r.x + 100 and the
    // middle of the u range.
    return {{r.x + fx * r.width, r.y + fy * r.height, 0},
            color,
            {uv.uMin + fx * (uv.uMax - uv.uMin), uv.vMin + fy * (uv.vMax - uv.vMin)}};
}

void AddQuad(VertexHelper& vh, const Rect& r, const UvRect& uv, Color color, float x0, float y0, float x1,
             float y1) {
    vh.AddUIVertexQuad({VertexAt(r, uv, color, x0, y0), VertexAt(r, uv, color, x0, y1),
                        VertexAt(r, uv, color, x1, y1), VertexAt(r, uv, color, x1, y0)});
}

// Where the ray from the centre at `degrees` leaves the square [-1, 1]².
Vector2 SquareBoundary(float degrees) {
    const float radians = degrees * Mathf::Deg2Rad;
    const Vector2 direction{std::cos(radians), std::sin(radians)};
    // Dividing by the larger component brings that one to 1 or -1: at 45° both are about 0.707,
    // which gives the corner (1, 1).
    const float reach = std::max(std::fabs(direction.x), std::fabs(direction.y));
    return direction / reach;
}

// The part of the rectangle swept by a hand turning from the origin side: the centre,
// the start on the border, every corner passed, the end on the border, as a fan.
void AddRadial360(VertexHelper& vh, const Rect& r, const UvRect& uv, Color color, float amount, int origin,
                  bool clockwise) {
    static constexpr float kOriginDegrees[] = {-90, 0, 90, 180};  // bottom, right, top, left
    const float start = kOriginDegrees[std::clamp(origin, 0, 3)];
    const float sweep = amount * 360;
    const float direction = clockwise ? -1.0f : 1.0f;

    struct Corner {
        float along;
        Vector2 point;
    };
    std::vector<Corner> corners;
    for (const float degrees : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // How far the hand turns before it reaches this corner; adding 720 keeps fmod's argument
        // positive. A quarter filled clockwise from the bottom has start -90 and sweep 90: the
        // lower-left corner (225°) gives -315 + 720 = 405, so 45, and is kept, while the other
        // three give 135, 225 and 315 and are left out.
        const float along = std::fmod(direction * (degrees - start) + 720.0f, 360.0f);
        if (along > 0 && along < sweep) corners.push_back({along, SquareBoundary(degrees)});
    }
    std::sort(corners.begin(), corners.end(),
              [](const Corner& a, const Corner& b) { return a.along < b.along; });

    auto add = [&](Vector2 n) { vh.AddVert(VertexAt(r, uv, color, (n.x + 1) / 2, (n.y + 1) / 2)); };
    const int centre = vh.currentVertCount();
    add({0, 0});
    add(SquareBoundary(start));
    for (const Corner& corner : corners) add(corner.point);
    add(SquareBoundary(start + direction * sweep));
    // For that quarter the fan has four vertices, centre included, hence two triangles.
    for (int i = centre + 1; i + 1 < vh.currentVertCount(); ++i) vh.AddTriangle(centre, i, i + 1);
}

}  // namespace

void Image::SetSprite(std::shared_ptr<const PictureData> sprite) {
    if (sprite == m_sprite) return;
    m_sprite = std::move(sprite);
    SetVerticesDirty();
}

void Image::SetSpriteRect(std::optional<PixelRect> region) {
    m_spriteRect = region;
    SetVerticesDirty();
}

Vector2 Image::spriteSize() const {
    if (!m_sprite) return {};
    if (m_spriteRect) return {m_spriteRect->width, m_spriteRect->height};
    return {static_cast<float>(m_sprite->width), static_cast<float>(m_sprite->height)};
}

UvRect Image::spriteUv() const {
    if (!m_sprite) return {0, 0, 0, 0};
    if (!m_spriteRect || m_sprite->width <= 0 || m_sprite->height <= 0) return {};
    const float w = static_cast<float>(m_sprite->width), h = static_cast<float>(m_sprite->height);
    const PixelRect& p = *m_spriteRect;
    // v is flipped because the region counts down from the top: in a 100 × 200 picture, the region
    // at (10, 20) sized 30 × 40 gives u from 0.1 to 0.4 and v from 0.7 to 0.9.
    return {p.x / w, 1 - (p.y + p.height) / h, (p.x + p.width) / w, 1 - p.y / h};
}

void Image::SetType(Type type) {
    m_type = type;
    SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod method) {
    m_fillMethod = method;
    SetVerticesDirty();
}
void Image::SetFillOrigin(int origin) {
    m_fillOrigin = origin;
    SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
    amount = Mathf::Clamp01(amount);
    if (amount == m_fillAmount) return;
    m_fillAmount = amount;
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool clockwise) {
    m_fillClockwise = clockwise;
    SetVerticesDirty();
}
void Image::SetPreserveAspect(bool preserve) {
    m_preserveAspect = preserve;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    const Vector2 size = spriteSize();
    if (size.x <= 0 || size.y <= 0) return;
    RectTransform& rect = rectTransform();
    // With both anchors in one place the size delta is the whole size; with stretched anchors it
    // would be added to the parent's share.
    rect.SetAnchorMax(rect.anchorMin());
    rect.SetSizeDelta(size);
}

Rect Image::DrawingRect() const {
    Rect r = rectTransform().rect();
    const Vector2 size = spriteSize();
    if (!m_preserveAspect || size.x <= 0 || size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const Vector2 pivot = rectTransform().pivot();
    const float spriteRatio = size.x / size.y;
    if (spriteRatio > r.width / r.height) {
        const float oldHeight = r.height;
        // A 200 × 100 sprite in a 100 × 100 rectangle becomes 50 high, and the pivot divides the
        // 50 left over: at pivot.y = 0.5 the picture moves up by 25.
        r.height = r.width / spriteRatio;
        r.y += (oldHeight - r.height) * pivot.y;
    } else {
        const float oldWidth = r.width;
        r.width = r.height * spriteRatio;
        r.x += (oldWidth - r.width) * pivot.x;
    }
    return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = DrawingRect();
    // spriteUv() is all zeros without a sprite, so a plain colour takes the default 0 to 1 range
    // instead.
    const UvRect uv = m_sprite ? spriteUv() : UvRect{};
    const Color c = color();
    if (m_type == Type::Simple || m_fillAmount >= 1) {
        AddQuad(vh, r, uv, c, 0, 0, 1, 1);
        return;
    }
    if (m_fillAmount <= 0) return;
    switch (m_fillMethod) {
        case FillMethod::Horizontal:
            if (m_fillOrigin == static_cast<int>(OriginHorizontal::Right)) {
                AddQuad(vh, r, uv, c, 1 - m_fillAmount, 0, 1, 1);
            } else {
                AddQuad(vh, r, uv, c, 0, 0, m_fillAmount, 1);
            }
            break;
        case FillMethod::Vertical:
            if (m_fillOrigin == static_cast<int>(OriginVertical::Top)) {
                AddQuad(vh, r, uv, c, 0, 1 - m_fillAmount, 1, 1);
            } else {
                AddQuad(vh, r, uv, c, 0, 0, 1, m_fillAmount);
            }
            break;
        case FillMethod::Radial360:
            AddRadial360(vh, r, uv, c, m_fillAmount, m_fillOrigin, m_fillClockwise);
            break;
    }
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint) {
    if (m_alphaThreshold <= 0) return true;
    if (m_alphaThreshold > 1) return false;
    if (!m_sprite) return true;
    if (m_alphaMaskOf != m_sprite.get()) {
        // Noted before decoding, so a picture that fails to decode is tried and logged once rather
        // than on each hit test.
        m_alphaMaskOf = m_sprite.get();
        m_alphaMask.reset();
        m_alphaFailed = false;
        try {
            m_alphaMask = DecodeAlphaMask(*m_sprite);
        } catch (const std::exception& error) {
            m_alphaFailed = true;
            Debug::LogError("Image on '" + gameObject().Path() +
                            "' cannot test hits by opacity: " + error.what());
        }
    }
    if (m_alphaFailed || !m_alphaMask) return true;

    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, local))
        return false;
    const Rect r = DrawingRect();
    if (r.width <= 0 || r.height <= 0) return false;
    const float fx = (local.x - r.x) / r.width, fy = (local.y - r.y) / r.height;
    // The margins left by preserving the aspect ratio lie inside the element's rectangle but miss
    // the picture.
    if (fx < 0 || fx > 1 || fy < 0 || fy > 1) return false;

    // Picture pixels run down from the top; the mask may be decoded at another size than declared.
    const PixelRect region = m_spriteRect.value_or(
        PixelRect{0, 0, static_cast<float>(m_sprite->width), static_cast<float>(m_sprite->height)});
    const float declaredW = m_sprite->width > 0 ? static_cast<float>(m_sprite->width) : m_alphaMask->width;
    const float declaredH = m_sprite->height > 0 ? static_cast<float>(m_sprite->height) : m_alphaMask->height;
    const float px = (region.x + fx * region.width) * m_alphaMask->width / declaredW;
    const float py = (region.y + (1 - fy) * region.height) * m_alphaMask->height / declaredH;
    // With the whole picture shown, fx = 1 gives px equal to the mask's width, one past the last
    // column; the clamp brings it back.
    const int x = std::clamp(static_cast<int>(px), 0, m_alphaMask->width - 1);
    const int y = std::clamp(static_cast<int>(py), 0, m_alphaMask->height - 1);
    return m_alphaMask->At(x, y) >= m_alphaThreshold;
}

}  // namespace engine
