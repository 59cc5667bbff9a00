/*
 * Works out world positions, rotations and scales from the local values of a transform and its
 * parents. Nothing is cached: WorldOf walks up the parent chain on each call and composes one
 * affine map, which is applied for local to world and inverted for world to local. Parent, child
 * and sibling calls are passed on to the GameObject, which holds the hierarchy.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

// 2D affine map of the plane plus an independent depth: x' = a x + c y + tx.
struct Affine {
    // (a, b) is where the local x axis lands and (c, d) where the y axis lands; the defaults leave
    // a point unchanged.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float depthScale = 1, depthOffset = 0;

    static Affine Local(const Transform& t) {
        const float radians = t.localRotation() * Mathf::Deg2Rad;
        const float cosine = std::cos(radians), sine = std::sin(radians);
        const Vector3 s = t.localScale(), p = t.localPosition();
        // Scale comes first, then rotation, then translation. With 90 degrees and scale (2, 1),
        // the point (1, 0) lands about (0, 2) from the position.
        return {cosine * s.x, sine * s.x, -sine * s.y, cosine * s.y, p.x, p.y, s.z, p.z};
    }
    Affine Then(const Affine& inner) const {  // this ∘ inner
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty,
                depthScale * inner.depthScale,    depthScale * inner.depthOffset + depthOffset};
    }
    Vector3 Apply(Vector3 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, depthScale * p.z + depthOffset};
    }
    Vector3 Invert(Vector3 p) const {
        const float determinant = a * d - b * c;
        const float x = p.x - tx, y = p.y - ty;
        // A zero x or y scale flattens the plane, so there is no inverse; the origin is returned
        // instead of dividing by zero.
        if (determinant == 0) return {0, 0, 0};
        const float z = depthScale == 0 ? 0 : (p.z - depthOffset) / depthScale;
        return {(d * x - c * y) / determinant, (-b * x + a * y) / determinant, z};
    }
};

Affine WorldOf(const Transform& t) {
    Affine world = Affine::Local(t);
    // Each parent is applied after everything below it, so the order of composition matters.
    for (const Transform* p = t.parent(); p; p = p->parent()) world = Affine::Local(*p).Then(world);
    return world;
}

}  // namespace

Vector3 Transform::position() const { return WorldOf(*this).Apply({0, 0, 0}); }

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    // The world point is converted into the parent's space, since that is where the local position
    // is measured. Under an unrotated parent at x = 10 with scale 2, world x = 14 is stored as 2.
    m_localPosition = p ? WorldOf(*p).Invert(world) : world;
}

float Transform::rotation() const {
    float degrees = m_localRotation;
    for (const Transform* p = parent(); p; p = p->parent()) degrees += p->m_localRotation;
    // The sum is not wrapped: 350 under a parent at 20 gives 370.
    return degrees;
}

Vector3 Transform::lossyScale() const {
    Vector3 scale = m_localScale;
    for (const Transform* p = parent(); p; p = p->parent()) {
        // Multiplies axis by axis and leaves rotation out of account.
        scale = {scale.x * p->m_localScale.x, scale.y * p->m_localScale.y, scale.z * p->m_localScale.z};
    }
    return scale;
}

Vector3 Transform::TransformPoint(Vector3 local) const { return WorldOf(*this).Apply(local); }
Vector3 Transform::InverseTransformPoint(Vector3 world) const { return WorldOf(*this).Invert(world); }

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Read before the move, because position() depends on the current parents; SetPosition then
    // converts it for the new one. Local rotation and scale are left as they are.
    const Vector3 world = position();
    gameObject().SetParent(newParent ? &newParent->gameObject() : nullptr);
    if (worldPositionStays) SetPosition(world);
}

int Transform::childCount() const { return static_cast<int>(gameObject().childCount()); }
Transform& Transform::GetChild(int index) const { return gameObject().GetChild(index).transform(); }
int Transform::GetSiblingIndex() const { return gameObject().GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { gameObject().SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { gameObject().SetSiblingIndex(-1); }
void Transform::SetAsFirstSibling() { gameObject().SetSiblingIndex(0); }

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = gameObject().FindDescendant(path);
    return found ? &found->transform() : nullptr;
}

}  // namespace engine
