#pragma once

namespace engine {
class Engine;
}

namespace ScenesScripts::GalPlot {

/// Registers the plot scene "Gal_Common" and its templates "GameObject/Scene/Gal/...".
void RegisterGalContent(engine::Engine& engine);

}  // namespace ScenesScripts::GalPlot
