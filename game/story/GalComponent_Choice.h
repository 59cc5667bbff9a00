#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace ScenesScripts::GalPlot {

/// One choice button: where it jumps and its caption.
class GalComponent_Choice : public engine::Component {
public:
    std::string _JumpID;
    engine::Ref<engine::Text> _Title;

    void Init(std::string_view JumpID, std::string_view Title);
    /// "-1" returns to the main sequence, any other id plays that branch; then every button goes and
    /// the plot takes its next step.
    void Button_Click_JumpTo();
};

}  // namespace ScenesScripts::GalPlot
