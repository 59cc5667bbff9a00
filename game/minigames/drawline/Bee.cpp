/*
 * Flies one bee towards the dog with physics forces. Awake finds the dog and the bee's own body,
 * then starts Move, which waits out the launch push and from then on steers once per fixed step.
 * Collisions arrive separately and use the angle the bee last had, read back through Heading, to
 * push it along the surface.
 */
#include "game/minigames/drawline/Bee.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSpace2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/minigames/drawline/DogHead.h"

namespace ScenesScripts::MiniGame::DrawLine {

void Bee::Awake() {
    if (engine::GameObject* found = engine::GameObject::FindWithTag(dogTag))
        dog = engine::Ref(found->GetComponent<DogHead>());
    rig = engine::Ref(GetComponent<engine::Rigidbody2D>());
    StartCoroutine(Move());
}

engine::Vector2 Bee::Heading() const {
    const engine::PhysicsFrame frame = engine::PhysicsFrame::Of(transform());
    const float radians = frame.ToPhysicsAngle(transform().rotation()) * engine::Mathf::Deg2Rad;
    return {-std::cos(radians), -std::sin(radians)};
}

engine::Routine Bee::Move() {
    // The launch force shows in the velocity only after a physics step; without this wait the loop
    // below could see zero and end at once.
    co_await engine::FixedStep();
    while (rig && rig->velocity().Magnitude() > CoastUntilSpeed) co_await engine::FixedStep();
    if (!rig) co_return;
    rig->SetDrag(0);
    while (true) {
        engine::Rigidbody2D* body = rig.TryGet();
        DogHead* head = dog.TryGet();
        if (body && head) {
            const engine::Vector2 target =
                engine::PhysicsFrame::Of(head->transform()).ToPhysics(head->transform().position());
            const engine::Vector2 d = target - body->position();
            // Its right-hand axis along −d: the left side, where its face is, toward the dog.
            const float facing = std::atan2(-d.y, -d.x) * engine::Mathf::Rad2Deg;
            const engine::PhysicsFrame frame = engine::PhysicsFrame::Of(transform());
            const float parentRotation = transform().parent() ? transform().parent()->rotation() : 0;
            transform().SetLocalRotation(frame.ToWorldAngle(facing) - parentRotation);
            // d is not normalised, so the pull grows with distance: 8 at 4 units, 2 at 1 unit. The
            // cap below then limits the speed: (3, 4) becomes (1.8, 2.4).
            body->AddForce(d * Attraction);
            const engine::Vector2 velocity = body->velocity();
            if (velocity.Magnitude() > MaxSpeed)
                body->SetVelocity(velocity / velocity.Magnitude() * MaxSpeed);
        }
        co_await engine::FixedStep();
    }
}

void Bee::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.rigidbody || collision.contacts.empty()) return;
    engine::Rigidbody2D* body = rig.TryGet();
    if (!body) return;
    const engine::Vector2 n = collision.GetContact(0).normal;
    const engine::Vector2 h = Heading();
    const float nn = n.x * n.x + n.y * n.y;
    // Takes out the part of h along the normal: h = (−1, 0) and n = (0.6, 0.8) leave (−0.64,
    // 0.48). Dividing by nn makes the length of n irrelevant, and a head-on hit leaves no push.
    const engine::Vector2 f = nn > 0 ? h - n * ((h.x * n.x + h.y * n.y) / nn) : h;
    body->AddForce(f * SlideForce);
}

}  // namespace ScenesScripts::MiniGame::DrawLine
