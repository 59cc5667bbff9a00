#pragma once

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"

namespace ScenesScripts::MiniGame::Jump {

/// The run's shared state, read by everything that moves. Created with the scene; it opens the
/// start menu and raises the speed while a run goes on. It also measures the run (the ground
/// covered, GameSpeed × time) and offers each finished run's distance to the best one.
class MiniGameRunStruct_Jump : public engine::Component {
public:
    static inline bool GameState = false;
    static inline engine::ProcessStateReset GameStateReset{GameState};
    static constexpr float GameInit_Speed = 400;
    static inline float GameSpeed = GameInit_Speed;
    static inline engine::ProcessStateReset GameSpeedReset{GameSpeed};
    /// Not reset between runs: a new run's first speed-up comes after what the last one left.
    static inline float timer = 0;
    static inline engine::ProcessStateReset timerReset{timer};
    static inline float incrementInterval = 10;
    static inline engine::ProcessStateReset incrementIntervalReset{incrementInterval};
    static inline int incrementValue = 50;
    static inline engine::ProcessStateReset incrementValueReset{incrementValue};
    static inline int maxGameSpeed = 900;
    static inline engine::ProcessStateReset maxGameSpeedReset{maxGameSpeed};

    /// Canvas units of ground per metre of distance shown to the player.
    static constexpr float UnitsPerMetre = 100;

    /// Metres covered by the run going on, or by the last one once it ended.
    int RunMetres() const;
    /// Whether a run has ended since the scene began.
    bool runEnded() const { return m_runEnded; }

protected:
    void Awake() override;
    void Update() override;

private:
    void SpeedUp(float seconds);
    void EndRun();

    double m_distance = 0;
    bool m_wasRunning = false;
    bool m_runEnded = false;
};

}  // namespace ScenesScripts::MiniGame::Jump
