#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

/// Lays the background tiles under the cells: a copy of the tile at every cell centre, beside
/// `iceObj` under its parent; `iceObj` itself (the placed template) is hidden.
class IceSpawner : public engine::Component {
public:
    engine::Ref<engine::GameObject> iceObj;
    /// The object template `iceObj` was made from.
    std::string iceTemplate;

protected:
    void Awake() override;
};

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
