#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/Math.h"

class b2World;

namespace engine {

class Engine;
class Collider2D;
class Rigidbody2D;

/// The engine's 2D physics (Box2D underneath): one world per engine, made on first use as
/// `engine.Service<PhysicsWorld2D>()` (bodies and colliders do that themselves). It steps in
/// the frame's FixedStep phase, once per fixed step (Time::fixedDeltaTime, 0.02 s).
///
/// Units: physics works in world units directly: one world unit is one metre to the solver,
/// velocities are world units per second, forces act on the default mass of 1. The solver is
/// tuned for moving shapes of about 0.1 to 10 units and moves a body at most 2 units per step
/// (100 units per second at 0.02 s); a scene laid out in pixels or canvas units puts a
/// PhysicsSpace2D on the object above its physics objects (pixels per physics unit), or gives
/// them a parent scaled down to that range.
///
/// One step: shapes that changed are built, Transforms moved since the last step move their
/// bodies, the solver runs (its contact callbacks only record), dynamic and kinematic bodies
/// write their pose to their Transforms, then the recorded contact changes are delivered as
/// OnCollisionEnter2D / OnCollisionExit2D (ICollisionHandler2D) to both objects.
class PhysicsWorld2D {
public:
    explicit PhysicsWorld2D(Engine& engine);
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    /// The current engine's world, made if needed.
    static PhysicsWorld2D& Current();

    /// World units per second squared; default (0, −9.81).
    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);

    /// One physics step of `seconds` (the FixedStep hook calls it with fixedDeltaTime).
    void Step(float seconds);

    /// Bodies in the solver, the static ones made for colliders without a Rigidbody2D included.
    std::size_t bodyCount() const;
    /// Pairs of colliders touching now.
    std::size_t touchingContactCount() const;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    struct Contacts;

    // Called by bodies and colliders as they come and go.
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    b2World& world() { return *m_world; }
    /// Raises EngineError while the solver runs: bodies cannot change then.
    void CheckUnlocked(const char* what) const;

    static Rigidbody2D* NearestBody(Collider2D& collider);
    void BuildShapes();
    void Rebuild(Collider2D& collider);
    void ReadMovedTransforms(float seconds);
    void WakeBodiesAt(Collider2D& collider);
    void WritePoses();
    void Deliver();

    std::unique_ptr<b2World> m_world;
    std::unique_ptr<Contacts> m_contacts;
    std::vector<Rigidbody2D*> m_bodies;
    std::vector<Collider2D*> m_colliders;
    bool m_bodiesChanged = false;
    FrameHook m_hook;
};

}  // namespace engine
