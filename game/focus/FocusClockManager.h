#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/async/RoutineHandle.h"
#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Image;
class Routine;
class Text;
}  // namespace engine

namespace OBJScripts {
class SupperButton;
}

namespace ScenesScripts::FocusClock {

/// The focus clock, on the scene object "EventSystem" (other components find it there): a
/// countdown in whole seconds shown on a ring and a label, her animations for studying,
/// finishing and giving up, and a status line with the battery and the time of day.
class FocusClockManager : public engine::Component {
public:
    /// The chosen duration and whether a countdown runs; kept for the life of the process.
    struct TimeInof {
        static inline std::int32_t minutes = 0;
        static inline engine::ProcessStateReset<std::int32_t> minutesReset{minutes};
        static inline std::int32_t seconds = 0;
        static inline engine::ProcessStateReset<std::int32_t> secondsReset{seconds};
        static inline bool IsDoing = false;
        static inline engine::ProcessStateReset<bool> IsDoingReset{IsDoing};
    };

    /// Seconds left in the countdown.
    static inline std::int32_t GameTime = 0;
    static inline engine::ProcessStateReset<std::int32_t> GameTimeReset{GameTime};
    /// The running countdown, held so that the cancel button can stop it.
    static inline engine::RoutineHandle TimeRoutine;
    static inline engine::ProcessStateReset<engine::RoutineHandle> TimeRoutineReset{TimeRoutine};

    static constexpr const char* kStartLabel = "开始";
    static constexpr const char* kCancelLabel = "取消";

    engine::Ref<engine::Image> ClockPoint;
    engine::Ref<engine::Animator> VelkieAnimate;
    engine::Ref<engine::Text> ClockText;
    engine::Ref<engine::Text> Text_SystemInfo;
    engine::Ref<OBJScripts::SupperButton> Button_Start;

    /// Where the battery level comes from: 0 … 1, or -1 when it cannot be read. The
    /// platform's by default; tests give their own.
    std::function<float()> batteryLevel;

    /// The start/cancel button: cancels a running countdown (she is disappointed), otherwise
    /// opens the time picker under "Canvas".
    void Button_Click_Game();
    /// Starts the countdown with the picked minutes and seconds.
    void StartClock();
    /// The countdown routine: one step per frame, one second off per second of game time.
    engine::Routine ChangeTime(int time);
    /// Freezes her current pose (bound to events of her animations).
    void SetZeroSpeed();
    /// Back to the lobby through the loading screen.
    void Button_Click_Back();

    /// What the cancel draw `r` (1 … 9) plays: "fail2" for 1 to 5, "fail" for 6 to 9.
    static std::string_view FailAnimationFor(int r);
    /// The label of a countdown step: minutes without leading zeros, seconds in two digits.
    static std::string CountdownText(std::int32_t timeLeft);
    /// The status line for a battery level (0 … 1, -1 unknown) and a time of day.
    static std::string SystemInfoText(float batteryLevel, std::string_view timeOfDay);

protected:
    void Awake() override;
    void Update() override;

private:
    void SetButtonLabel(std::string_view label);
    float Battery();

    // The power-supply class changes slowly: read it once a second, not every frame.
    float m_battery = -1;
    double m_batteryReadAt = -1;
};

}  // namespace ScenesScripts::FocusClock
