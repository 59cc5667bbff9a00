#include "engine/ui/UiRenderer.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void CollectCanvasDrawCommands(Scene& scene, DrawList& list) {
    // No interface system yet means no canvas was ever enabled: nothing to draw.
    Engine* engine = Engine::TryCurrent();
    UiSystem* ui = engine ? engine->FindService<UiSystem>() : nullptr;
    if (!ui) return;
    ui->UpdateCanvasesForDrawing();
    for (Canvas* canvas : ui->RootCanvases(&scene)) {
        WalkCanvas(*canvas, [&](const GraphicVisit& visit) {
            if (!visit.drawn || visit.alpha <= 0) return;
            if (visit.clip && (visit.clip->width <= 0 || visit.clip->height <= 0)) return;
            Graphic& graphic = visit.graphic;
            GraphicDrawContext context;
            context.clip = visit.clip;
            context.tint = graphic.tintColor();
            context.tint.a *= visit.alpha;
            try {
                context.matrix = graphic.rectTransform().LocalToWorld();
                graphic.AppendDrawCommands(list, context);
            } catch (const std::exception& error) {
                Debug::LogError("Cannot draw " + graphic.gameObject().Path() + ": " + error.what());
            }
        });
    }
}

}  // namespace engine
