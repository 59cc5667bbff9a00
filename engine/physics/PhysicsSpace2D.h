#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform;

/// Lets the bodies and colliders below its object simulate in that object's local space
/// instead of the world, `unitsPerMeter` local units making one physics unit. An interface
/// laid out in canvas units (y up, 1920 wide, moving hundreds of units a second) puts one on
/// its canvas: the solver then sees metre-sized shapes at a few metres a second whatever the
/// window's size, and gravity pulls down the canvas.
///
/// Inside a space, everything physics reads or reports is in the space's physics units:
/// Rigidbody2D velocity and position, forces, gravity, contact points. Bodies of different
/// spaces share one solver, so they meet as if their spaces lay on top of each other.
/// The nearest enabled space above an object counts; one on the object itself does not.
class PhysicsSpace2D : public Component {
public:
    float unitsPerMeter() const { return m_unitsPerMeter; }
    /// Raises EngineError unless positive.
    void SetUnitsPerMeter(float units);

private:
    float m_unitsPerMeter = 100;
};

/// How a Transform's pose maps into the physics space it belongs to.
class PhysicsFrame {
public:
    /// The frame of the nearest enabled PhysicsSpace2D above `transform`, else the world's.
    static PhysicsFrame Of(const Transform& transform);

    Vector2 ToPhysics(Vector3 world) const;
    /// The world point of a physics position, at the depth `keepDepthOf` has in the space.
    Vector3 ToWorld(Vector2 physics, const Transform& keepDepthOf) const;
    /// Degrees counterclockwise in the space.
    float ToPhysicsAngle(float worldDegrees) const;
    float ToWorldAngle(float physicsDegrees) const;

private:
    const Transform* m_space = nullptr;
    float m_unitsPerMeter = 1;
};

}  // namespace engine
