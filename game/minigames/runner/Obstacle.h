#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
struct PictureData;
}  // namespace engine

namespace ScenesScripts::MiniGame::Jump {

/// Sends obstacles in from the right while a run goes on: a random picture from `obstacles`
/// every `minInterval` … `maxInterval` seconds, standing on the bottom of `alignmentObject`.
class Obstacle : public engine::Component {
public:
    engine::Ref<engine::RectTransform> alignmentObject;
    std::vector<std::shared_ptr<const engine::PictureData>> obstacles;
    float minInterval = 1.5f;
    float maxInterval = 3;

    /// Makes the choices of pictures and waits repeat (for tests); otherwise they differ each run.
    void Seed(std::uint32_t seed) { m_random.seed(seed); }

    /// One obstacle at the right edge of the generator's parent ("MainCanvas").
    engine::GameObject& CreateObstacle(const std::shared_ptr<const engine::PictureData>& picture);

protected:
    void Awake() override;

private:
    engine::Routine Generate();

    std::mt19937 m_random{std::random_device{}()};
};

}  // namespace ScenesScripts::MiniGame::Jump
