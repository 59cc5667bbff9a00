/*
 * Drives the countdown, her animations and the status line. Button_Click_Game either cancels a
 * running countdown or opens the time picker; StartClock then reads the duration from TimeInof and
 * starts ChangeTime, which steps once per frame until the time is used up. IsDoing decides what
 * the button does, so each way of starting or ending a countdown here sets it together with the
 * button's label. Update refreshes the status line independently of all this.
 */
#include "game/focus/FocusClockManager.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/async/Routine.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/platform/LocalTime.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/focus/FocusPaths.h"
#include "game/frame/GameAPI.h"
#include "game/frame/loading/LoadingSceneManager.h"
#include "game/lobby/LobbyPaths.h"
#include "game/ui/SupperButton.h"

namespace ScenesScripts::FocusClock {

namespace {
constexpr double kBatteryReadSeconds = 1;
// One hour fills the ring; longer times keep it full.
constexpr float kRingSeconds = 3600;
}  // namespace

// Over draws from 1 to 9 this gives "fail2" five times in nine and "fail" four times.
std::string_view FocusClockManager::FailAnimationFor(int r) { return r <= 5 ? "fail2" : "fail"; }

// 125 gives "2:05" and 3600 gives "60:00": minutes are not carried into hours.
std::string FocusClockManager::CountdownText(std::int32_t timeLeft) {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", timeLeft / 60, timeLeft % 60);
    return text;
}

std::string FocusClockManager::SystemInfoText(float batteryLevel, std::string_view timeOfDay) {
    // The level in percent as a single-precision number in its shortest form (57, 33.3, -100).
    char percent[32];
    // to_chars writes no terminating zero, so the string below is cut at written.ptr.
    const auto written = std::to_chars(percent, percent + sizeof percent, batteryLevel * 100.0f);
    return "电量：" + std::string(percent, written.ptr) + " %      时间：" + std::string(timeOfDay);
}

void FocusClockManager::Awake() {
    // A source assigned before Awake is kept.
    if (!batteryLevel) batteryLevel = [] { return engine::Platform::BatteryLevel(); };
}

void FocusClockManager::Update() {
    engine::Text* info = Text_SystemInfo.TryGet();
    if (!info) return;
    std::string line =
        SystemInfoText(Battery(), engine::FormatLocalTime(engine::WallClock::Now(), "HH:mm:ss"));
    // The line is built every frame but assigned only when it differs, which is mostly when the
    // second changes.
    if (info->text() != line) info->SetText(std::move(line));
}

float FocusClockManager::Battery() {
    const double now = engine::Time::realtimeSinceStartup();
    // The negative start value makes the first call read at once. After a read at 10.0 s, calls
    // before 11.0 s return the stored level. Real time is used, so the pace does not follow game
    // time.
    if (m_batteryReadAt < 0 || now - m_batteryReadAt >= kBatteryReadSeconds) {
        m_battery = batteryLevel ? batteryLevel() : -1.0f;
        m_batteryReadAt = now;
    }
    return m_battery;
}

void FocusClockManager::Button_Click_Game() {
    engine::Debug::Log(std::string("当前状态:") + (TimeInof::IsDoing ? "True" : "False"));
    if (TimeInof::IsDoing) {
        // Cancelling leaves GameTime, the ring and the time label at their last values; only the
        // button's label and her animation change.
        TimeInof::IsDoing = false;
        const int r = Common::GameAPI::GetRandomInAB(1, 10);
        if (VelkieAnimate) VelkieAnimate->Play(FailAnimationFor(r));
        SetButtonLabel(kStartLabel);
        // Without this the routine would run on and end in the "happy" state.
        StopCoroutine(TimeRoutine);
        return;
    }
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    if (!canvas) throw engine::EngineError("The focus clock's scene has no \"Canvas\" for the time picker");
    engine::Engine::Current().resources().Instantiate(FocusPaths::SelectTime, &canvas->transform());
}

void FocusClockManager::StartClock() {
    if (VelkieAnimate) {
        VelkieAnimate->Play("studying");
        // The closing animations leave the speed at 0 through SetZeroSpeed, so without this she
        // would stay frozen in her next countdown.
        VelkieAnimate->SetSpeed(1);
    }
    TimeInof::IsDoing = true;
    SetButtonLabel(kCancelLabel);
    // Last: the routine's first step runs at once, and a duration of 0 ends there, happy.
    TimeRoutine = StartCoroutine(ChangeTime(TimeInof::seconds + TimeInof::minutes * 60));
}

// Works on the static GameTime, so just one countdown may run at a time. The test for the end
// comes first in each pass, which lets a duration of 0 finish before any wait.
engine::Routine FocusClockManager::ChangeTime(int time) {
    double accumulated = 0;
    GameTime = time;
    while (true) {
        if (GameTime <= 0) {
            if (VelkieAnimate) VelkieAnimate->Play("happy");
            SetButtonLabel(kStartLabel);
            TimeInof::IsDoing = false;
            co_return;
        }
        if (ClockPoint)
            ClockPoint->SetFillAmount(std::min(1.0f, static_cast<float>(GameTime) / kRingSeconds));
        // The label shows the value from before the step: when GameTime goes from 90 to 89, it
        // reads "1:30".
        const std::int32_t before = GameTime;
        accumulated += engine::Time::deltaTime();
        if (accumulated >= 1) {
            // Started again from zero, not reduced by a second: a long frame costs its excess.
            accumulated = 0;
            --GameTime;
            if (ClockText) ClockText->SetText(CountdownText(before));
        }
        co_await engine::NextFrame();
    }
}

// The speed stays 0 until StartClock sets it back to 1.
void FocusClockManager::SetZeroSpeed() {
    if (VelkieAnimate) VelkieAnimate->SetSpeed(0);
}

void FocusClockManager::Button_Click_Back() {
    GameManager::LoadingSceneManager{ScenesScripts::Lobby::LobbyPaths::LobbyScene};
}

// The label is the Text found at or below the button's object; if the button or the text is
// missing, nothing happens.
void FocusClockManager::SetButtonLabel(std::string_view label) {
    OBJScripts::SupperButton* button = Button_Start.TryGet();
    if (!button) return;
    if (auto* text = button->gameObject().GetComponentInChildren<engine::Text>())
        text->SetText(std::string(label));
}

}  // namespace ScenesScripts::FocusClock
