#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Common {

/// The short notice at the top of the screen ("GameObject/Popup/Popup_DynamicIsland"), on a
/// child of the template root. It never takes the pointer and closes by itself: 2 s after
/// it is created it shrinks (0.5 s, in-quintic), slides its panel up to (0, 120) (0.5 s)
/// and destroys the popup root.
class PopupDynamicIsland : public engine::Component {
public:
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Content;
    /// The picture shown beside the texts; none removes the icon element when the island starts.
    std::shared_ptr<const engine::PictureData> ICON;
    engine::Ref<engine::Image> Image_ICON;
    engine::Ref<engine::RectTransform> MainPopup;

    /// Starts the closing animation now (once; the scheduled close then does nothing).
    void Close();

    bool isClosing() const { return m_closing; }

protected:
    void Awake() override;
    void Start() override;

private:
    bool m_closing = false;
};

}  // namespace Common
