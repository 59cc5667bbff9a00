#pragma once

#include <memory>
#include <vector>

namespace engine {

class Canvas;
class CanvasGroup;
class CanvasScaler;
class Component;
class GameObject;
class Graphic;
class ICanvasRaycastFilter;
class ILayoutController;
class ILayoutElement;
class ILayoutIgnorer;
class Mask;
class RectMask2D;
class RectTransform;
class Transform;
struct Lifetime;

/// The interface components of one object sorted by role, so that the passes run every
/// frame (layout, drawing, ray casts) need no type tests. Kept by the object's
/// RectTransform and sorted again whenever the object's components change. Entries may
/// be disabled: callers check isActiveAndEnabled where it matters.
struct UiParts {
    template <class Role>
    struct Entry {
        Component* component;
        Role* role;
    };

    std::vector<Graphic*> graphics;
    std::vector<Entry<ILayoutElement>> layoutElements;
    std::vector<Entry<ILayoutController>> selfControllers;  ///< fitters: their own rectangle
    std::vector<Entry<ILayoutController>> controllers;      ///< layout groups: the children's
    std::vector<Entry<ICanvasRaycastFilter>> filters;
    std::vector<Entry<ILayoutIgnorer>> ignorers;
    std::vector<CanvasGroup*> groups;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    Mask* mask = nullptr;
    RectMask2D* rectMask = nullptr;

    /// The components this was sorted from; held so that no new component can take the
    /// place of one of them unnoticed.
    std::vector<std::shared_ptr<Lifetime>> sortedFrom;

    /// Sorts the object's components anew.
    void Sort(const GameObject& object);
    /// Whether the object still has exactly the components this was sorted from.
    bool Matches(const GameObject& object) const;
};

/// The interface components of an object; none for an object with a plain Transform.
const UiParts& PartsOf(const GameObject& object);

}  // namespace engine
