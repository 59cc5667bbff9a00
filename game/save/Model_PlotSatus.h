#pragma once

#include <string>

namespace GameManager {

/// One finished (or stored) plot of the save record. The plot player names it
/// GalManager::Model_PlotSatus; it lives here so the save record does not depend on the plot player.
struct Model_PlotSatus {
    std::string id;  ///< the plot id of the plot catalogue
    bool isDone = false;

    bool operator==(const Model_PlotSatus&) const = default;
};

}  // namespace GameManager
