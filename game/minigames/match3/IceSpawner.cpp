/*
 * Lays 63 background tiles, 9 rows of 7, once at Awake, and does nothing when the placed tile or
 * its parent is missing.
 */
#include "game/minigames/match3/IceSpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "game/minigames/match3/GlobalDef.h"

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

void IceSpawner::Awake() {
    engine::GameObject* tile = iceObj.TryGet();
    if (!tile || !tile->parent()) return;
    constexpr float kScale = 0.9f;
    tile->transform().SetLocalScale({kScale, kScale, kScale});
    for (int row = 0; row < GlobalDef::ROW_COUNT; ++row) {
        for (int colum = 0; colum < GlobalDef::COLUM_COUNT; ++colum) {
            engine::GameObject& ice =
                engine::Engine::Current().resources().Instantiate(iceTemplate, &tile->parent()->transform());
            ice.transform().SetLocalScale({kScale, kScale, kScale});
            // The grid is centred on the parent: row 4, column 3 lies at (0, 0) and row 0, column
            // 0 at (-2.7, -3.6).
            ice.transform().SetLocalPosition(GlobalDef::CellCentre(row, colum));
        }
    }
    // The copies come from the template, not from this tile, so they stay visible.
    tile->SetActive(false);
}

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
