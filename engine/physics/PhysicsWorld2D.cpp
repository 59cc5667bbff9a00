/*
 * Runs the Box2D simulation in fixed steps. A step turns dirty colliders into fixtures, reads
 * Transforms that were moved from outside into their bodies, runs the solver, writes the results
 * back and then tells the components about contact changes. Components register here and hold raw
 * pointers to Box2D objects, so whatever destroys such an object must also clear those pointers.
 * The synced pose on each component tells an outside move from one the step itself wrote.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Box2DVectors.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ConvexPieces.h"
#include "engine/physics/PhysicsSpace2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
using physics_detail::FromB2;
using physics_detail::ToB2;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

Collider2D* ColliderOf(b2Fixture* fixture) {
    // Relies on Rebuild, which stores the collider's address in every fixture it creates.
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

Vector2 Rotated(Vector2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The points of a polygon Box2D would accept as they are: at least three corners further
// apart than its weld distance and an area it does not treat as empty.
bool SolidEnough(const std::vector<b2Vec2>& points) {
    std::vector<Vector2> kept;
    for (b2Vec2 p : points) {
        // Compares with every point kept so far, since corners far apart in the list may still lie
        // together.
        const bool apart = std::all_of(
            kept.begin(), kept.end(), [&](Vector2 k) { return (FromB2(p) - k).Magnitude() > b2_linearSlop; });
        if (apart) kept.push_back(FromB2(p));
    }
    // SignedDoubleArea is twice the area, so the factor 2 makes the limit an area of b2_linearSlop
    // squared.
    return kept.size() >= 3 && std::fabs(SignedDoubleArea(kept)) > 2 * b2_linearSlop * b2_linearSlop;
}

// One side's view of a contact that began or ended.
struct ContactSide {
    // References instead of pointers, because the object may be destroyed between the recording
    // and the call.
    Ref<Collider2D> collider;
    Ref<GameObject> object;
    Ref<Rigidbody2D> body;
};

// Waits in Contacts until Deliver; for an ended contact, normal and points keep their defaults.
struct ContactChange {
    bool began = false;
    ContactSide a, b;
    Vector2 normal;  // from a to b
    std::vector<Vector2> points;
};

ContactSide SideOf(Collider2D* collider) {
    return {Ref<Collider2D>(collider), Ref<GameObject>(collider->gameObject()),
            Ref<Rigidbody2D>(collider->attachedRigidbody())};
}

}  // namespace

/// Records what the solver reports; nothing here calls a component. A collider pair may touch
/// through several pieces at once: it enters at the first and exits after the last.
struct PhysicsWorld2D::Contacts : b2ContactListener {
    std::vector<ContactChange> changes;
    // The number of touching fixture pairs for each collider pair. An entry is erased when it
    // reaches zero, so the map's size is the number of touching collider pairs.
    std::map<std::pair<Collider2D*, Collider2D*>, int> touching;

    void BeginContact(b2Contact* contact) override { Record(contact, true); }
    // Box2D also calls this while a fixture or body is being destroyed, outside its step; such an
    // exit waits for the next Deliver.
    void EndContact(b2Contact* contact) override { Record(contact, false); }

    void Record(b2Contact* contact, bool began) {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (a == b) return;
        // The pair is sorted by address, so that begin and end find the same entry whichever
        // fixture comes first.
        int& count = touching[std::minmax(a, b)];
        count += began ? 1 : -1;
        // Two pieces landing count 1, then 2, and only the first is recorded; leaving counts 1,
        // then 0, and only the last is.
        if (began ? count != 1 : count != 0) return;
        if (!began) touching.erase(std::minmax(a, b));
        ContactChange& change = changes.emplace_back();
        change.began = began;
        change.a = SideOf(a);
        change.b = SideOf(b);
        if (began) {
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            change.normal = FromB2(manifold.normal);
            // Only the first pointCount entries of the world manifold are filled in.
            for (int i = 0; i < contact->GetManifold()->pointCount; ++i) {
                change.points.push_back(FromB2(manifold.points[i]));
            }
        }
    }
};

PhysicsWorld2D::PhysicsWorld2D(Engine& engine)
    : m_world(std::make_unique<b2World>(b2Vec2(0, -9.81f))), m_contacts(std::make_unique<Contacts>()) {
    // Box2D keeps a bare pointer to the listener, so the destructor unsets it before m_contacts
    // goes.
    m_world->SetContactListener(m_contacts.get());
    m_hook =
        engine.AddHook(Engine::Phase::FixedStep, [this, &engine] { Step(engine.time().fixedDeltaTime); });
}

PhysicsWorld2D::~PhysicsWorld2D() {
    m_world->SetContactListener(nullptr);
    // Scenes go before services, so nothing should be left; if something is, it must not
    // reach into a freed world.
    for (Rigidbody2D* body : m_bodies) body->m_world = nullptr, body->m_body = nullptr;
    // With m_world null, a collider destroyed later skips Remove and does not call into this
    // object.
    for (Collider2D* collider : m_colliders) {
        collider->m_world = nullptr, collider->m_body = nullptr, collider->m_fixtures.clear();
    }
}

Rigidbody2D* PhysicsWorld2D::NearestBody(Collider2D& collider) {
    for (GameObject* object = &collider.gameObject(); object; object = object->parent()) {
        // A Rigidbody2D without a b2Body is passed over, and the search goes on upwards.
        if (auto* body = object->GetComponent<Rigidbody2D>(); body && body->m_body) return body;
    }
    return nullptr;
}

PhysicsWorld2D& PhysicsWorld2D::Current() { return Engine::Current().Service<PhysicsWorld2D>(); }

Vector2 PhysicsWorld2D::gravity() const { return FromB2(m_world->GetGravity()); }
void PhysicsWorld2D::SetGravity(Vector2 gravity) { m_world->SetGravity(ToB2(gravity)); }
std::size_t PhysicsWorld2D::bodyCount() const { return static_cast<std::size_t>(m_world->GetBodyCount()); }
std::size_t PhysicsWorld2D::touchingContactCount() const { return m_contacts->touching.size(); }

void PhysicsWorld2D::CheckUnlocked(const char* what) const {
    // Box2D is locked only inside its own Step. Handlers run from Deliver, after that, so their
    // changes get through.
    if (m_world->IsLocked())
        throw EngineError(std::string(what) + ": not allowed while the physics step runs");
}

void PhysicsWorld2D::Step(float seconds) {
    // Building comes first so that each collider has its body before poses are compared. Reading
    // comes right before the solver, because it sets velocities meant for this one step, which
    // WritePoses takes back.
    BuildShapes();
    ReadMovedTransforms(seconds);
    m_world->Step(seconds, kVelocityIterations, kPositionIterations);
    WritePoses();
    Deliver();
}

void PhysicsWorld2D::Add(Rigidbody2D& body) {
    m_bodies.push_back(&body);
    // Colliders below the new body may now belong to it; BuildShapes compares them all once at the
    // next step.
    m_bodiesChanged = true;
}

void PhysicsWorld2D::Remove(Rigidbody2D& body) {
    // Checked before anything changes, so a refusal leaves the list and the links whole.
    CheckUnlocked("Rigidbody2D");
    std::erase(m_bodies, &body);
    m_bodiesChanged = true;
    // Its fixtures go with it; the colliders find their next body at the next step.
    for (Collider2D* collider : m_colliders) {
        if (collider->m_body != body.m_body) continue;
        collider->m_body = nullptr;
        collider->m_rigidbody = nullptr;
        collider->m_fixtures.clear();
        collider->m_dirty = true;
    }
    // Destroying the body ends its contacts, so exits are recorded from inside this call.
    m_world->DestroyBody(body.m_body);
    body.m_body = nullptr;
}

void PhysicsWorld2D::Add(Collider2D& collider) {
    m_colliders.push_back(&collider);
    collider.m_dirty = true;
}

void PhysicsWorld2D::Remove(Collider2D& collider) {
    CheckUnlocked("Collider2D");
    std::erase(m_colliders, &collider);
    if (collider.m_ownsBody) {
        // The collider's own static body takes its fixtures with it, so they need no separate
        // removal.
        m_world->DestroyBody(collider.m_body);
    } else if (collider.m_body) {
        for (b2Fixture* fixture : collider.m_fixtures) collider.m_body->DestroyFixture(fixture);
        // Comes after the last fixture is gone, so that the mass is worked out without this
        // collider.
        if (collider.m_rigidbody) collider.m_rigidbody->ApplyMass();
    }
    collider.m_body = nullptr;
    collider.m_ownsBody = false;
    collider.m_rigidbody = nullptr;
    collider.m_fixtures.clear();
}

void PhysicsWorld2D::BuildShapes() {
    if (m_bodiesChanged) {
        m_bodiesChanged = false;
        for (Collider2D* collider : m_colliders) {
            // Only colliders whose nearest body differs from the remembered one are rebuilt, for
            // example a static one that now has a Rigidbody2D above it.
            if (NearestBody(*collider) != collider->m_rigidbody) collider->m_dirty = true;
        }
    }
    for (Collider2D* collider : m_colliders) {
        if (collider->m_dirty) Rebuild(*collider);
    }
}

void PhysicsWorld2D::Rebuild(Collider2D& collider) {
    collider.m_dirty = false;
    Rigidbody2D* previous = collider.m_rigidbody;
    if (collider.m_ownsBody) {
        m_world->DestroyBody(collider.m_body);
    } else if (collider.m_body) {
        // Removing the fixtures ends their contacts, so a collider rebuilt while touching reports
        // an exit, and an enter if the solver finds it touching again.
        for (b2Fixture* fixture : collider.m_fixtures) collider.m_body->DestroyFixture(fixture);
    }
    collider.m_fixtures.clear();
    // The body left behind has lost a shape. When the body stays the same, the ApplyMass at the
    // end covers it.
    if (previous && previous != NearestBody(collider)) previous->ApplyMass();

    Rigidbody2D* rigidbody = NearestBody(collider);
    collider.m_rigidbody = rigidbody;
    collider.m_ownsBody = rigidbody == nullptr;
    Transform& reference = rigidbody ? rigidbody->transform() : collider.transform();
    const PhysicsFrame frame = PhysicsFrame::Of(reference);
    // The pose comes from the Transform, not from the b2Body, which may lag behind if the object
    // was just moved; ReadMovedTransforms then brings the body along.
    const Vector2 origin = frame.ToPhysics(reference.position());
    const float degrees = frame.ToPhysicsAngle(reference.rotation());
    const float angle = degrees * Mathf::Deg2Rad;
    if (rigidbody) {
        collider.m_body = rigidbody->m_body;
    } else {
        b2BodyDef definition;
        definition.type = b2_staticBody;
        definition.position = ToB2(origin);
        definition.angle = angle;
        collider.m_body = m_world->CreateBody(&definition);
        // Without these, ReadMovedTransforms would take the new body for one that was moved.
        collider.m_syncedPosition = origin;
        collider.m_syncedRotation = degrees;
    }

    // Shape points pass through the collider's Transform (scale, rotation, a child's
    // placement) into the body's frame.
    const auto toBody = [&](Vector2 local) {
        const Vector3 world = collider.transform().TransformPoint(Vector3(local + collider.m_offset));
        // Undoes the body's pose: for a body at (2, 0) turned by 90°, the point (2, 1) becomes (0,
        // 1) and then (1, 0).
        return ToB2(Rotated(frame.ToPhysics(world) - origin, -angle));
    };
    b2FixtureDef definition;
    definition.density = 1;
    definition.friction = collider.m_friction;
    definition.restitution = collider.m_bounciness;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    const ColliderShape shape = collider.LocalShape();
    for (const auto& polygon : shape.convexPolygons) {
        std::vector<b2Vec2> points;
        for (Vector2 p : polygon) points.push_back(toBody(p));
        // Box2D cannot take such a polygon, so it is left out silently; a collider scaled down to
        // almost nothing may end up without fixtures.
        if (points.size() > b2_maxPolygonVertices || !SolidEnough(points)) continue;
        b2PolygonShape piece;
        // Set works out the hull and its winding itself, so a mirroring scale that turns the
        // corners clockwise does not matter.
        piece.Set(points.data(), static_cast<int>(points.size()));
        definition.shape = &piece;
        // CreateFixture copies the shape, so the local piece may go out of scope.
        collider.m_fixtures.push_back(collider.m_body->CreateFixture(&definition));
    }
    for (const auto& chain : shape.chains) {
        // Each segment is a fixture of its own: four points give up to three. Contacts counts them
        // as one touch.
        for (std::size_t i = 1; i < chain.size(); ++i) {
            const b2Vec2 from = toBody(chain[i - 1]), to = toBody(chain[i]);
            if (b2Distance(from, to) <= b2_linearSlop) continue;
            b2EdgeShape edge;
            edge.SetTwoSided(from, to);
            definition.shape = &edge;
            collider.m_fixtures.push_back(collider.m_body->CreateFixture(&definition));
        }
    }
    if (rigidbody) rigidbody->ApplyMass();
}

void PhysicsWorld2D::ReadMovedTransforms(float seconds) {
    for (Rigidbody2D* rigidbody : m_bodies) {
        Transform& transform = rigidbody->transform();
        const PhysicsFrame frame = PhysicsFrame::Of(transform);
        const Vector2 position = frame.ToPhysics(transform.position());
        const float rotation = frame.ToPhysicsAngle(transform.rotation());
        // The exact comparison works because WritePoses stores what the Transform itself gives
        // back.
        if (position == rigidbody->m_syncedPosition && rotation == rigidbody->m_syncedRotation) continue;
        b2Body& body = *rigidbody->m_body;
        if (rigidbody->m_type == RigidbodyType2D::Kinematic && rigidbody->m_simulated) {
            rigidbody->m_driven = true;
            // Kept for WritePoses to restore; otherwise the body would go on at the driving speed
            // in later steps.
            rigidbody->m_velocityBeforeDrive = FromB2(body.GetLinearVelocity());
            rigidbody->m_angularVelocityBeforeDrive = body.GetAngularVelocity();
            // The speed that reaches the target within this step, so the body pushes what it meets
            // instead of jumping into it. A move of 0.1 in 0.02 seconds gives 5 units a second.
            body.SetLinearVelocity(ToB2((position - FromB2(body.GetPosition())) / seconds));
            body.SetAngularVelocity((rotation * Mathf::Deg2Rad - body.GetAngle()) / seconds);
        } else {
            body.SetTransform(ToB2(position), rotation * Mathf::Deg2Rad);
            // SetTransform does not wake a body, so a sleeping one moved into mid-air would hang
            // there.
            body.SetAwake(true);
        }
        rigidbody->m_syncedPosition = position;
        rigidbody->m_syncedRotation = rotation;
    }
    for (Collider2D* collider : m_colliders) {
        // Colliders attached to a Rigidbody2D move with its body; only those with a static body of
        // their own follow their Transform here.
        if (!collider->m_ownsBody) continue;
        const PhysicsFrame frame = PhysicsFrame::Of(collider->transform());
        const Vector2 position = frame.ToPhysics(collider->transform().position());
        const float rotation = frame.ToPhysicsAngle(collider->transform().rotation());
        if (position == collider->m_syncedPosition && rotation == collider->m_syncedRotation) continue;
        collider->m_body->SetTransform(ToB2(position), rotation * Mathf::Deg2Rad);
        // Must follow SetTransform, which moves the fixtures' bounding boxes that the query uses.
        WakeBodiesAt(*collider);
        collider->m_syncedPosition = position;
        collider->m_syncedRotation = rotation;
    }
}

void PhysicsWorld2D::WakeBodiesAt(Collider2D& collider) {
    // The solver never looks at contacts between a static body and a sleeping one, so a static
    // collider moved onto a resting body would pass through it unnoticed.
    struct Wake : b2QueryCallback {
        bool ReportFixture(b2Fixture* fixture) override {
            fixture->GetBody()->SetAwake(true);
            // True keeps the query going, so that every overlapping fixture's body is woken.
            return true;
        }
    } wake;
    for (b2Fixture* fixture : collider.m_fixtures) {
        for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            m_world->QueryAABB(&wake, fixture->GetAABB(child));
        }
    }
}

void PhysicsWorld2D::WritePoses() {
    for (Rigidbody2D* rigidbody : m_bodies) {
        b2Body& body = *rigidbody->m_body;
        if (rigidbody->m_driven) {
            rigidbody->m_driven = false;
            body.SetLinearVelocity(ToB2(rigidbody->m_velocityBeforeDrive));
            body.SetAngularVelocity(rigidbody->m_angularVelocityBeforeDrive);
        }
        if (rigidbody->m_type == RigidbodyType2D::Static || !rigidbody->m_simulated) continue;
        Transform& transform = rigidbody->transform();
        const PhysicsFrame frame = PhysicsFrame::Of(transform);
        transform.SetPosition(frame.ToWorld(FromB2(body.GetPosition()), transform));
        const float parentRotation = transform.parent() ? transform.parent()->rotation() : 0;
        // Physics gives an angle that becomes a world angle, but the Transform is set locally: 50°
        // in the world under a parent at 20° is 30°.
        transform.SetLocalRotation(frame.ToWorldAngle(body.GetAngle() * Mathf::Rad2Deg) - parentRotation);
        // Read back from the Transform instead of copied from the body, because the conversions
        // can change the last digits and the next step would then see a move nobody made.
        rigidbody->m_syncedPosition = frame.ToPhysics(transform.position());
        rigidbody->m_syncedRotation = frame.ToPhysicsAngle(transform.rotation());
    }
}

namespace {

void Call(Component& component, const char* what, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Debug::LogError("Exception in '" + component.gameObject().Path() + "' (" + what +
                        "): " + error.what());
    } catch (...) {
        Debug::LogError("Exception in '" + component.gameObject().Path() + "' (" + what + ")");
    }
}

void DeliverTo(const ContactSide& self, const ContactSide& other, bool began, Vector2 normal,
               const std::vector<Vector2>& points) {
    // A destroyed object has nobody left to call; the other side still gets its own call.
    if (!self.object) return;
    Collision2D collision{.gameObject = other.object,
                          .collider = other.collider,
                          .otherCollider = self.collider,
                          .rigidbody = other.body,
                          .contacts = {}};
    for (Vector2 point : points) collision.contacts.push_back({.point = point, .normal = normal});

    // The collider's object hears it, and the body's object when that is another one.
    std::vector<Ref<Component>> receivers;
    // Receivers are gathered before the first call, since a handler may add or remove components
    // while the list is being walked.
    const auto collect = [&](const GameObject& object) {
        for (const auto& component : object.components()) {
            if (dynamic_cast<ICollisionHandler2D*>(component.get())) receivers.emplace_back(component.get());
        }
    };
    collect(*self.object);
    if (Rigidbody2D* body = self.body.TryGet(); body && &body->gameObject() != self.object.TryGet()) {
        collect(body->gameObject());
    }
    for (const auto& receiver : receivers) {
        Component* component = receiver.TryGet();
        // Checked right before each call, because an earlier handler may have destroyed or
        // disabled this component.
        if (!component || !component->isActiveAndEnabled()) continue;
        auto& handler = dynamic_cast<ICollisionHandler2D&>(*component);
        if (began) {
            Call(*component, "OnCollisionEnter2D", [&] { handler.OnCollisionEnter2D(collision); });
        } else {
            Call(*component, "OnCollisionExit2D", [&] { handler.OnCollisionExit2D(collision); });
        }
    }
}

}  // namespace

void PhysicsWorld2D::Deliver() {
    // Handlers may change bodies, which may record more changes: those wait for the next step.
    const std::vector<ContactChange> changes = std::exchange(m_contacts->changes, {});
    for (const ContactChange& change : changes) {
        // The recorded normal runs from a to b, so a gets it reversed: a box resting on the ground
        // as a has (0, -1) recorded and hears (0, 1).
        DeliverTo(change.a, change.b, change.began, change.normal * -1, change.points);
        DeliverTo(change.b, change.a, change.began, change.normal, change.points);
    }
}

}  // namespace engine
