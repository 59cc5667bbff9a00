/*
 * Puts obstacles on the track at random intervals while a run goes on. Awake starts a single
 * endless coroutine, which waits for GameState, picks a picture, has CreateObstacle build the
 * object and then sleeps. Once built, an obstacle has its own movement and collider, and the
 * generator keeps no hold on it.
 */
#include "game/minigames/runner/Obstacle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/minigames/runner/JumpArt.h"
#include "game/minigames/runner/MiniGameRunStruct_Jump.h"
#include "game/minigames/runner/ObstacleMovement.h"

namespace ScenesScripts::MiniGame::Jump {

namespace {

// Without a picture an obstacle is still there, as a block of this size.
constexpr engine::Vector2 kPlainSize{100, 120};

}  // namespace

void Obstacle::Awake() { StartCoroutine(Generate()); }

engine::Routine Obstacle::Generate() {
    while (true) {
        if (!MiniGameRunStruct_Jump::GameState) {
            // Polls while no run goes on; without this wait the loop would never give control
            // back.
            co_await engine::Wait(0.1);
            continue;
        }
        std::shared_ptr<const engine::PictureData> picture;
        if (!obstacles.empty()) {
            // Both bounds are inclusive, hence the - 1, which would wrap round on an empty list.
            std::uniform_int_distribution<std::size_t> pick(0, obstacles.size() - 1);
            picture = obstacles[pick(m_random)];
        }
        // The distribution needs its upper bound no lower than its lower one, so a maximum of 1
        // with a minimum of 2 gives 2.
        std::uniform_real_distribution<float> wait(minInterval, std::max(minInterval, maxInterval));
        const float seconds = wait(m_random);
        CreateObstacle(picture);
        co_await engine::Wait(seconds);
    }
}

engine::GameObject& Obstacle::CreateObstacle(const std::shared_ptr<const engine::PictureData>& picture) {
    // Made a sibling of the ground, so that the sibling index set below orders the two.
    engine::GameObject& canvas = gameObject().parent() ? *gameObject().parent() : gameObject();
    engine::GameObject& obstacle = engine::CreateUiObject(canvas, "Obstacle");
    obstacle.SetTag("Obstacle");
    engine::RectTransform& rect = engine::RectOf(obstacle);
    rect.SetAnchors({1, 0}, {1, 0});
    rect.SetPivot({0.5f, 0.5f});
    engine::Image& image = obstacle.AddComponent<engine::Image>();
    engine::Vector2 size = kPlainSize;
    if (picture) {
        image.SetSprite(picture);
        // Half a unit per pixel: a 200 by 240 picture stands 100 by 120.
        size = {static_cast<float>(picture->width) * 0.5f, static_cast<float>(picture->height) * 0.5f};
    } else {
        image.SetColor(JumpArt::ObstacleFill);
    }
    rect.SetSizeDelta(size);

    float y = size.y * 0.5f;
    if (const engine::RectTransform* align = alignmentObject.TryGet()) {
        // From the ground's centre down to its bottom, then up half the obstacle: 190 - 10 + 60 =
        // 240 for a height of 120, so its foot is at 180.
        y = align->anchoredPosition().y - align->rect().height * 0.5f + size.y * 0.5f;
        // In front of the ground and behind her, who comes after it.
        obstacle.transform().SetSiblingIndex(align->GetSiblingIndex() + 1);
    }
    // Anchored to the right edge, so a width of 100 gives -50 and its right side meets the
    // canvas's edge.
    rect.SetAnchoredPosition({-size.x * 0.5f, y});

    obstacle.AddComponent<ObstacleMovement>();
    // The collider is narrower than the picture: 80 of 100 units, leaving 10 on each side that she
    // can overlap without a hit.
    obstacle.AddComponent<engine::BoxCollider2D>().SetSize({size.x * 0.8f, size.y});
    return obstacle;
}

}  // namespace ScenesScripts::MiniGame::Jump
