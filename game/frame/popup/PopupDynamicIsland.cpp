#include "game/frame/popup/PopupDynamicIsland.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/popup/PopupClosing.h"

namespace Common {

namespace {
constexpr float kShownSeconds = 2;
constexpr float kShrinkSeconds = 0.5f;
constexpr float kSlideSeconds = 0.5f;
constexpr engine::Vector2 kSlideTo{0, 120};
}  // namespace

void PopupDynamicIsland::Awake() {
    // Counted from creation, not from the first frame, so the island is gone exactly 3 s later.
    engine::Engine::Current().tweens().DelayedCall(
        kShownSeconds, [this] { Close(); }, this);
}

void PopupDynamicIsland::Start() {
    // The icon is settled here rather than in Awake: PopDynamicIsland sets ICON after the
    // instance is made.
    if (!ICON) {
        if (Image_ICON) engine::Destroy(Image_ICON->gameObject());
    } else if (Image_ICON) {
        Image_ICON->SetSprite(ICON);
    }
}

void PopupDynamicIsland::Close() {
    if (m_closing) return;
    m_closing = true;
    engine::Ref<engine::GameObject> root(ParentOrSelf(gameObject()));
    if (!MainPopup) {
        engine::Destroy(*root);
        return;
    }
    engine::TweenService& tweens = engine::Engine::Current().tweens();
    engine::Ref<engine::RectTransform> panel = MainPopup;
    tweens.Kill(*panel);
    tweens.DoScale(*panel, 0.0f, kShrinkSeconds).SetEase(engine::Ease::InQuint).OnComplete([panel, root] {
        engine::Engine::Current().tweens().DoAnchorPos(*panel, kSlideTo, kSlideSeconds).OnComplete([root] {
            if (root) engine::Destroy(*root);
        });
    });
}

}  // namespace Common
