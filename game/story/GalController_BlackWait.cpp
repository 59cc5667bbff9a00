/*
 * Chains two colour tweens on one image, to black and back to transparent, and starts them as soon
 * as the object runs. The scene change supplied in onDark happens between them, and the plot
 * advances only after the second has ended.
 */
#include "game/story/GalController_BlackWait.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Image.h"
#include "game/story/GalManager.h"

namespace ScenesScripts::GalPlot {

void GalController_BlackWait::Start() {
    engine::Image& fade = image.Get();
    engine::Image* target = &fade;
    engine::Engine::Current()
        .tweens()
        .DoColor(fade, {0, 0, 0, 1}, kHalfSeconds)
        .OnComplete([self = engine::Ref(this), target, object = engine::Ref(&gameObject())] {
            // The exchange empties the member before the function is called, which is what limits
            // it to a single run.
            if (self && self->onDark) std::exchange(self->onDark, nullptr)();
            engine::Engine::Current()
                .tweens()
                .DoColor(*target, {0, 0, 0, 0}, kHalfSeconds)
                .OnComplete([object] {
                    // The fade object removes itself first; the player is looked up at this
                    // moment, not when the fade began.
                    if (object) engine::Destroy(*object);
                    if (GalManager* player = GalManager::Find()) player->Button_Click_NextPlot();
                });
        });
}

}  // namespace ScenesScripts::GalPlot
