#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Scrollbar;
}  // namespace engine

namespace ScenesScripts::GalPlot {

/// The history view (template "GameObject/Scene/Gal/ReplyCanvas"): every line of the run, newest last.
class GalController_Reply : public engine::Component {
public:
    /// The scroll content and the history label inside it; the content's height follows the label.
    engine::Ref<engine::RectTransform> Content;
    engine::Ref<engine::RectTransform> ReplyText;
    engine::Ref<engine::Scrollbar> Scrollbar;

    /// Closes the view.
    void Button_Click_Close();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace ScenesScripts::GalPlot
