#pragma once

#include <exception>

namespace ScenesScripts::MusicGame {

/// How the game reports a failure of the scene start, a song start or the beat spawner before the
/// error goes on up: a "错误" message with the error's text, and a line in the file log tagged "msg".
void ReportError(const std::exception& error);

/// Back to the lobby, behind the loading screen.
void BackToLobby();

}  // namespace ScenesScripts::MusicGame
