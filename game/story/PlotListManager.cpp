/*
 * Fills the plot list from the catalogue: each entry read is stored in a shared list and, if it
 * has an id, becomes an item under this component's object. Start loads the item template before
 * it parses the catalogue, because AddItem instantiates that template for each entry it offers.
 * The stored entries are static, so TitleOf can answer without a list instance.
 */
#include "game/story/PlotListManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/story/PlotCatalogue.h"
#include "game/story/PlotItemController.h"
#include "game/story/StoryPaths.h"

namespace ScenesScripts::GalPlot {

void PlotListManager::Start() {
    engine::Resources& resources = engine::Engine::Current().resources();
    try {
        PlotItem = resources.LoadTemplate(StoryPaths::StageList);
        const XmlElement catalogue =
            ParseXmlDocument(resources.Load<engine::TextAsset>(kPlotCataloguePath)->text);
        for (const XmlElement& entry : catalogue.children()) {
            PlotInfo.push_back(ReadPlotInfo(entry));
            AddItem(PlotInfo.back());
        }
    } catch (const std::exception& error) {
        // The try block spans the whole loop, so a failure at the third entry keeps the first two
        // items and offers none of the later ones.
        engine::Debug::LogError(std::string("Plot list: cannot build the list: ") + error.what());
        return;
    }
    engine::Debug::Log("剧情数：" + std::to_string(PlotInfo.size()));
}

void PlotListManager::AddItem(const _PlotInfo& info) {
    // The entry is already in PlotInfo at this point, which is why TitleOf has to test for an id
    // before comparing it.
    if (!info.id) {
        engine::Debug::LogError("Plot list: an entry without \"id\" (title '" + info.title.value_or("") +
                                "') has no script and is not offered");
        return;
    }
    engine::GameObject& item = engine::Engine::Current().resources().Instantiate(*PlotItem, &transform());
    item.SetName("Plot_" + *info.id);
    auto* controller = item.GetComponentInChildren<PlotItemController>(true);
    if (!controller) throw engine::EngineError("The plot item template carries no PlotItemController");

    controller->ID = *info.id;
    controller->Description = info.description.value_or("");
    controller->XE_Reward = info.XE_Reward;
    controller->EnableCondition = info.EnableCondition;
    if (!info.title) engine::Debug::LogWarning("Plot list: plot '" + *info.id + "' has no title");
    if (engine::Text* label = controller->PlotText.TryGet()) label->SetText(info.title.value_or(""));

    if (!info.img) {
        engine::Debug::LogWarning("Plot list: plot '" + *info.id + "' names no picture");
        return;
    }
    try {
        auto picture = engine::Engine::Current().resources().Load<engine::PictureData>(*info.img);
        if (engine::Image* image = controller->PlotImg.TryGet()) {
            image->SetSprite(std::move(picture));
            // The template tints the image with the lilac placeholder colour; white lets the
            // picture show its own colours.
            image->SetColor(engine::Color::White());
        }
    } catch (const engine::EngineError& error) {
        // The item stays usable with its placeholder.
        engine::Debug::LogWarning(std::string("Plot list: plot '") + *info.id + "': " + error.what());
    }
}

std::optional<std::string> PlotListManager::TitleOf(std::string_view id) {
    // Searches from the back because every list built appends its entries again: the newest copy
    // wins, as does the later of two entries with one id. An unknown id and an entry without a
    // title both give nullopt.
    const auto found = std::find_if(PlotInfo.rbegin(), PlotInfo.rend(),
                                    [&](const _PlotInfo& info) { return info.id && *info.id == id; });
    if (found == PlotInfo.rend()) return std::nullopt;
    return found->title;
}

}  // namespace ScenesScripts::GalPlot
