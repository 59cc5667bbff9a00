/*
 * Releases the round's swarm of bees. StartGame starts SpawnBees once, which draws a weight for
 * each bee, turns the weights into waiting times and calls Release as each runs out. The default
 * weights and the launch angles come from the same m_random, weights first, so changing the order
 * of draws changes what a seed produces.
 */
#include "game/minigames/drawline/Cellular.h"

#include <exception>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "game/minigames/drawline/Bee.h"
#include "game/minigames/drawline/DrawLineArt.h"

namespace ScenesScripts::MiniGame::DrawLine {

void Cellular::Awake() {
    // The pointer counts as over the hive only on its picture, not its transparent corners.
    if (auto* image = GetComponent<engine::Image>()) image->SetAlphaHitTestMinimumThreshold(0.5f);
    if (!drawWeight) {
        drawWeight = [this] { return std::uniform_int_distribution<int>(1, 9)(m_random); };
    }
}

void Cellular::StartGame() {
    // The message reaches the hive once per finished line; one swarm per round.
    if (m_started) return;
    m_started = true;
    StartCoroutine(SpawnBees());
}

engine::Routine Cellular::SpawnBees() {
    // All weights are drawn up front because a bee's wait is its share of the whole sum: weights
    // 1, 2, 3, 4, 5 over 3 s wait 0.2, 0.4, 0.6, 0.8 and 1 s. A replaced drawWeight must keep the
    // sum above zero.
    std::vector<int> weights;
    float sum = 0;
    for (int i = 0; i < beesCount; ++i) {
        weights.push_back(drawWeight());
        sum += static_cast<float>(weights.back());
    }
    float timer = 0;
    int index = 0;
    while (index < beesCount) {
        co_await engine::NextFrame();
        timer += engine::Time::deltaTime();
        if (timer >= interval * static_cast<float>(weights[static_cast<std::size_t>(index)]) / sum) {
            // The overrun of the frame is dropped, so each bee can add up to about a frame to the
            // total.
            timer = 0;
            ++index;
            Release();
        }
    }
}

void Cellular::Release() {
    engine::Transform* at = spawnPos.TryGet();
    engine::GameObject& bee = engine::Engine::Current().resources().Instantiate(beePre, &transform());
    bee.transform().SetPosition(at ? at->position() : transform().position());
    bee.transform().SetLocalRotation(0);
    if (auto* component = bee.GetComponent<Bee>()) component->dogTag = dogTag;
    const float r = std::uniform_real_distribution<float>(-1, 1)(m_random);
    // Normalised so that the angle does not change the strength: r = 1 gives about (−0.71, 0.71),
    // 45° up, with the full launchForce.
    const engine::Vector2 direction = engine::Vector2{-1, r} / engine::Vector2{-1, r}.Magnitude();
    if (auto* body = bee.GetComponent<engine::Rigidbody2D>()) body->AddForce(direction * launchForce);
    if (engine::AudioSource* player = audioSource.TryGet()) {
        // A sound that fails to load must not end SpawnBees, or the remaining bees would stay
        // inside.
        try {
            player->PlayOneShot(engine::AudioClip::FromResource(DrawLineArt::BuzzSound));
        } catch (const std::exception& error) {
            engine::Debug::LogError(std::string("The hive lets its bees out silently: ") + error.what());
        }
    }
}

}  // namespace ScenesScripts::MiniGame::DrawLine
