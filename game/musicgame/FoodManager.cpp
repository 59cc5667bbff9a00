/*
 * Runs one food from its appearance to a hit or a miss. Awake fills the shared caches, picks a
 * picture and starts the fade whose completion destroys the object. Create then places the food
 * and depends on the canvas that Awake looked up. A tap ends the fade, puts a burst in the same
 * place, adds to the shared score and destroys the food.
 */
#include "game/musicgame/FoodManager.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/GameAPI.h"
#include "game/musicgame/MusicGameArt.h"
#include "game/musicgame/MusicGameManager.h"
#include "game/musicgame/MusicGamePaths.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::MusicGame {

namespace {

constexpr float kFadeSeconds = 2;
constexpr float kEdge = 200;      // kept clear around the canvas: half on each side
constexpr int kHighest = 168;     // foods stay below the score label
constexpr int kLeftmost = -670;   // and right of the pause button's column
constexpr int kMostDraws = 1000;  // a canvas too small for the rule keeps the last draw

// A result of -1 becomes low only when the range is empty (low >= high). In a proper range such as
// Draw(-440, 440) it is kept, as -1 is an ordinary value there.
int Draw(int low, int high) {
    const int value = Common::GameAPI::GetRandomInAB(low, high);
    return value == -1 && low >= high ? low : value;
}

}  // namespace

void FoodManager::Awake() {
    if (!CanvasRect) {
        if (engine::GameObject* canvas = engine::GameObject::Find("MainCanvas"))
            CanvasRect = engine::RectOf(*canvas);
    }
    engine::Resources& resources = engine::Engine::Current().resources();
    if (!BoomClickEffice) BoomClickEffice = resources.LoadTemplate(MusicGamePaths::BoomClickEffice);
    if (!FoodsIMGLoaded) {
        for (int number = 1; number <= MusicGameArt::FoodPictureCount; ++number)
            FoodsIMG[static_cast<std::size_t>(number - 1)] =
                TemplateKit::OptionalPicture(resources, MusicGameArt::FoodPicture(number));
        FoodsIMGLoaded = true;
    }
    engine::Image& image = FoodImgObj.Get();
    // The valid indexes are 0 to 6, so this relies on the upper bound, 7, never being drawn.
    const int pick = Draw(0, MusicGameArt::FoodPictureCount);
    if (const auto& picture = FoodsIMG[static_cast<std::size_t>(pick)]) image.SetSprite(picture);
    // The callback checks a Ref, so a food already gone when the fade completes is left alone.
    const engine::Ref<engine::GameObject> food(gameObject());
    Event_AutoKill = engine::Engine::Current()
                         .tweens()
                         .DoColor(image, engine::Color::White(), kFadeSeconds)
                         .OnComplete([food] {
                             if (food) engine::Destroy(*food);
                         });
}

void FoodManager::Create(int direction) {
    Direction = direction == 1 ? "左侧" : "右侧";
    if (direction != 1 && direction != 2) return;
    if (!CanvasRect) throw engine::NotFoundError("A food needs the scene's MainCanvas");
    const engine::Rect canvas = CanvasRect->rect();
    // For a 1920 x 1080 canvas, hw = (1920 - 200) / 2 = 860 and hh = 440, before the loop below
    // rejects y above 168 and x at or below -670.
    const int hw = static_cast<int>(std::lround((canvas.width - kEdge) * 0.5f));
    const int hh = static_cast<int>(std::lround((canvas.height - kEdge) * 0.5f));
    int x = 0, y = 0;
    for (int draw = 0; draw < kMostDraws; ++draw) {
        x = direction == 1 ? Draw(-hw, 0) : Draw(0, hw);
        y = Draw(-hh, hh);
        if (!(y > kHighest || x <= kLeftmost)) break;
    }
    ListCreate = {static_cast<float>(x), static_cast<float>(y), 0};
    engine::RectOf(gameObject()).SetAnchoredPosition3D(ListCreate);
}

void FoodManager::Button_Click_Xiao() {
    // Makes a hit count once, even if more clicks arrive before the object is gone.
    if (m_eaten) return;
    m_eaten = true;
    Event_AutoKill.Kill(false);
    engine::GameObject& burst =
        engine::Engine::Current().resources().Instantiate(*BoomClickEffice, transform().parent());
    burst.transform().SetPosition(transform().position());
    MusicGameManager::Score += Draw(100, 150);
    engine::Destroy(gameObject());
}

}  // namespace ScenesScripts::MusicGame
