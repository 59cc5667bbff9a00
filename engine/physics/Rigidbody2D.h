#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class PhysicsWorld2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
/// Continuous detection (a "bullet") sweeps a fast body between steps so it cannot pass
/// through thin or moving colliders; discrete only tests where the body ends each step.
enum class CollisionDetectionMode2D { Discrete, Continuous };
/// Force acts over one physics step (Δv = F·dt / m); Impulse changes velocity at once (Δv = J / m).
enum class ForceMode2D { Force, Impulse };

/// A 2D physics body for its object: the colliders on the object and its children (down to a
/// child with a body of its own) are its shapes. The body follows the physics step of
/// PhysicsWorld2D, in world units (see there).
///
/// Pose: a dynamic or kinematic body writes its position and rotation to the Transform after
/// every step. A Transform moved by anything else between steps moves the body: a kinematic
/// body travels there during the next step (so it pushes what is in its way), a dynamic or
/// static one is put there at once.
///
/// Settings may be made before the object is live; they take effect when the body is made.
class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return m_type; }
    /// Switching type ends the body's contacts; they are found again at the next step.
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return m_type == RigidbodyType2D::Kinematic; }
    /// true: kinematic; false: dynamic.
    void SetIsKinematic(bool kinematic);
    /// A body that does not simulate neither moves nor touches anything (its contacts end).
    bool simulated() const { return m_simulated; }
    void SetSimulated(bool simulated);

    /// World units per second.
    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    /// Degrees per second, counterclockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// The body's position in the world (the Transform's, as of the last step or move).
    Vector2 position() const;

    /// Default 1; raises EngineError unless positive.
    float mass() const { return m_mass; }
    void SetMass(float mass);
    /// Linear drag: each step the velocity is divided by (1 + dt · drag).
    float drag() const { return m_drag; }
    void SetDrag(float drag);
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    /// Multiplies the world's gravity for this body (0: it floats).
    float gravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);
    bool freezeRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool freeze);
    CollisionDetectionMode2D collisionDetectionMode() const { return m_detection; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);

    /// Acts on dynamic bodies only; wakes the body. Before the body exists (the object is
    /// not live yet) the change of velocity is kept and applied when it is made.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;
    friend class Collider2D;

    void ApplyMass();

    b2Body* m_body = nullptr;
    PhysicsWorld2D* m_world = nullptr;
    RigidbodyType2D m_type = RigidbodyType2D::Dynamic;
    CollisionDetectionMode2D m_detection = CollisionDetectionMode2D::Discrete;
    bool m_simulated = true;
    bool m_freezeRotation = false;
    float m_mass = 1;
    float m_drag = 0;
    float m_angularDrag = 0.05f;
    float m_gravityScale = 1;
    Vector2 m_velocity;  // kept while there is no body
    float m_angularVelocity = 0;
    Vector2 m_pendingForce;  // forces added before the body exists
    // The Transform's world pose as the body last saw it: a difference means someone moved it.
    Vector2 m_syncedPosition;
    float m_syncedRotation = 0;
    // A kinematic body on its way to a moved Transform: its own velocity to put back after the step.
    bool m_driven = false;
    Vector2 m_velocityBeforeDrive;
    float m_angularVelocityBeforeDrive = 0;
};

}  // namespace engine
