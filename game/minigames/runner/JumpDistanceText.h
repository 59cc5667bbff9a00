#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace ScenesScripts::MiniGame::Jump {

class MiniGameRunStruct_Jump;

/// Shows the distance of the run going on ("128 米"), and with the start menu over the track
/// what the last run reached and the best so far.
class JumpDistanceText : public engine::Component {
public:
    enum class Shows { RunDistance, MenuResult };

    engine::Ref<engine::Text> label;
    Shows shows = Shows::RunDistance;

    /// The menu's line: the last run and the best, or only the best before any run.
    static std::string ResultLine(bool runEnded, int lastMetres, int bestMetres);

protected:
    void Update() override;
};

}  // namespace ScenesScripts::MiniGame::Jump
