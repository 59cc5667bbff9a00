#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class SpriteRenderer;
}  // namespace engine

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

/// Keeps the board where the reference canvas leaves room for it: the camera shows as many world
/// units as the reference rectangle (1920 × 1080 canvas units, fitted whole into the window) holds
/// at `referencePixelsPerUnit`, so the board and the panels beside it scale together. The backdrop
/// is stretched to cover the whole view.
///
/// A window much taller than wide leaves that board a third of the window's width with empty sky
/// above and grass below: there her picture moves under the board, and the board grows into the
/// band between the score panel and her picture.
class BoardCameraFit : public engine::Component {
public:
    float referencePixelsPerUnit = 100;
    engine::Ref<engine::SpriteRenderer> backdrop;
    /// Her picture, beside the board on wide windows and under it on tall ones.
    engine::Ref<engine::RectTransform> character;

    /// The board with its frame and the space the panels keep around it, in canvas units.
    static constexpr float kBoardWidth = 670, kBoardHeight = 840;
    static constexpr float kTopReserve = 310, kSideMargin = 60, kCharacterMargin = 30;

protected:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
    /// How much larger than on a wide window the board can be drawn with her picture under it
    /// (the board's centre `lift` canvas units above the canvas's); 0 when her picture stays beside it.
    float TallZoom(float canvasWidth, float canvasHeight, float& lift) const;
    void PlaceCharacter(bool underTheBoard);
};

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
