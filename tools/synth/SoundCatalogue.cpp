/*
 * Pairs each resource path with the function that renders it. The sound tool's main compares these
 * paths with its arguments in both directions before it renders anything, then writes each result
 * to the path plus ".wav", so a path must match the build's list character for character.
 */
#include "tools/synth/SoundCatalogue.h"

#include "tools/synth/sounds/DrawLineSounds.h"
#include "tools/synth/sounds/Match3Sounds.h"
#include "tools/synth/sounds/RunnerSounds.h"
#include "tools/synth/sounds/Sounds.h"
#include "tools/synth/sounds/StorySounds.h"

namespace synth {

// Builds a new list on each call but renders nothing; the work happens when `render` is invoked.
// Paths should be unique: two entries with the same one would write the same file, and the later
// would win.
std::vector<SoundRecipe> SoundCatalogue() {
    // `render` takes no arguments, so the lambdas fix the number passed to FruitXiao.
    return {
        {"Audio/Effict/click", sounds::Click},
        {"Audio/Effict/popup", sounds::Popup},
        {"Audio/Effict/move", sounds::CameraMove},
        // The lobby plays its camera moves under this name.
        {"Audio/Effict/LobbyCameraMove", sounds::CameraMove},
        {"Audio/Effict/logo", sounds::LogoJingle},
        {"Audio/Effict/notice", sounds::Notice},
        {"Audio/Effict/typing", sounds::Typing},
        {"Audio/Effict/jump", sounds::RunnerJump},
        {"Audio/Effict/hit", sounds::RunnerHit},
        {"Audio/Effict/buzz", sounds::BeeBuzz},
        {"Audio/Effict/sting", sounds::Sting},
        {"Audio/Effict/saved", sounds::Saved},
        {"Audio/Plot/DailyTheme", sounds::DailyTheme},
        {"Audio/Plot/CheerfulTheme", sounds::CheerfulTheme},
        {"Audio/Plot/TenderTheme", sounds::TenderTheme},
        {"Audio/Plot/StarNight", sounds::StarNight},
        {"Audio/MiniGame/XiaoXiaoLe/exchange", sounds::FruitExchange},
        {"Audio/MiniGame/XiaoXiaoLe/xiao1", [] { return sounds::FruitXiao(1); }},
        {"Audio/MiniGame/XiaoXiaoLe/xiao2", [] { return sounds::FruitXiao(2); }},
        {"Audio/MiniGame/XiaoXiaoLe/xiao3", [] { return sounds::FruitXiao(3); }},
        {"Audio/MiniGame/XiaoXiaoLe/xiao4", [] { return sounds::FruitXiao(4); }},
        {"Audio/MiniGame/XiaoXiaoLe/xiao5", [] { return sounds::FruitXiao(5); }},
        {"Audio/MiniGame/XiaoXiaoLe/xiao6", [] { return sounds::FruitXiao(6); }},
        // The rhythm game's burst: only the first of its numbered sounds is used.
        {"Audio/MiniGame/MusicGame/xiao1", sounds::Xiao},
    };
}

}  // namespace synth
