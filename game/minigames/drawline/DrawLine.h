#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class GameObject;
}

namespace ScenesScripts::MiniGame::DrawLine {

class LineBase;

enum class LineType { Mesh = 0, Render = 1 };

/// The drawing surface: one drag draws the round's only line, and only over the play areas
/// (objects whose name holds "Level"). Leaving the area pauses the line; it goes on when the
/// pointer comes back within `thresholdTwoPoints` of where it stopped. The drag's end makes the
/// line a body and sends "StartGame" over the scene's first canvas.
class DrawLine : public engine::Component,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    LineType lineType = LineType::Mesh;
    /// The line being drawn (found when the surface wakes); nullptr once it is gone.
    LineBase* curline() const;
    engine::Vector3 lastPoint;
    bool isBegin = false;
    bool inArea = true;
    float thresholdTwoPoints = 0.2f;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    /// Calls StartGame on every component of `root` and below that offers it.
    static void BroadcastStartGame(engine::GameObject& root);

protected:
    void Awake() override;
    void OnDestroy() override { m_curline = {}; }

private:
    /// The pointer on the line's plane: world units for the renderer line, this surface's local
    /// units for the mesh line.
    engine::Vector3 PointerPoint(engine::Vector2 windowPixel) const;

    // Either line kind is a component; held weakly, as anything kept across frames.
    engine::Ref<engine::Component> m_curline;
};

}  // namespace ScenesScripts::MiniGame::DrawLine
