#pragma once

namespace engine {
class Engine;
class GameObject;
class Resources;
}  // namespace engine

namespace GameManager {

/// "GameObject/Scene/InitGame/StartGame": the start screen (StartGameControler, the start
/// button "StartButton", the account button "AccountButton", the version line "GameVer").
void RegisterStartGameTemplate(engine::Resources& resources);
/// "GameObject/Scene/InitGame/HotUpdate": the update panel (HotUpdateControler; the
/// new-version panel "Popup/Card" with "DownloadButton" and "CloseButton").
void RegisterUpdatePanelTemplate(engine::Resources& resources);
/// "GameObject/Popup/Canvas_Popup_PlayInstructions": the play instructions, a message popup
/// whose "MainPopup/OKButton" records that they were read.
void RegisterPlayInstructionsTemplate(engine::Resources& resources);

/// The three templates above and the account panels (AccountPanelTemplates.h). Call once per engine.
void RegisterStartScreenContent(engine::Engine& engine);

/// Fills the start scene's canvas: with a game service configured the update panel, else
/// a GameMainMenuMananger on the canvas itself, which shows the start screen 2 s later.
/// Either way the start screen ends up as "Canvas/StartGame".
void FillStartScene(engine::GameObject& canvas);

}  // namespace GameManager
