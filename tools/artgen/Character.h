#pragma once

#include <string_view>

#include "Svg.h"

namespace artgen {

enum class HairStyle { Long, Bob, TwinBuns };
enum class Expression { Normal, Smile, Happy, Shy, Surprised, Sad, Angry, Sleeping, Wink };
/// Arm positions, described for the arm on the picture's left; the right arm mirrors them.
enum class ArmPose { Down, Wave, Cheer, HoldFront, HoldChest, Reach, HoldUp };
enum class BodyPose { Standing, Sitting, Jumping, Running, UpperBody };

/// Everything that makes one character look like herself in every picture.
struct Look {
    HairStyle hair = HairStyle::Long;
    std::string_view hairColor, hairShade, hairShine;
    std::string_view eyeColor, eyeDeep, eyeLight;  ///< iris gradient: deep at the top, light at the bottom
    std::string_view topColor, topShade;           ///< cardigan, jacket or dress top; also the sleeves
    std::string_view innerColor;                   ///< what shows at the open front; empty: a closed top
    std::string_view skirtColor, skirtShade;
    std::string_view bowColor;  ///< collar ribbon; empty: none
    std::string_view shoeColor;
    bool starClip = false;
    bool glasses = false;
    bool apron = false;
    bool flowerPin = false;
};

Look Velkie();
Look Mio();
Look Hana();

/// Seasonal and situational extras worn over the look.
struct Extras {
    std::string_view scarf;   ///< colour; empty: none
    std::string_view beanie;  ///< colour; empty: none
    bool headphones = false;
    bool sunHat = false;
};

/// One character placed in a picture. (x, y) is where she stands: the ground between her
/// feet (or the seat for Sitting, the waist line for UpperBody). At scale 1 a standing
/// figure is about 250 units tall and her face 100 units wide.
struct Figure {
    Look look;
    Expression expression = Expression::Smile;
    ArmPose leftArm = ArmPose::Down;
    ArmPose rightArm = ArmPose::Down;
    BodyPose body = BodyPose::Standing;
    Extras extras;
    double x = 0;
    double y = 0;
    double scale = 1;
    double headTilt = 0;  ///< degrees, positive clockwise
    /// Running only: where the legs are in the stride, −1 … 1 (the left foot forward at 1).
    double stride = 0;
};

enum class Side { Left, Right };

void DrawFigure(Canvas& canvas, const Figure& figure);

/// Where a hand of the figure is, in picture coordinates, for props held in it.
Point HandPosition(const Figure& figure, Side side);

/// The head alone, face centred on (0, 0), 100 units wide: for badges, icons and
/// animation frames. `hairBottom` is where long hair is cut off (units below the centre).
void DrawHead(Canvas& canvas, const Look& look, Expression expression, const Extras& extras = {},
              double hairBottom = 70);

/// Her star: five rounded points, the motif of the hairclip, the logo and the interface.
void DrawStar(Canvas& canvas, double cx, double cy, double radius, std::string_view fill,
              std::string_view edge, double rotation = 0);
/// The star's outline as path data (sharp points; a same-coloured stroke rounds them).
PathData StarPath(double cx, double cy, double outer, double inner, int points = 5, double rotation = 0);

}  // namespace artgen
