#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace engine {
class Image;
}

namespace ScenesScripts::GalPlot {

/// The picture of the background.
class GalController_BackImg : public engine::Component {
public:
    /// The picture of its own object, taken when it is created.
    engine::Ref<engine::Image> BackImg;

    void SetImage(std::shared_ptr<const engine::PictureData> picture);
    /// Loads the picture resource at `path`; a missing picture leaves the current one.
    void SetImage(std::string_view path);

protected:
    void Awake() override;
};

}  // namespace ScenesScripts::GalPlot
