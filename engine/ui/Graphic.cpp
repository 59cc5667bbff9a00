/*
 * Keeps a drawable element's local mesh and turns it into one draw command for the frame's list.
 * AppendDrawCommands asks mesh(), which refills the cached vertices through OnPopulateMesh when
 * they are dirty or the rectangle has changed; AppendMesh then moves them to window pixels and
 * multiplies in the context's tint. Fades are kept apart from the mesh: CrossFadeColor and
 * CrossFadeAlpha record two colours and a start time, and tintColor works out the mix when asked,
 * so a running fade needs no per-frame update.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiMath.h"
#include "engine/ui/UiParts.h"

namespace engine {

void Graphic::SetColor(Color color) {
    if (color == m_color) return;
    m_color = color;
    SetVerticesDirty();
}

RectTransform& Graphic::rectTransform() const { return RectOf(gameObject()); }

Canvas* Graphic::canvas() const {
    for (GameObject* o = &gameObject(); o; o = o->parent()) {
        Canvas* found = PartsOf(*o).canvas;
        if (found && found->enabled()) return found;
    }
    return nullptr;
}

Rect Graphic::GetPixelAdjustedRect() const { return rectTransform().rect(); }

std::optional<Rect> Graphic::LocalDrawBounds() const { return rectTransform().rect(); }

const VertexHelper& Graphic::mesh() {
    const Rect rect = GetPixelAdjustedRect();
    if (m_meshDirty || !(rect == m_meshRect)) {
        m_mesh.Clear();
        m_meshRect = rect;
        // Cleared before the fill, so a SetVerticesDirty made inside OnPopulateMesh still leads to
        // a rebuild on the next call.
        m_meshDirty = false;
        OnPopulateMesh(m_mesh);
    }
    return m_mesh;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = GetPixelAdjustedRect();
    vh.AddUIVertexQuad({UIVertex{{r.xMin(), r.yMin(), 0}, m_color, {0, 0}},
                        UIVertex{{r.xMin(), r.yMax(), 0}, m_color, {0, 1}},
                        UIVertex{{r.xMax(), r.yMax(), 0}, m_color, {1, 1}},
                        UIVertex{{r.xMax(), r.yMin(), 0}, m_color, {1, 0}}});
}

namespace {
double FadeClock(bool unscaled) {
    const Engine* engine = Engine::TryCurrent();
    // Without an engine the clock stands at 0, so a timed fade begun then stays at its start
    // colour.
    if (!engine) return 0;
    return unscaled ? engine->time().unscaledTime : engine->time().time;
}
}  // namespace

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Starting from the tint of this moment lets a new fade take over a running one without a
    // jump.
    const Color current = tintColor();
    if (!useAlpha) target.a = current.a;
    m_fade = {current, target, FadeClock(ignoreTimeScale), duration, ignoreTimeScale};
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color target = m_fade.to;
    target.a = alpha;
    const Color current = tintColor();
    target.r = current.r;
    target.g = current.g;
    target.b = current.b;
    m_fade = {current, target, FadeClock(ignoreTimeScale), duration, ignoreTimeScale};
}

Color Graphic::tintColor() const {
    // A duration of 0 or less goes straight to the target and keeps zero out of the division
    // below. Otherwise a 0.5 s fade read 0.2 s after its start gives t = 0.4, and Clamp01 holds it
    // at the target from 0.5 s on.
    if (m_fade.duration <= 0) return m_fade.to;
    const double elapsed = FadeClock(m_fade.unscaled) - m_fade.start;
    const float t = Mathf::Clamp01(static_cast<float>(elapsed / m_fade.duration));
    return Lerp(m_fade.from, m_fade.to, t);
}

bool Graphic::Raycast(Vector2 screenPoint) {
    if (!isActiveAndEnabled()) return false;
    if (!RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint)) return false;
    for (const auto& entry : PartsOf(gameObject()).filters) {
        if (entry.component->isActiveAndEnabled() && !entry.role->IsRaycastLocationValid(screenPoint))
            return false;
    }
    return true;
}

void Graphic::AppendDrawCommands(DrawList& list, const GraphicDrawContext& context) {
    AppendMesh(list, mesh(), context, mainTexture());
}

void AppendMesh(DrawList& list, const VertexHelper& mesh, const GraphicDrawContext& context,
                std::shared_ptr<const PictureData> picture) {
    // An empty mesh adds no command, which is how a hidden caret or an image filled to 0 draws
    // nothing.
    if (mesh.indices().empty()) return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Mesh;
    command.clip = context.clip;
    command.picture = std::move(picture);
    command.vertices.reserve(mesh.vertices().size());
    for (const UIVertex& vertex : mesh.vertices()) {
        // Mesh texture coordinates run up from the picture's bottom; the draw list's run down.
        command.vertices.push_back({context.matrix.Apply(vertex.position.xy()),
                                    Multiply(vertex.color, context.tint),
                                    {vertex.uv0.x, 1 - vertex.uv0.y}});
    }
    command.indices = mesh.indices();
    list.Add(std::move(command));
}

}  // namespace engine
