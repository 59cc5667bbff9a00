#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

/// One point where two colliders touch, in world units.
struct ContactPoint2D {
    Vector2 point;
    /// The surface normal of the other collider at the point, facing the receiver: for a box
    /// resting on the ground it is (0, 1) in the box's call.
    Vector2 normal;
};

/// What a collision call tells the receiving object about the other one. The references read
/// false when the other object was destroyed before the call (an exit caused by its destruction).
struct Collision2D {
    Ref<GameObject> gameObject;     ///< the other object
    Ref<Collider2D> collider;       ///< the other collider
    Ref<Collider2D> otherCollider;  ///< the receiver's own collider
    Ref<Rigidbody2D> rigidbody;     ///< the other collider's body, empty for a collider without one
    /// Where they touch when the contact began; empty for an exit.
    std::vector<ContactPoint2D> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    /// Raises EngineError when the index is outside 0 … contactCount − 1.
    const ContactPoint2D& GetContact(int index) const;
};

/// Implemented by a component that wants to hear when its object's colliders start and stop
/// touching others. The calls come after the physics step that found the change, never from
/// inside it, so a handler may move, create or destroy bodies. Only enabled components on
/// active objects are called; an exception is logged with the component and the rest go on.
class ICollisionHandler2D {
public:
    virtual ~ICollisionHandler2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D& collision) { (void)collision; }
    virtual void OnCollisionExit2D(const Collision2D& collision) { (void)collision; }
};

}  // namespace engine
