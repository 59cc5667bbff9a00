#pragma once

#include <functional>
#include <random>
#include <string>

#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/minigames/drawline/LineBase.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace ScenesScripts::MiniGame::DrawLine {

/// The hive: once the line is done it lets `beesCount` bees out over `interval` seconds, each
/// after a random share of it (weights 1 … 9), pushed to the left, up to 45° up or down.
class Cellular : public engine::Component, public IStartGameHandler {
public:
    engine::Ref<engine::Transform> spawnPos;
    /// The bee template's path.
    std::string beePre;
    float launchForce = 13500;
    std::string dogTag = "Dog";
    int beesCount = 5;
    float interval = 3;
    engine::Ref<engine::AudioSource> audioSource;

    /// Draws one bee's weight; uniform in 1 … 9 unless a test makes it otherwise.
    std::function<int()> drawWeight;
    void Seed(std::uint32_t seed) { m_random.seed(seed); }

    void StartGame() override;

protected:
    void Awake() override;

private:
    engine::Routine SpawnBees();
    void Release();

    std::mt19937 m_random{std::random_device{}()};
    bool m_started = false;
};

}  // namespace ScenesScripts::MiniGame::DrawLine
