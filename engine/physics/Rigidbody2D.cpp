/*
 * Ties a component to a Box2D body that OnEnable makes and OnDisable hands back to the world.
 * Setters keep each value in a member and pass it on when there is a body, so OnEnable can build a
 * new one from the members alone. The solver changes velocities, so those are read from the live
 * body and saved on disable. Angles are degrees in the members and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Box2DVectors.h"
#include "engine/physics/PhysicsSpace2D.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {
using physics_detail::FromB2;
using physics_detail::ToB2;

namespace {
b2BodyType BodyTypeOf(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}
}  // namespace

Rigidbody2D::Rigidbody2D() { SetName("Rigidbody2D"); }

Rigidbody2D::~Rigidbody2D() {
    if (m_world && m_body) m_world->Remove(*this);
}

void Rigidbody2D::OnEnable() {
    m_world = &PhysicsWorld2D::Current();
    // Box2D cannot create a body in the middle of a step, so this throws before one is asked for.
    m_world->CheckUnlocked("Rigidbody2D");
    const PhysicsFrame frame = PhysicsFrame::Of(transform());
    const Vector2 position = frame.ToPhysics(transform().position());
    const float rotation = frame.ToPhysicsAngle(transform().rotation());
    b2BodyDef definition;
    definition.type = BodyTypeOf(m_type);
    definition.position = ToB2(position);
    definition.angle = rotation * Mathf::Deg2Rad;
    definition.linearVelocity = ToB2(m_velocity);
    definition.angularVelocity = m_angularVelocity * Mathf::Deg2Rad;
    definition.linearDamping = m_drag;
    definition.angularDamping = m_angularDrag;
    definition.gravityScale = m_gravityScale;
    definition.fixedRotation = m_freezeRotation;
    definition.bullet = m_detection == CollisionDetectionMode2D::Continuous;
    definition.enabled = m_simulated;
    m_body = m_world->world().CreateBody(&definition);
    // The same pose the body was created with, so the new body does not look like a moved
    // Transform.
    m_syncedPosition = position;
    m_syncedRotation = rotation;
    m_world->Add(*this);
    // Has to precede the pending impulse, which Box2D divides by the body's mass: an impulse of 6
    // on mass 2 adds a velocity of 3.
    ApplyMass();
    if (m_pendingForce != Vector2{}) {
        m_body->ApplyLinearImpulseToCenter(ToB2(m_pendingForce), true);
        m_pendingForce = {};
    }
}

void Rigidbody2D::OnDisable() {
    if (!m_world || !m_body) return;
    // What it was doing is kept for when it is enabled again.
    m_velocity = FromB2(m_body->GetLinearVelocity());
    m_angularVelocity = m_body->GetAngularVelocity() * Mathf::Rad2Deg;
    m_world->Remove(*this);
}

void Rigidbody2D::ApplyMass() {
    if (!m_body || m_body->GetType() != b2_dynamicBody) return;
    // Recomputes mass, centre and inertia from the shapes, so repeated calls do not scale values
    // set by an earlier one.
    m_body->ResetMassData();
    b2MassData mass;
    m_body->GetMassData(&mass);
    // The shapes give the centre and how the mass spreads; the body's mass is its own setting.
    // GetMassData gives the inertia about the body's origin; scale the part about the centre.
    const float offCentre = b2Dot(mass.center, mass.center);
    // Example: shapes of mass 4 centred 1 from the origin with inertia 6 have 6 − 4 · 1 = 2 about
    // their centre. For m_mass 2 that halves to 1, and the next line adds 2 · 1 back, giving 3.
    // Massless shapes give 0 instead of a division by zero.
    const float central = mass.mass > 0 ? (mass.I - mass.mass * offCentre) * (m_mass / mass.mass) : 0;
    mass.I = central + m_mass * offCentre;
    mass.mass = m_mass;
    m_body->SetMassData(&mass);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    m_type = type;
    if (!m_body) return;
    m_world->CheckUnlocked("Rigidbody2D");
    m_body->SetType(BodyTypeOf(type));
    // Box2D recalculates the mass from the shapes when the type changes, so m_mass must be put
    // back.
    ApplyMass();
}

// Passing false turns a static body dynamic too.
void Rigidbody2D::SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    m_simulated = simulated;
    if (!m_body) return;
    m_world->CheckUnlocked("Rigidbody2D");
    m_body->SetEnabled(simulated);
}

Vector2 Rigidbody2D::velocity() const { return m_body ? FromB2(m_body->GetLinearVelocity()) : m_velocity; }

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    m_velocity = velocity;
    if (m_body) m_body->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return m_body ? m_body->GetAngularVelocity() * Mathf::Rad2Deg : m_angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    m_angularVelocity = degreesPerSecond;
    if (m_body) m_body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

// Both branches answer in physics units; without a body the Transform's position is converted
// first.
Vector2 Rigidbody2D::position() const {
    return m_body ? FromB2(m_body->GetPosition())
                  : PhysicsFrame::Of(transform()).ToPhysics(transform().position());
}

void Rigidbody2D::SetMass(float mass) {
    // Written as a negation so that NaN is refused as well.
    if (!(mass > 0)) throw EngineError("Rigidbody2D: mass must be positive");
    m_mass = mass;
    ApplyMass();
}

void Rigidbody2D::SetDrag(float drag) {
    m_drag = drag;
    if (m_body) m_body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    m_angularDrag = drag;
    if (m_body) m_body->SetAngularDamping(drag);
}

void Rigidbody2D::SetGravityScale(float scale) {
    m_gravityScale = scale;
    if (m_body) m_body->SetGravityScale(scale);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    m_freezeRotation = freeze;
    if (m_body) m_body->SetFixedRotation(freeze);
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    m_detection = mode;
    if (m_body) m_body->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (m_type != RigidbodyType2D::Dynamic) return;
    if (!m_body) {
        // Stored as an impulse: a force of 10 over 0.02 s adds 0.2, while an impulse is added
        // whole.
        const float seconds = mode == ForceMode2D::Force ? Engine::Current().time().fixedDeltaTime : 1;
        m_pendingForce += force * seconds;
        return;
    }
    if (mode == ForceMode2D::Force) {
        // Box2D multiplies by the step time itself, so the force goes in unscaled.
        m_body->ApplyForceToCenter(ToB2(force), true);
    } else {
        m_body->ApplyLinearImpulseToCenter(ToB2(force), true);
    }
}

}  // namespace engine
