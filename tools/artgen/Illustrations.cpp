/*
 * Turns an illustration number into a finished drawing by calling the matching scene function on a
 * fresh canvas of fixed size, and gives the scenes two helpers that build a placed figure for them
 * to pose.
 */
#include "Illustrations.h"

#include <stdexcept>

#include "Scenes.h"

namespace artgen {

namespace scenes {

Figure Her(double x, double y, double scale) {
    Figure figure;
    figure.look = Velkie();
    figure.x = x;
    figure.y = y;
    figure.scale = scale;
    return figure;
}

// Only the look is replaced, so whatever Her sets for placement holds here too.
Figure Friend(const Look& look, double x, double y, double scale) {
    Figure figure = Her(x, y, scale);
    figure.look = look;
    return figure;
}

}  // namespace scenes

std::string Illustration(int number) {
    // The order is the loading screen's numbering; new scenes go at the end.
    using Scene = void (*)(Canvas&);
    // Must grow together with kIllustrationCount: a surplus scene fails to compile, but a
    // shortfall leaves null entries.
    static constexpr Scene kScenes[kIllustrationCount] = {
        scenes::Reading,       scenes::Baking,    scenes::Stargazing,   scenes::Rain,
        scenes::Cafe,          scenes::Picnic,    scenes::Blossoms,     scenes::Beach,
        scenes::AutumnLeaves,  scenes::Snowman,   scenes::Studying,     scenes::Music,
        scenes::FruitHarvest,  scenes::Hurdles,   scenes::PuppyAndBees, scenes::CatNap,
        scenes::RooftopSunset, scenes::Painting,  scenes::Gardening,    scenes::Kite,
        scenes::Festival,      scenes::GoodNight, scenes::WelcomeHome,
    };
    // Checked before indexing; 1 maps to entry 0.
    if (number < 1 || number > kIllustrationCount) {
        throw std::out_of_range("There is no illustration " + std::to_string(number));
    }
    Canvas canvas(kIllustrationWidth, kIllustrationHeight);
    kScenes[number - 1](canvas);
    return canvas.Finish();
}

}  // namespace artgen
