#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/story/XmlElement.h"

namespace ScenesScripts::GalPlot {

/// One background-music track of a script's audio list.
struct AudioInfo {
    std::string name;
    std::string path;  ///< below "Audio/Plot/"

    bool operator==(const AudioInfo&) const = default;
};

/// What reading a script gives the plot player. Nodes and branches stay XML elements: a fault in a
/// node shows when it is played, not when the script is read.
struct PlotScript {
    std::string Title;
    std::string TitleImg;  ///< file name below "Texture2D/Velkie/Plot/back/"
    std::string Synopsis;
    std::vector<XmlElement> BranchPlot;  ///< each has an "ID" attribute and its nodes as children
    std::vector<XmlElement> MainPlot;
    std::vector<AudioInfo> AudioList;
};

/// Reading stopped; the player shows `kLoadFailedTitle` with what() as content. What was read
/// before the failure stays in the script.
class PlotScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::string_view kLoadFailedTitle = "游戏加载失败！";
inline constexpr std::string_view kUnknownSectionMessage = "无法识别的根标签";
inline constexpr std::string_view kTitleErrorTitle = "错误";
inline constexpr std::string_view kTitleErrorContent = "剧情文本错误 \n 位置：title 标签";

inline constexpr std::string_view kPlotScriptFolder = "TextAsset/Plots/";
inline constexpr std::string_view kDefaultPlotId = "1";
inline constexpr std::string_view kBackPictureFolder = "Texture2D/Velkie/Plot/back/";
inline constexpr std::string_view kPlotAudioFolder = "Audio/Plot/";
inline constexpr std::string_view kNormalTrackName = "Normally";
inline constexpr std::string_view kReturnToMainJumpId = "-1";

/// What happens while a script is read, in document order.
struct PlotScriptReadEvents {
    /// An unknown child of "title": the player shows a pop-up (kTitleErrorTitle, kTitleErrorContent).
    std::function<void()> titleError;
    /// A whole "title" section has been read: show the title card with this text and picture.
    std::function<void(const std::string& title, const std::string& picture)> titleCard;
};

/// Reads `text` into `script`, adding to what it holds. Throws PlotScriptError on text that is not
/// well-formed XML or on an unknown section; sections before it have then been read.
void ReadPlotScript(std::string_view text, PlotScript& script, const PlotScriptReadEvents& events);

/// Resource path of a plot's script.
std::string PlotScriptPath(std::string_view plotId);
/// Picture resource of a background or title file name.
std::string BackPicturePath(std::string_view fileName);
/// Audio resource of a track path.
std::string PlotAudioPath(std::string_view trackPath);

/// The first branch whose "ID" equals `id` exactly, or nullptr.
const XmlElement* FindBranch(const PlotScript& script, std::string_view id);
/// The first track named exactly `name`, or nullptr.
const AudioInfo* FindTrack(const PlotScript& script, std::string_view name);

}  // namespace ScenesScripts::GalPlot
