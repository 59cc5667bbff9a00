/*
 * Converts poses between the world and the local space of the nearest enabled PhysicsSpace2D above
 * an object. PhysicsFrame::Of finds that space once, and the frame then converts in both
 * directions; without a space, positions and angles keep their world values. The frame holds a
 * bare pointer to the space's Transform, so it must not outlive it.
 */
#include "engine/physics/PhysicsSpace2D.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void PhysicsSpace2D::SetUnitsPerMeter(float units) {
    if (!(units > 0)) {
        throw EngineError("PhysicsSpace2D on '" + gameObject().Path() +
                          "': units per metre must be positive, not " + std::to_string(units));
    }
    m_unitsPerMeter = units;
}

PhysicsFrame PhysicsFrame::Of(const Transform& transform) {
    PhysicsFrame frame;
    for (const Transform* at = transform.parent(); at; at = at->parent()) {
        const auto* space = at->gameObject().GetComponent<PhysicsSpace2D>();
        if (space && space->enabled()) {
            frame.m_space = at;
            frame.m_unitsPerMeter = space->unitsPerMeter();
            break;
        }
    }
    return frame;
}

Vector2 PhysicsFrame::ToPhysics(Vector3 world) const {
    if (!m_space) return world.xy();
    // At 100 units per metre, the local point (250, 50) becomes (2.5, 0.5).
    return m_space->InverseTransformPoint(world).xy() / m_unitsPerMeter;
}

Vector3 PhysicsFrame::ToWorld(Vector2 physics, const Transform& keepDepthOf) const {
    if (!m_space) return Vector3(physics) + Vector3(0, 0, keepDepthOf.position().z);
    // A physics position has no depth, so it is taken from the Transform in the space's own axes
    // and is not scaled by the units.
    const float depth = m_space->InverseTransformPoint(keepDepthOf.position()).z;
    return m_space->TransformPoint(Vector3(physics * m_unitsPerMeter) + Vector3(0, 0, depth));
}

float PhysicsFrame::ToPhysicsAngle(float worldDegrees) const {
    return m_space ? worldDegrees - m_space->rotation() : worldDegrees;
}

float PhysicsFrame::ToWorldAngle(float physicsDegrees) const {
    return m_space ? physicsDegrees + m_space->rotation() : physicsDegrees;
}

}  // namespace engine
