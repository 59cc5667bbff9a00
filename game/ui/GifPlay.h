#pragma once

#include <array>
#include <memory>

#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Resources.h"

namespace OBJScripts {

/// Loops the 60 loading frames "Texture2D/Loading/1" … "60" on the object's Image, one frame
/// every 0.01 s of the game clock (so at most one per engine frame). At every wrap frame 1 shows
/// twice in a row. Disabling stops it where it is; enabling again goes on from there.
///
/// Needs an engine::Image on its object.
class GifPlay : public engine::Component {
public:
    static constexpr int kFrameCount = 60;
    static constexpr double kFrameSeconds = 0.01;

    /// The frames, shared by every GifPlay of the process; entry 0 stays empty. Filled by the
    /// first one enabled; frames that could not be loaded stay empty (and are not shown) until
    /// a later enable finds them.
    static std::array<std::shared_ptr<const engine::PictureData>, kFrameCount + 1> LoadingImg;
    /// Whether every frame is there.
    static bool LoadingImgLoaded();
    /// Lets the frames go; the next enable loads them again.
    static void ReleaseLoadingImg();

    /// The next frame to show, 1 … 61 (61: the next step wraps to 1).
    int index = 1;

protected:
    /// Raises engine::EngineError when the object has no Image.
    void OnEnable() override;
    void OnDisable() override;

private:
    static void LoadLoadingImg();
    engine::Routine PlayFrames();
    void ShowFrame(int frame);

    engine::RoutineHandle m_playing;
};

}  // namespace OBJScripts
