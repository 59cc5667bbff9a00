#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

/// The root of a tree of interface elements drawn over the screen. A root canvas (no
/// canvas above it) covers the window: its rectangle is the window size divided by the
/// scale factor (see CanvasScaler), centred, in canvas units with y up. A canvas below
/// another one is an ordinary element of its parent's tree.
///
/// Root canvases are drawn and hit-tested in order of `sortingOrder` (higher on top);
/// canvases of equal order in hierarchy order, later ones on top.
/// Every canvas takes pointer events; a CanvasGroup with blocksRaycasts off opts out.
class Canvas : public Component {
public:
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    /// Window pixels per canvas unit (of the root canvas for a nested one).
    float scaleFactor() const;
    bool isRootCanvas() const;
    /// This canvas when it is a root, else the root canvas above it.
    const Canvas* rootCanvas() const;
    Canvas* rootCanvas();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class RectTransform;
    /// Places and sizes a root canvas over the window.
    void Drive(RectTransform& rect);
    /// Whether the window or the scale changed since the last Drive.
    bool NeedsDrive(const RectTransform& rect) const;

    int m_sortingOrder = 0;
    RectTransform* m_rect = nullptr;
    int m_drivenWidth = -1, m_drivenHeight = -1;
    float m_drivenScale = 0;
};

}  // namespace engine
