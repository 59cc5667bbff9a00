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
/// "SystemInfo/Text_SystemInfo", "Button_Back", "Button_Music" (the music search popup) and
/// "Text_Lyric" (the line of the song playing); the root "Audio Source-Music" plays the songs.
void RegisterFocusClockScene(engine::SceneManager& scenes);
/// "GameObject/Scene/FocusClock/SelectTime": the time picker.
void RegisterSelectTime(engine::Resources& resources);
/// "GameObject/Scene/FocusClock/MusicCanvas", the music search popup ("Panel/InputField_Music",
/// "Panel/Button_Search", the results under "Panel/MusicList/Viewport/Content"), and
/// "GameObject/Scene/FocusClock/MusicItem", one result.
void RegisterMusicTemplates(engine::Resources& resources);

/// All of the above. Call once per engine.
void RegisterFocusContent(engine::Engine& engine);

}  // namespace ScenesScripts::FocusClock
