/*
 * Moves a camera by blending from a remembered start pose to a target. Apply decides on each call
 * whether the move goes on or a new one begins from CurrentPose, and SetPose writes the blended
 * result.
 */
#include "game/lobby/LobbyCameraGlide.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace ScenesScripts::Lobby {

namespace {
// Compares exactly, so even the slightest change of target counts as a new move.
bool SamePose(const CameraPose& a, const CameraPose& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y &&
           a.orthographicSize == b.orthographicSize;
}
}  // namespace

CameraPose LobbyCameraGlide::CurrentPose() const {
    const engine::Vector3 position = transform().localPosition();
    CameraPose pose{{position.x, position.y}, 5.4f};
    if (const auto* camera = GetComponent<engine::Camera>())
        pose.orthographicSize = camera->orthographicSize();
    return pose;
}

void LobbyCameraGlide::Apply(const CameraPose& target, float progress) {
    if (!m_moving || !SamePose(target, m_target) || progress < m_lastProgress) {
        // Read before SetPose changes it: a move from x = 0 to 4 cut off at 0.5 restarts from x =
        // 2.
        m_from = CurrentPose();
        m_target = target;
        m_moving = true;
    }
    m_lastProgress = progress;
    SetPose({{engine::Mathf::LerpUnclamped(m_from.position.x, target.position.x, progress),
              engine::Mathf::LerpUnclamped(m_from.position.y, target.position.y, progress)},
             engine::Mathf::LerpUnclamped(m_from.orthographicSize, target.orthographicSize, progress)});
}

void LobbyCameraGlide::SetPose(const CameraPose& pose) {
    // The pose has no depth, so the camera's own z is kept.
    const float z = transform().localPosition().z;
    transform().SetLocalPosition({pose.position.x, pose.position.y, z});
    if (auto* camera = GetComponent<engine::Camera>()) camera->SetOrthographicSize(pose.orthographicSize);
}

}  // namespace ScenesScripts::Lobby
