#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "game/story/XmlElement.h"

namespace engine {
class GameObject;
class Image;
class Text;
struct Prefab;
}  // namespace engine

namespace ScenesScripts::GalPlot {

/// One item of the plot list. The list fills it when it creates it; in the next frame the item
/// evaluates its unlock condition against the save record, once, and shows itself locked (dimmed,
/// with its lock mark) when the condition does not hold, and finished (its done mark) when the
/// record holds the plot as done.
class PlotItemController : public engine::Component {
public:
    std::string ID;
    engine::Ref<engine::Image> PlotImg;
    engine::Ref<engine::Text> PlotText;
    std::string Description;
    /// The condition's result; true until it is evaluated, and true when there is no condition.
    bool IsEnable = true;
    std::optional<XmlElement> XE_Reward;
    std::optional<XmlElement> EnableCondition;
    /// Shown over a locked item.
    engine::Ref<engine::GameObject> LockMark;
    /// Shown on an item whose plot the record holds as done.
    engine::Ref<engine::GameObject> DoneMark;

    /// The start panel template "GameObject/Scene/UIMain/Plot/PlotInfoCanvas", shared by every item.
    static inline std::shared_ptr<const engine::Prefab> PlotInfo;
    static inline engine::ProcessStateReset PlotInfoReset{PlotInfo};

    /// Opens a start panel for this plot and makes it the selection (plot id and reward), locked or
    /// not; the panel's start button refuses a locked selection.
    void Button_Click_Select();

protected:
    void Start() override;

private:
    void ShowLocked();
};

}  // namespace ScenesScripts::GalPlot
