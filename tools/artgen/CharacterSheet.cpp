/*
 * Lays out a reference sheet on one canvas: three standing figures side by side, then a three by
 * three grid of heads with different expressions.
 */
#include "CharacterSheet.h"

#include "Character.h"
#include "Palette.h"
#include "Svg.h"

namespace artgen {

std::string CharacterSheet() {
    Canvas canvas(1600, 700);
    canvas.Rect(0, 0, 1600, 700, 0, Paint::Fill(palette::kCream));
    const Look looks[] = {Velkie(), Mio(), Hana()};
    for (int i = 0; i < 3; ++i) {
        Figure figure;
        figure.look = looks[i];
        figure.x = 150 + i * 330;
        figure.y = 660;
        figure.scale = 2.05;
        figure.rightArm = i == 0 ? ArmPose::Wave : ArmPose::Down;
        DrawFigure(canvas, figure);
    }
    const Expression faces[] = {Expression::Normal, Expression::Smile,     Expression::Happy,
                                Expression::Shy,    Expression::Surprised, Expression::Sad,
                                Expression::Angry,  Expression::Sleeping,  Expression::Wink};
    for (int i = 0; i < 9; ++i) {
        // Column is i % 3 and row is i / 3: face 5 lands at x 1060 + 340 = 1400, y 130 + 200 =
        // 330. The group lasts one pass, so placements do not add up.
        Group head(canvas, Place(1060 + (i % 3) * 170, 130 + (i / 3) * 200, 1.25));
        DrawHead(canvas, Velkie(), faces[i]);
    }
    return canvas.Finish();
}

}  // namespace artgen
