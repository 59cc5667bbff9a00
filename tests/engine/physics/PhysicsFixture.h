/*
 * Provides the scene that the physics tests share: a harness with its physics world, makers for
 * boxes and a floor, and a component that records collision calls. A test builds its objects,
 * steps the harness and then reads transforms, bodies or the log. The log holds copies in the
 * order of the calls, so it can be read after the other object is gone.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/Harness.h"

namespace engine::physics_test {

/// One collision call as a component heard it.
struct Heard {
    std::string what;   // "enter" or "exit"
    std::string other;  // the other object's name, "(gone)" when it was destroyed
    Vector2 normal;
    std::vector<ContactPoint2D> contacts;
};

class CollisionLog : public Component, public ICollisionHandler2D {
public:
    std::vector<Heard> heard;

    void OnCollisionEnter2D(const Collision2D& collision) override { Note("enter", collision); }
    void OnCollisionExit2D(const Collision2D& collision) override { Note("exit", collision); }

private:
    void Note(const char* what, const Collision2D& collision) {
        // The other object may already be destroyed and an exit may carry no contacts, so both are
        // tested before use; a call without contacts gets a zero normal.
        heard.push_back({what, collision.gameObject ? collision.gameObject->name() : "(gone)",
                         collision.contacts.empty() ? Vector2{} : collision.contacts.front().normal,
                         collision.contacts});
    }
};

/// One frame is exactly one physics step of 0.02 s.
class PhysicsTest : public ::testing::Test {
protected:
    GameObject& Box(const std::string& name, Vector2 at, Vector2 size = {1, 1},
                    RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(Vector3(at));
        object.AddComponent<BoxCollider2D>().SetSize(size);
        object.AddComponent<Rigidbody2D>().SetBodyType(type);
        return object;
    }
    // A static floor whose top is at y = 0.
    GameObject& Ground(const std::string& name = "ground") {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition({0, -0.5f});
        // Centred at y −0.5 and 1 high, the floor ends at y 0; it spans x −20 … 20.
        object.AddComponent<BoxCollider2D>().SetSize({40, 1});
        return object;
    }
    // The object must have a Rigidbody2D, which Box adds and Ground does not: the pointer is not
    // checked.
    static Rigidbody2D& Body(GameObject& object) { return *object.GetComponent<Rigidbody2D>(); }

    testing::Harness harness{{}, 0.02};
    // Must stay below harness, since members are initialised in the order of their declaration.
    PhysicsWorld2D& world = harness.engine().Service<PhysicsWorld2D>();
};

}  // namespace engine::physics_test
