#pragma once

namespace engine {
class GameObject;
class Resources;
}  // namespace engine

namespace ScenesScripts::Lobby {

/// Fills the lobby's "MainCanvas" with the interface over the room and attaches the
/// LobbyManager (on the canvas itself). Object paths below the canvas:
///   TopBar/Text_UserName, TopBar/Text_Money, TopBar/Slider_Love, TopBar/Text_LoveProgress
///   Buttons/Button_Story, Buttons/Button_Games, Buttons/Button_Chat, Buttons/Button_Pet
///   Button_Settings, Button_Back (BackScene), Button_Next (NextScene)
///   PlotPanel (shut at first) with PlotPanel/Frame/Content and PlotPanel/Frame/Button_Close
void BuildLobbyInterface(engine::GameObject& canvas, engine::Resources& resources);

}  // namespace ScenesScripts::Lobby
