#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace ScenesScripts::GalPlot {

/// The title card over the plot scene: closes 2 s after it first runs, fades out in 0.7 s and then
/// hands the first step to the player.
class GalController_StartTitile : public engine::Component {
public:
    static constexpr float kShowSeconds = 2.0f;
    static constexpr float kFadeSeconds = 0.7f;

    engine::Ref<engine::Image> Imageframe;
    engine::Ref<engine::Text> Title;

    /// Shows the title and the picture resource `back` (a missing picture keeps the card's colour).
    void ShowTitle(std::string_view title, std::string_view back);
    void Close();

protected:
    void Start() override;

private:
    bool m_closing = false;
};

}  // namespace ScenesScripts::GalPlot
