/*
 * Translates the names and placeholders of script text into values the plot player uses. The two
 * parsers map exact names to enum values and throw DamagedScriptError for anything else, while the
 * remaining functions put together the pop-up text, the spoken line and picture paths.
 */
#include "game/story/PlotMessages.h"

#include "game/story/GalArt.h"

namespace ScenesScripts::GalPlot {

namespace {

// Ends with the label for a mail address, so DamagedScriptMessage appends the address directly
// after it.
constexpr std::string_view kDamagedText =
    "当前剧情文本受损，请重新安装游戏尝试。若故障仍旧请联系客服处理。邮箱：";

DamagedScriptError Damaged(std::string_view kind, std::string_view value) {
    return DamagedScriptError("unknown " + std::string(kind) + " \"" + std::string(value) + "\"");
}

}  // namespace

CharacterMessage ParseCharacterMessage(std::string_view value) {
    // The comparison is case-sensitive and trims nothing: "shake" or "Shake " throws.
    if (value == "Shake") return CharacterMessage::Shake;
    if (value == "Shake-Y-Once") return CharacterMessage::ShakeYOnce;
    if (value == "ToLeft") return CharacterMessage::ToLeft;
    if (value == "ToCenter") return CharacterMessage::ToCenter;
    if (value == "ToRight") return CharacterMessage::ToRight;
    if (value == kQuitMessage) return CharacterMessage::Quit;
    throw Damaged("character message", value);
}

CharacterEntrance ParseCharacterEntrance(std::string_view value) {
    if (value == kDefaultEntrance) return CharacterEntrance::ToShow;
    if (value == "Outside-ToLeft") return CharacterEntrance::OutsideToLeft;
    if (value == "Outside-ToRight") return CharacterEntrance::OutsideToRight;
    throw Damaged("entrance", value);
}

std::string DamagedScriptMessage(std::string_view supportEmail) {
    return std::string(kDamagedText) + std::string(supportEmail);
}

std::string FillPlayerName(std::string_view content, std::string_view playerName) {
    const std::string highlighted =
        "<color=" + std::string(GalArt::PlayerNameColor) + ">" + std::string(playerName) + "</color>";
    std::string filled;
    for (std::size_t at = content.find(kPlayerNamePlaceholder); at != std::string_view::npos;
         at = content.find(kPlayerNamePlaceholder)) {
        filled += content.substr(0, at);
        filled += highlighted;
        // Drops the text already handled, so the search never looks into an inserted name, and a
        // name that itself contains "{Name}" cannot make the loop endless. For "Hi {Name}!" the
        // first pass adds "Hi " and the name, and "!" is left for the final append.
        content.remove_prefix(at + kPlayerNamePlaceholder.size());
    }
    filled += content;
    return filled;
}

std::string CharacterPicturePath(std::string_view resourcePath, std::string_view fileName) {
    return std::string(kCharacterPictureFolder) + std::string(resourcePath) + "/" + std::string(fileName);
}

}  // namespace ScenesScripts::GalPlot
