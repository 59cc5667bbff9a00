#pragma once

#include "engine/core/Math.h"

namespace ScenesScripts::MiniGame::DrawLine {

/// What hears the "StartGame" message sent over the canvas when the player's line is done.
class IStartGameHandler {
public:
    virtual ~IStartGameHandler() = default;
    virtual void StartGame() = 0;
};

/// The player's one line, in either of its two kinds (LineByMesh, an interface graphic, or
/// LineByRenderer, a line in the world); DrawLine drives it through these calls, which do
/// nothing here. The kinds are components of different bases, so this is their shared face.
class LineBase : public IStartGameHandler {
public:
    /// Back to an empty, inert line.
    virtual void InitLine() {}
    virtual void AddPoint(engine::Vector3 point) { (void)point; }
    /// Forgets the points, nothing else.
    virtual void ClearPoint() {}
    /// The line becomes a falling, colliding body.
    void StartGame() override {}
};

}  // namespace ScenesScripts::MiniGame::DrawLine
