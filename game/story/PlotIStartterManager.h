#pragma once

#include <optional>
#include <string>

#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace ScenesScripts::GalPlot {

/// The start panel of a plot chosen in the list, one instance per opening. Every open panel starts
/// the plot of the last selection.
class PlotIStartterManager : public engine::Component {
public:
    /// The scene's main camera, taken when the panel is first run (none in a scene without one).
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Description;
    engine::Ref<engine::Image> PlotImg;
    /// The visible panel; closing shrinks it.
    engine::Ref<engine::RectTransform> Panel;

    /// The selected plot id; empty until the first selection. The plot player reads it.
    static inline std::string ID;
    static inline engine::ProcessStateReset IDReset{ID};
    /// Why the last selected plot cannot start yet, or nothing when it is unlocked.
    static inline std::optional<std::string> LockedNotice;
    static inline engine::ProcessStateReset LockedNoticeReset{LockedNotice};

    /// Starts the selected plot: the wait overlay "加载中", a second, then the scene switch to
    /// "Gal_Common". A locked selection is refused with a notice instead; a second press while
    /// starting does nothing.
    void Button_Click_Start();
    /// Shrinks the panel to nothing over 0.3 s and then removes it; nothing while the plot is starting.
    void Button_Click_Close();

    static constexpr float kCloseSeconds = 0.3f;

protected:
    void Start() override;

private:
    static engine::Routine StartPlot(PlotIStartterManager* self);

    bool m_starting = false;
    bool m_closing = false;
};

}  // namespace ScenesScripts::GalPlot
