/*
 * Registers the templates from which the play scene, its background tile and each kind of fruit
 * are built. Registering only stores builders; the pictures and components are made when a
 * template is instantiated. The play template places a tile and hands the spawners the template
 * names they instantiate from later.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/minigames/match3/FruitSpawner.h"
#include "game/minigames/match3/IceSpawner.h"
#include "game/minigames/match3/Resolution.h"
#include "game/minigames/match3/XiaoXiaoLeArt.h"
#include "game/minigames/match3/XiaoXiaoLePaths.h"
#include "game/minigames/match3/XiaoXiaoLeTemplates.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

namespace {

// Serves both to register the tile and as IceSpawner's iceTemplate, so the two cannot drift apart.
constexpr const char* kIceTile = "GameObject/Scene/MiniGame/XiaoXiaoLe/IceTile";

engine::SpriteRenderer& WorldPicture(engine::GameObject& object, engine::Resources& resources,
                                     std::string_view picture, int sortingOrder) {
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(TemplateKit::OptionalPicture(resources, picture));
    sprite.SetPixelsPerUnit(XiaoXiaoLeArt::PixelsPerUnit);
    sprite.SetSortingOrder(sortingOrder);
    return sprite;
}

// Play: the frame, then the tiles, then the fruits, all under the screen fit.
void BuildPlay(engine::GameObject& root, engine::Resources& resources) {
    root.AddComponent<Resolution>();
    WorldPicture(root.CreateChild("BoardFrame"), resources, XiaoXiaoLeArt::BoardFrame, FrameOrder);

    engine::GameObject& ice = root.CreateChild("IceRoot");
    engine::GameObject& tile = resources.Instantiate(kIceTile, &ice.transform());
    auto& tiles = ice.AddComponent<IceSpawner>();
    // Both fields must be set before IceSpawner::Awake, which lays no tiles without iceObj.
    tiles.iceObj = tile;
    tiles.iceTemplate = kIceTile;

    auto& board = root.CreateChild("FruitRoot").AddComponent<FruitSpawner>();
    // The position in this list becomes the fruit's kind, so entry 2 has to be the template ending
    // in 2. The list must be filled before the board's Start.
    for (int kind = 0; kind < XiaoXiaoLeArt::FruitKinds; ++kind)
        board.fruitTemplates.push_back(XiaoXiaoLePaths::FruitPrefix + std::to_string(kind));
}

}  // namespace

// The builders keep a pointer to `resources`, so it must outlive them. Play can be registered
// before the tile it uses, because its builder asks for the tile only when it runs.
void RegisterPlayTemplates(engine::Resources& resources) {
    engine::Resources* source = &resources;
    resources.RegisterTemplate(XiaoXiaoLePaths::Play,
                               [source](engine::GameObject& root) { BuildPlay(root, *source); });
    resources.RegisterTemplate(kIceTile, [source](engine::GameObject& root) {
        WorldPicture(root, *source, XiaoXiaoLeArt::IceTile, TileOrder);
    });
    for (int kind = 0; kind < XiaoXiaoLeArt::FruitKinds; ++kind) {
        // Captured by copy below, as this string ends with its turn of the loop.
        const std::string picture = XiaoXiaoLeArt::FruitPrefix + std::to_string(kind);
        resources.RegisterTemplate(XiaoXiaoLePaths::FruitPrefix + std::to_string(kind),
                                   [source, picture](engine::GameObject& root) {
                                       WorldPicture(root, *source, picture, FruitOrder);
                                   });
    }
}

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
