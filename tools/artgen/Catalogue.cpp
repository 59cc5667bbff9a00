/*
 * Builds the full list of pictures to make, each with its path, size and a function that returns
 * the drawing. Nothing is drawn while the list is built; the work happens when a caller invokes an
 * entry's draw. Logos, illustrations, loading frames and interface pieces are entered here, and
 * then each area appends its own.
 */
#include "Catalogue.h"

#include "Illustrations.h"
#include "Interface.h"
#include "LoadingFrames.h"
#include "Logo.h"

namespace artgen {

std::vector<Picture> Catalogue() {
    std::vector<Picture> pictures;
    pictures.push_back({"Texture2D/Logo/VelkieLogo", kLogoWidth, kLogoHeight, Logo});
    pictures.push_back({"Texture2D/Logo/StudioMark", kStudioMarkSize, kStudioMarkSize, StudioMark});
    for (int number = 1; number <= kIllustrationCount; ++number) {
        // The number is captured by value, because draw runs after the loop variable is gone.
        pictures.push_back({"Texture2D/illustration/" + std::to_string(number), kIllustrationWidth,
                            kIllustrationHeight, [number] { return Illustration(number); }});
    }
    for (int number = 1; number <= kLoadingFrameCount; ++number) {
        pictures.push_back({"Texture2D/Loading/" + std::to_string(number), kLoadingFrameSize,
                            kLoadingFrameSize, [number] { return LoadingFrame(number); }});
    }
    for (const InterfacePicture& piece : InterfacePictures()) {
        // The piece is copied into the function for the same reason, and each call draws on a
        // fresh canvas.
        pictures.push_back({"Texture2D/UI/" + piece.name, piece.width, piece.height, [piece] {
                                Canvas canvas(piece.width, piece.height);
                                piece.draw(canvas);
                                return canvas.Finish();
                            }});
    }
    // These calls only append, so their sequence fixes the order of the list.
    AddStoryPictures(pictures);
    AddPlotScreenPictures(pictures);
    AddLobbyPictures(pictures);
    AddPlotListPictures(pictures);
    AddStartScreenPictures(pictures);
    AddFocusClockPictures(pictures);
    AddPetPictures(pictures);
    AddSettingPictures(pictures);
    AddChatPictures(pictures);
    AddRunnerPictures(pictures);
    AddDrawLinePictures(pictures);
    AddMatch3Pictures(pictures);
    AddMusicGamePictures(pictures);
    return pictures;
}

}  // namespace artgen
