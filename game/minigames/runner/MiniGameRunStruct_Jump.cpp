/*
 * Follows a run by comparing the shared GameState with its value in the previous Update. A change
 * to true clears the distance, a change to false offers the result, and in between each frame adds
 * ground and may raise the speed.
 */
#include "game/minigames/runner/MiniGameRunStruct_Jump.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "game/minigames/runner/JumpBestDistance.h"
#include "game/minigames/runner/JumpPaths.h"

namespace ScenesScripts::MiniGame::Jump {

namespace {

std::string SpeedText(float speed) {
    const float whole = std::round(speed);
    if (whole == speed) return std::to_string(static_cast<long>(whole));
    return std::to_string(speed);
}

}  // namespace

void MiniGameRunStruct_Jump::Awake() { engine::Engine::Current().resources().Instantiate(JumpPaths::Menu); }

void MiniGameRunStruct_Jump::Update() {
    if (GameState && !m_wasRunning) m_distance = 0;
    // The distance is left as it is, so RunMetres still gives the finished run's result until the
    // next start.
    if (!GameState && m_wasRunning) EndRun();
    m_wasRunning = GameState;
    if (!GameState) return;
    const float seconds = engine::Time::deltaTime();
    // Added before SpeedUp, so this frame counts at the speed it began with.
    m_distance += static_cast<double>(GameSpeed) * seconds;
    SpeedUp(seconds);
}

void MiniGameRunStruct_Jump::SpeedUp(float seconds) {
    timer += seconds;
    if (timer <= incrementInterval) return;
    // Subtracting instead of clearing keeps the remainder: 10.02 leaves 0.02 for the next
    // interval.
    timer -= incrementInterval;
    // With the starting values 850 + 50 still passes and gives 900; the next try, 950, is held at
    // 900 without a log line.
    if (GameSpeed + static_cast<float>(incrementValue) <= static_cast<float>(maxGameSpeed)) {
        GameSpeed += static_cast<float>(incrementValue);
        engine::Debug::Log("加速  当前速度：" + SpeedText(GameSpeed));
    } else {
        GameSpeed = static_cast<float>(maxGameSpeed);
    }
}

int MiniGameRunStruct_Jump::RunMetres() const {
    return static_cast<int>(std::floor(m_distance / UnitsPerMetre));
}

void MiniGameRunStruct_Jump::EndRun() {
    m_runEnded = true;
    JumpBestDistance::Offer(RunMetres());
}

}  // namespace ScenesScripts::MiniGame::Jump
