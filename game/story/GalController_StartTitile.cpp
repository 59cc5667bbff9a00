/*
 * Shows a title card for a fixed time, fades its parts together and then lets the plot begin. The
 * timer set in Start leads to Close, whose last callback notifies the player and removes the card,
 * 2.7 s after Start if nothing closes it sooner.
 */
#include "game/story/GalController_StartTitile.h"

#include <string>

#include "engine/core/Bind.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/loading/BGScaler.h"
#include "game/story/GalManager.h"
#include "game/story/GalPictures.h"

namespace ScenesScripts::GalPlot {

void GalController_StartTitile::Start() {
    engine::Engine::Current().tweens().DelayedCall(
        kShowSeconds, engine::Bind(engine::Ref(this), &GalController_StartTitile::Close), this);
}

void GalController_StartTitile::ShowTitle(std::string_view title, std::string_view back) {
    if (Title) Title->SetText(std::string(title));
    if (auto* card = GetComponent<engine::Image>()) {
        if (auto picture = LoadPlotPicture(back)) {
            // Uses the picture before the next line moves it away.
            Common::CoverWith(gameObject(), *picture);
            card->SetSprite(std::move(picture));
            card->SetColor(engine::Color::White());
        }
    }
}

void GalController_StartTitile::Close() {
    // Close can be called directly as well as by the timer; the flag keeps a second call from
    // handing over twice.
    if (m_closing) return;
    m_closing = true;
    engine::TweenService& tweens = engine::Engine::Current().tweens();
    if (auto* card = GetComponent<engine::Image>()) tweens.DoFade(*card, 0.0f, kFadeSeconds);
    if (Imageframe) tweens.DoFade(*Imageframe, 0.0f, kFadeSeconds);
    const auto handOver = [object = engine::Ref(&gameObject())] {
        if (GalManager* player = GalManager::Find()) player->CloseTitleAnimate_Recall();
        if (object) engine::Destroy(*object);
    };
    // The hand-over hangs on the title's fade. Without a title, a delayed call of the same length
    // takes its place, so the plot still starts.
    if (Title) {
        tweens.DoFade(*Title, 0.0f, kFadeSeconds).OnComplete(handOver);
    } else {
        tweens.DelayedCall(kFadeSeconds, handOver, this);
    }
}

}  // namespace ScenesScripts::GalPlot
