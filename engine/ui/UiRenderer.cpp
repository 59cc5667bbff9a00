/*
 * Turns the live root canvases of one scene into draw commands. Canvases are first brought up to
 * date for the frame, then walked in drawing order, and every visited graphic passes a few cheap
 * rejections before it is asked to append to the list. Since commands are appended as the walk
 * goes, later graphics come after earlier ones.
 */
#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Whether all the graphic draws lies outside the clip (window pixels).
bool OutsideClip(const Graphic& graphic, const RectMatrix& matrix, const PixelRect& clip) {
    const std::optional<Rect> bounds = graphic.LocalDrawBounds();
    // A graphic that reports no bounds can't be judged, so it counts as visible and gets drawn.
    if (!bounds) return false;
    float left = 0, right = 0, top = 0, bottom = 0;
    const Vector2 corners[] = {{bounds->xMin(), bounds->yMin()},
                               {bounds->xMax(), bounds->yMin()},
                               {bounds->xMin(), bounds->yMax()},
                               {bounds->xMax(), bounds->yMax()}};
    // All four corners are transformed because a rotated matrix can make any of them the extreme
    // one; the first corner seeds the box so that the initial zeros never widen it.
    for (int i = 0; i < 4; ++i) {
        const Vector2 corner = matrix.Apply(corners[i]);
        left = i == 0 ? corner.x : std::min(left, corner.x);
        right = i == 0 ? corner.x : std::max(right, corner.x);
        top = i == 0 ? corner.y : std::min(top, corner.y);
        bottom = i == 0 ? corner.y : std::max(bottom, corner.y);
    }
    // Touching edges count as outside: with clip x 100 and width 50, a graphic ending at 100 or
    // starting at 150 is skipped.
    return right <= clip.x || left >= clip.x + clip.width || bottom <= clip.y || top >= clip.y + clip.height;
}

}  // namespace

void CollectCanvasDrawCommands(Scene& scene, DrawList& list) {
    // No interface system yet means no canvas was ever enabled: nothing to draw.
    Engine* engine = Engine::TryCurrent();
    UiSystem* ui = engine ? engine->FindService<UiSystem>() : nullptr;
    if (!ui) return;
    ui->UpdateCanvasesForDrawing();
    for (Canvas* canvas : ui->RootCanvases(&scene)) {
        WalkCanvas(*canvas, WalkCull::RowsOutsideClip, [&](const GraphicVisit& visit) {
            if (!visit.drawn || visit.alpha <= 0) return;
            // A null clip means unclipped, while an empty one hides the graphic altogether.
            if (visit.clip && (visit.clip->width <= 0 || visit.clip->height <= 0)) return;
            Graphic& graphic = visit.graphic;
            GraphicDrawContext context;
            context.clip = visit.clip;
            context.tint = graphic.tintColor();
            // The alpha of the visit scales the graphic's own: a tint alpha of 0.5 under a visit
            // alpha of 0.5 draws at 0.25.
            context.tint.a *= visit.alpha;
            // Catching per graphic lets the walk go on to the next one when a graphic throws.
            try {
                context.matrix = graphic.rectTransform().LocalToWorld();
                if (visit.clip && OutsideClip(graphic, context.matrix, *visit.clip)) return;
                graphic.AppendDrawCommands(list, context);
            } catch (const std::exception& error) {
                Debug::LogError("Cannot draw " + graphic.gameObject().Path() + ": " + error.what());
            }
        });
    }
}

}  // namespace engine
