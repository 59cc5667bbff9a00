#pragma once

#include <string>

#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision2D.h"

namespace engine {
class Rigidbody2D;
}

namespace ScenesScripts::MiniGame::DrawLine {

class DogHead;

/// One bee: it coasts out of the hive until its push has died away, then homes in on the dog's
/// head at no more than MaxSpeed, turned with its left side to the dog. Hitting a body (the
/// line, another bee) pushes it along that surface instead of into it.
class Bee : public engine::Component, public engine::ICollisionHandler2D {
public:
    static constexpr float CoastUntilSpeed = 1.25f;
    static constexpr float MaxSpeed = 3;
    static constexpr float Attraction = 2;
    static constexpr float SlideForce = 1300;

    std::string dogTag = "Dog";
    engine::Ref<DogHead> dog;
    engine::Ref<engine::Rigidbody2D> rig;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    /// The way to the dog as the bee last turned: minus its right-hand axis.
    engine::Vector2 Heading() const;

protected:
    void Awake() override;

private:
    engine::Routine Move();
};

}  // namespace ScenesScripts::MiniGame::DrawLine
