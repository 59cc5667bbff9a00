/*
 * Walks a canvas's object tree depth first and hands each enabled graphic to a callback together
 * with the clip, opacity and raycast state inherited from above. Walker::Object recurses with that
 * state passed by value, so what one branch changes never reaches its siblings, while the depth
 * counter is shared by the whole walk. The rectangle helpers narrow clips on the way down and
 * decide which rows can be skipped.
 */
#include "engine/ui/CanvasWalk.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"

namespace engine {
namespace {

bool LaysOutChildren(const UiParts& parts) {
    for (const auto& controller : parts.controllers) {
        if (controller.component->isActiveAndEnabled()) return true;
    }
    return false;
}

// Rectangles that only share an edge count as missing each other, as no area would show.
bool Misses(const PixelRect& clip, const PixelRect& bounds) {
    return bounds.x + bounds.width <= clip.x || bounds.x >= clip.x + clip.width ||
           bounds.y + bounds.height <= clip.y || bounds.y >= clip.y + clip.height;
}

struct Walker {
    const std::function<void(const GraphicVisit&)>& visit;
    WalkCull cull;
    int depth = 0;

    void Object(GameObject& object, std::optional<PixelRect> clip, float alpha, bool blocks) {
        if (!object.activeSelf()) return;
        const UiParts& parts = PartsOf(object);
        for (CanvasGroup* group : parts.groups) {
            if (!group->isActiveAndEnabled()) continue;
            alpha *= group->alpha();
            blocks = blocks && group->blocksRaycasts();
        }
        const Mask* mask = parts.mask && parts.mask->isActiveAndEnabled() ? parts.mask : nullptr;
        const bool clipsChildren = mask || (parts.rectMask && parts.rectMask->isActiveAndEnabled());
        // Graphics on the masking object itself get the clip from above; its own bounds are
        // applied only afterwards, for the children.
        for (Graphic* graphic : parts.graphics) {
            if (!graphic->isActiveAndEnabled()) continue;
            // A mask graphic that is not drawn is still visited and still uses up a depth index.
            visit(GraphicVisit{*graphic, depth++, clip, alpha, blocks, !mask || mask->showMaskGraphic()});
        }
        if (clipsChildren) {
            if (const RectTransform* rect = AsRect(object.transform())) {
                const PixelRect bounds = rect->WorldBounds();
                // Nested masks can only shrink the clip: each level intersects its bounds with the
                // inherited one.
                clip = clip ? Intersect(*clip, bounds) : bounds;
            }
        }
        const RectTransform* rowsParent = cull == WalkCull::RowsOutsideClip && clip && LaysOutChildren(parts)
                                              ? AsRect(object.transform())
                                              : nullptr;
        // The rows' parent is placed once; each row then costs one level of placement.
        const RectMatrix rowsToWorld = rowsParent ? rowsParent->LocalToWorld() : RectMatrix{};
        for (std::size_t i = 0; i < object.childCount(); ++i) {
            GameObject& child = object.GetChild(i);
            if (rowsParent && child.activeSelf()) {
                const RectTransform* row = AsRect(child.transform());
                // The whole subtree is skipped and takes no depth indices, so later graphics are
                // numbered lower than in a walk without culling.
                if (row && Misses(*clip, row->WorldBoundsUnder(rowsToWorld))) continue;
            }
            Object(child, clip, alpha, blocks);
        }
    }
};

}  // namespace

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width),
                bottom = std::min(a.y + a.height, b.y + b.height);
    // For spans 0 to 10 and 20 to 25, left is 20 and right is 10; the clamp turns the width of -10
    // into 0.
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

// All four edges are inclusive, so a point on the border shared by two rectangles lies in both.
bool Contains(const PixelRect& rect, Vector2 point) {
    return point.x >= rect.x && point.x <= rect.x + rect.width && point.y >= rect.y &&
           point.y <= rect.y + rect.height;
}

void WalkCanvas(Canvas& canvas, const std::function<void(const GraphicVisit&)>& visit) {
    WalkCanvas(canvas, WalkCull::None, visit);
}

void WalkCanvas(Canvas& canvas, WalkCull cull, const std::function<void(const GraphicVisit&)>& visit) {
    Walker walker{visit, cull};
    walker.Object(canvas.gameObject(), std::nullopt, 1, true);
}

}  // namespace engine
