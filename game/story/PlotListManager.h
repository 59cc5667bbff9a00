#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "game/story/_PlotInfo.h"

namespace engine {
struct Prefab;
}

namespace ScenesScripts::GalPlot {

/// The plot list, on the content object of its scroll area: when first run it reads the catalogue
/// "Config/plots" and creates one item "GameObject/Scene/UIMain/Plot/StageList" per entry as its own
/// child, in catalogue order, each named "Plot_" + the plot id. An entry without an id is read but not
/// offered. A missing or damaged catalogue is logged and leaves the list empty.
class PlotListManager : public engine::Component {
public:
    std::shared_ptr<const engine::Prefab> PlotItem;

    /// Every entry read, one copy per list built in this run; never cleared.
    static inline std::vector<_PlotInfo> PlotInfo;
    static inline engine::ProcessStateReset PlotInfoReset{PlotInfo};

    /// The title of the plot with this id as the catalogue last read gives it.
    static std::optional<std::string> TitleOf(std::string_view id);

protected:
    void Start() override;

private:
    void AddItem(const _PlotInfo& info);
};

}  // namespace ScenesScripts::GalPlot
