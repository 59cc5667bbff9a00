#pragma once

namespace engine {

/// A component that reports sizes to layout groups and fitters. Sizes are in canvas
/// units; a negative value means "no opinion" (another element on the object, or the
/// default, decides). Calculate* run before the sizes are read, children first: width
/// before height, so a height may depend on the width just set (wrapped text).
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    /// Among several elements on one object, the highest priority with an opinion wins.
    virtual int layoutPriority() const { return 0; }
};

/// A component that sets rectangles: its own (ILayoutSelfController, applied first) or its
/// children's (layout groups). Horizontal is set before vertical, parents before children.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

/// A controller of its own rectangle (content size fitter, aspect ratio fitter).
class ILayoutSelfController : public ILayoutController {};

/// An element that layout groups leave out (and never move).
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
