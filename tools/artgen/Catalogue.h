#pragma once

#include <functional>
#include <string>
#include <vector>

namespace artgen {

/// One picture the tool makes: its resource path ("Texture2D/Loading/7"), its pixel size
/// and the SVG document.
struct Picture {
    std::string path;
    int width = 0;
    int height = 0;
    std::function<std::string()> draw;
};

/// Every picture, in a stable order.
std::vector<Picture> Catalogue();

/// The pictures of one area of the app, each area in its own file; their paths are also
/// listed for the build in outputs/<area>.cmake.
void AddStoryPictures(std::vector<Picture>& pictures);        ///< characters, backgrounds, plot list
void AddPlotScreenPictures(std::vector<Picture>& pictures);   ///< the plot scene's own controls
void AddLobbyPictures(std::vector<Picture>& pictures);        ///< the lobby room and its panels
void AddPlotListPictures(std::vector<Picture>& pictures);     ///< the plot list and its start panel
void AddStartScreenPictures(std::vector<Picture>& pictures);  ///< the start screen and update panel
void AddFocusClockPictures(std::vector<Picture>& pictures);  ///< the focus clock's room, her frames, the ring
void AddPetPictures(std::vector<Picture>& pictures);         ///< the pets and the pet screen
void AddSettingPictures(std::vector<Picture>& pictures);     ///< the settings pages
void AddChatPictures(std::vector<Picture>& pictures);        ///< the chat screen
void AddRunnerPictures(std::vector<Picture>& pictures);      ///< the jump runner
void AddDrawLinePictures(std::vector<Picture>& pictures);    ///< the draw-line puzzle
void AddMatch3Pictures(std::vector<Picture>& pictures);      ///< the match-3 game
void AddMusicGamePictures(std::vector<Picture>& pictures);   ///< the rhythm game's foods and burst

}  // namespace artgen
