#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Clips everything below it to its rectangle (the axis-aligned box it covers in the
/// window), for drawing and for pointer hits. Its own graphic is drawn only with
/// showMaskGraphic. (The clip is the rectangle, not the graphic's shape.)
class Mask : public Component {
public:
    bool showMaskGraphic() const { return m_showMaskGraphic; }
    void SetShowMaskGraphic(bool show) { m_showMaskGraphic = show; }

private:
    bool m_showMaskGraphic = true;
};

/// Clips everything below it to its rectangle, drawing nothing itself — the viewport of
/// a scroll view.
class RectMask2D : public Component {};

}  // namespace engine
