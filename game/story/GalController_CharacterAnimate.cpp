/*
 * Turns message strings into tweens that move and fade one character picture. Start performs the
 * entrance, which ends in a fade-in; later messages are read from Animate_type whenever
 * HandleMessgae is called. Both derive positions from the main canvas width and the sprite's pixel
 * width, so the sprite should be set before a movement begins. Text that cannot be parsed raises
 * DamagedScriptError, which is caught here and shown as a pop-up.
 */
#include "game/story/GalController_CharacterAnimate.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/story/GalPopups.h"
#include "game/story/PlotMessages.h"

namespace ScenesScripts::GalPlot {

namespace {

engine::TweenService& Tweens() { return engine::Engine::Current().tweens(); }

}  // namespace

void GalController_CharacterAnimate::Awake() {
    CharacterImg = GetComponent<engine::Image>();
    if (!MainCanvas) {
        if (engine::GameObject* canvas = engine::GameObject::Find("MainCanvas")) {
            MainCanvas = engine::AsRect(canvas->transform());
        }
    }
}

void GalController_CharacterAnimate::Start() { HandleInOrOutsideMessgae(Animate_StartOrOutside); }

// Gives 0 without a canvas, which places both edges at the centre.
float GalController_CharacterAnimate::CanvasWidth() const {
    return MainCanvas ? MainCanvas->rect().width : 0;
}

// Gives 0 until a sprite is set; a sideways entrance then covers no distance.
int GalController_CharacterAnimate::PictureWidth() const {
    return CharacterImg && CharacterImg->sprite() ? CharacterImg->sprite()->width : 0;
}

int GalController_CharacterAnimate::HalfPictureWidth() const { return PictureWidth() / 2; }

// With a canvas 1920 wide and a picture 600 wide, edge is 960 and half is 300, so the side slots
// are x = -1260 and x = 1260. The height is taken from `rect`, but the result is written to this
// object's own rectangle.
void GalController_CharacterAnimate::PositionImageOutside(engine::RectTransform& rect, int Position) {
    const float half = static_cast<float>(HalfPictureWidth());
    const float edge = CanvasWidth() / 2;
    engine::Vector2 position = rect.anchoredPosition();
    switch (Position) {
        case -1:
            position.x = -edge - half;
            break;
        case 0:
            position.x = 0;
            break;
        case 1:
            position.x = edge + half;
            break;
        default:
            return;
    }
    engine::RectOf(gameObject()).SetAnchoredPosition(position);
}

// Only computes the target; the caller moves the character. The same 1920 and 600 give x = -660, 0
// and 660.
engine::Vector2 GalController_CharacterAnimate::PositionImageInside(engine::RectTransform& rect,
                                                                    int Position) {
    const float half = static_cast<float>(HalfPictureWidth());
    const float edge = CanvasWidth() / 2;
    const float y = rect.anchoredPosition().y;
    switch (Position) {
        case -1:
            return {half - edge, y};
        case 0:
            return {0, y};
        case 1:
            return {edge - half, y};
        default:
            ShowDamagedScriptPopup("unknown slot " + std::to_string(Position));
            return {0, 0};
    }
}

void GalController_CharacterAnimate::HandleInOrOutsideMessgae(std::string_view Messgae) {
    engine::RectTransform& rect = engine::RectOf(gameObject());
    // Made transparent before it is placed, so the jump to the starting slot stays unseen until
    // the fade below.
    if (CharacterImg) CharacterImg->SetColor({1, 1, 1, 0});
    const float width = static_cast<float>(PictureWidth());
    try {
        switch (ParseCharacterEntrance(Messgae)) {
            case CharacterEntrance::ToShow:
                PositionImageOutside(rect, 0);
                break;
            case CharacterEntrance::OutsideToLeft: {
                // The placement takes effect at once, so the position read next is the starting
                // slot. Adding one picture width leads to the inside slot: -1260 + 600 = -660.
                PositionImageOutside(rect, -1);
                const engine::Vector2 start = rect.anchoredPosition();
                Tweens().DoAnchorPos(rect, {start.x + width, start.y}, 1.0f);
                break;
            }
            case CharacterEntrance::OutsideToRight: {
                PositionImageOutside(rect, 1);
                const engine::Vector2 start = rect.anchoredPosition();
                Tweens().DoAnchorPos(rect, {start.x - width, start.y}, 1.0f);
                break;
            }
        }
    } catch (const DamagedScriptError& error) {
        ShowDamagedScriptPopup(error.what());
    }
    // Stands after the try block, so a character with a damaged entrance still fades in, at the
    // position it already had. In a sideways entrance the 0.7 s fade runs alongside the 1 s move.
    if (CharacterImg) Tweens().DoFade(*CharacterImg, 1.0f, 0.7f);
}

void GalController_CharacterAnimate::HandleMessgae() {
    engine::RectTransform& rect = engine::RectOf(gameObject());
    CharacterMessage message;
    try {
        message = ParseCharacterMessage(Animate_type);
    } catch (const DamagedScriptError& error) {
        ShowDamagedScriptPopup(error.what());
        // Unlike a damaged entrance, a damaged message ends here and leaves the character as it
        // is.
        return;
    }
    switch (message) {
        case CharacterMessage::Shake:
            Tweens().DoShakeAnchorPos(rect, 0.5f, 30.0f, 10, 90, false, true);
            break;
        case CharacterMessage::ShakeYOnce: {
            engine::RectTransform* element = &rect;
            // The return is chained to the end of the first move and reads y at that time: from 0
            // to -50, then back to 0, 1.2 s in all.
            Tweens()
                .DoAnchorPosY(rect, rect.anchoredPosition().y - 50, 0.6f)
                .SetSnapping(false)
                .OnComplete([element] {
                    Tweens()
                        .DoAnchorPosY(*element, element->anchoredPosition().y + 50, 0.6f)
                        .SetSnapping(false);
                });
            break;
        }
        // The three slot messages aim at fixed places, not offsets, so repeating one adds no
        // further shift.
        case CharacterMessage::ToLeft:
            Tweens().DoAnchorPos(rect, PositionImageInside(rect, -1), 1.0f);
            break;
        case CharacterMessage::ToCenter:
            Tweens().DoAnchorPos(rect, PositionImageInside(rect, 0), 0.8f);
            break;
        case CharacterMessage::ToRight:
            Tweens().DoAnchorPos(rect, PositionImageInside(rect, 1), 1.0f);
            break;
        case CharacterMessage::Quit:
            // Without an image there is no fade to wait for, so the object goes at once. Otherwise
            // it is destroyed when the fade ends, unless it is already gone.
            if (!CharacterImg) {
                engine::Destroy(gameObject());
                break;
            }
            Tweens().DoFade(*CharacterImg, 0.0f, 0.7f).OnComplete([object = engine::Ref(&gameObject())] {
                if (object) engine::Destroy(*object);
            });
            break;
    }
}

}  // namespace ScenesScripts::GalPlot
