#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class RectTransform;
struct PictureData;
struct Prefab;
}  // namespace engine

namespace ScenesScripts::MusicGame {

/// One food of the rhythm game. It shows one of the seven food pictures and fades in to opaque white
/// over 2 s; then it is gone, a miss. Tapped before that, it bursts and scores 100 to 149.
class FoodManager : public engine::Component {
public:
    engine::Ref<engine::Image> FoodImgObj;
    /// "左侧" for the left half, "右侧" otherwise.
    std::string Direction;
    /// The running fade; its end is the miss.
    engine::Tween Event_AutoKill;
    /// Where Create placed the food (its anchored position); z = 0.
    engine::Vector3 ListCreate;

    /// The seven food pictures; an absent one shows the image's plain colour.
    static inline std::array<std::shared_ptr<const engine::PictureData>, 7> FoodsIMG;
    static inline engine::ProcessStateReset FoodsIMGReset{FoodsIMG};
    static inline bool FoodsIMGLoaded = false;
    static inline engine::ProcessStateReset FoodsIMGLoadedReset{FoodsIMGLoaded};
    static inline std::shared_ptr<const engine::Prefab> BoomClickEffice;
    static inline engine::ProcessStateReset BoomClickEfficeReset{BoomClickEffice};
    /// The rectangle of "MainCanvas"; looked up again once its scene is gone.
    static inline engine::Ref<engine::RectTransform> CanvasRect;
    static inline engine::ProcessStateReset CanvasRectReset{CanvasRect};

    /// Places the food in the left half (direction 1) or the right half (2) of the canvas, kept 100
    /// units inside its edges, never above 168 nor at or left of −670; any other direction leaves
    /// the template's position.
    void Create(int direction);

    /// A hit: the burst where the food is, the score, and the food is gone.
    void Button_Click_Xiao();

protected:
    void Awake() override;

private:
    bool m_eaten = false;
};

}  // namespace ScenesScripts::MusicGame
