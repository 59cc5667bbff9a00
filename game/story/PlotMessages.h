#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace ScenesScripts::GalPlot {

inline constexpr std::string_view kDefaultEntrance = "ToShow";
inline constexpr std::string_view kQuitMessage = "Quit";
inline constexpr std::string_view kFatalErrorTitle = "致命错误";
inline constexpr std::string_view kInvalidNodeMessage = "无效的剧情结点";
inline constexpr std::string_view kPlayerNamePlaceholder = "{Name}";
inline constexpr std::string_view kCharacterPictureFolder = "Texture2D/Velkie/Plot/character/";
inline constexpr std::string_view kVoiceFolder = "/Static/Audio/Plot/";

/// What a "SendMessage" of "Speak" (or a "Quit") may ask of a character on stage.
enum class CharacterMessage { Shake, ShakeYOnce, ToLeft, ToCenter, ToRight, Quit };
/// How a character added to the stage appears.
enum class CharacterEntrance { ToShow, OutsideToLeft, OutsideToRight };

/// Thrown for a message or entrance that is not one of the known names: the script text is damaged.
class DamagedScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Names are compared exactly. Throw DamagedScriptError for any other value.
CharacterMessage ParseCharacterMessage(std::string_view value);
CharacterEntrance ParseCharacterEntrance(std::string_view value);

/// Content of the pop-up (titled kFatalErrorTitle) shown for damaged script text.
std::string DamagedScriptMessage(std::string_view supportEmail);

/// The line with every "{Name}" replaced by the player's name in the highlight colour.
std::string FillPlayerName(std::string_view content, std::string_view playerName);

/// Picture resource of a character: the folder from the table's "ResourcePath" and a file name.
std::string CharacterPicturePath(std::string_view resourcePath, std::string_view fileName);

}  // namespace ScenesScripts::GalPlot
