#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Common {

/// Shows the icon that belongs to a popup's title ("错误" an error sign, "提示" a notice, ...)
/// just left of the centred title, and hides it for any other title. Follows the title when
/// it changes. The icon is anchored at the centre of the title's rectangle.
class PopupTitleIcon : public engine::Component {
public:
    struct Kind {
        std::string title;
        std::shared_ptr<const engine::PictureData> picture;  ///< none: the fallback colour
        engine::Color fallback;
    };

    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Image> Icon;
    std::vector<Kind> kinds;
    /// Space between the icon and the title's first character.
    float gap = 14;

protected:
    void Start() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

private:
    void Refresh();

    std::string m_shownFor;
    bool m_shown = false;
};

}  // namespace Common
