/*
 * Ties a collider's registration in the physics world to its being enabled. Shape edits only mark
 * it for the next step's rebuild, while friction and bounciness go straight to the fixtures it
 * has.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

Collider2D::~Collider2D() {
    // OnDisable clears m_world, so this acts only on a collider that is still registered.
    if (m_world) m_world->Remove(*this);
}

void Collider2D::OnEnable() {
    m_world = &PhysicsWorld2D::Current();
    m_world->Add(*this);
}

void Collider2D::OnDisable() {
    if (!m_world) return;
    m_world->Remove(*this);
    m_world = nullptr;
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return m_rigidbody; }

void Collider2D::SetOffset(Vector2 offset) {
    m_offset = offset;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    m_friction = friction;
    for (b2Fixture* fixture : m_fixtures) fixture->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness) {
    m_bounciness = bounciness;
    for (b2Fixture* fixture : m_fixtures) fixture->SetRestitution(bounciness);
}

}  // namespace engine
