#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;

/// The shape pieces a collider is made of, in its object's local space.
struct ColliderShape {
    std::vector<std::vector<Vector2>> convexPolygons;  ///< each convex, counterclockwise
    std::vector<std::vector<Vector2>> chains;          ///< open polylines, two-sided
};

/// The base of every 2D collider. It belongs to the nearest Rigidbody2D on its object or a
/// parent; with none it is static where its Transform is (moving the Transform moves it).
/// The shape follows the object's scale and placement relative to the body as they are when
/// the shape is built: when the collider becomes live, when its shape changes, or when it
/// changes body. Shapes are (re)built at the next physics step.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    /// Moves the shape in the object's local space.
    Vector2 offset() const { return m_offset; }
    void SetOffset(Vector2 offset);
    /// Default 0.4 and 0 (no bounce).
    float friction() const { return m_friction; }
    void SetFriction(float friction);
    float bounciness() const { return m_bounciness; }
    void SetBounciness(float bounciness);

    /// The body this collider moves with; nullptr when it is static on its own (or not built yet).
    Rigidbody2D* attachedRigidbody() const;

protected:
    Collider2D() = default;
    /// The shape in local units, before the offset is applied.
    virtual ColliderShape LocalShape() const = 0;
    /// Asks for the shape to be built again at the next step.
    void ShapeChanged() { m_dirty = true; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;
    friend class Rigidbody2D;

    PhysicsWorld2D* m_world = nullptr;
    b2Body* m_body = nullptr;  // the body its fixtures are on
    bool m_ownsBody = false;   // a static body made for this collider alone
    Rigidbody2D* m_rigidbody = nullptr;
    std::vector<b2Fixture*> m_fixtures;
    bool m_dirty = true;
    Vector2 m_offset;
    float m_friction = 0.4f;
    float m_bounciness = 0;
    // The own static body's Transform pose as last seen.
    Vector2 m_syncedPosition;
    float m_syncedRotation = 0;
};

}  // namespace engine
