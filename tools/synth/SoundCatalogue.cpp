#include "tools/synth/SoundCatalogue.h"

#include "tools/synth/sounds/Sounds.h"
#include "tools/synth/sounds/StorySounds.h"

namespace synth {

std::vector<SoundRecipe> SoundCatalogue() {
    return {
        {"Audio/Effict/click", sounds::Click},
        {"Audio/Effict/popup", sounds::Popup},
        {"Audio/Effict/move", sounds::CameraMove},
        // The lobby plays its camera moves under this name.
        {"Audio/Effict/LobbyCameraMove", sounds::CameraMove},
        {"Audio/Effict/logo", sounds::LogoJingle},
        {"Audio/Effict/notice", sounds::Notice},
        {"Audio/Effict/typing", sounds::Typing},
        {"Audio/Plot/DailyTheme", sounds::DailyTheme},
        {"Audio/Plot/CheerfulTheme", sounds::CheerfulTheme},
        {"Audio/Plot/TenderTheme", sounds::TenderTheme},
        {"Audio/Plot/StarNight", sounds::StarNight},
        // The rhythm game's burst: only the first of its numbered sounds is used.
        {"Audio/MiniGame/MusicGame/xiao1", sounds::Xiao},
    };
}

}  // namespace synth
