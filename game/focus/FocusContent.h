#pragma once

namespace engine {
class Engine;
class Resources;
class SceneManager;
}  // namespace engine

namespace ScenesScripts::FocusClock {

/// The scene "FocusClock": "EventSystem" (the event system and the FocusClockManager), and the
/// reference canvas "Canvas" with the room, her figure "Velkie" at her desk, the ring "Clock"
/// (its fill "Clock/ClockPoint", its label "Clock/ClockText"), "Button_Start", the status line
/// "SystemInfo/Text_SystemInfo" and "Button_Back".
void RegisterFocusClockScene(engine::SceneManager& scenes);
/// "GameObject/Scene/FocusClock/SelectTime": the time picker.
void RegisterSelectTime(engine::Resources& resources);

/// All of the above. Call once per engine.
void RegisterFocusContent(engine::Engine& engine);

}  // namespace ScenesScripts::FocusClock
