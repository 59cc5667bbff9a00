/*
 * Keeps a label in step with the runner's state: each Update finds the run object by name,
 * composes the line for the chosen mode and writes it if it changed.
 */
#include "game/minigames/runner/JumpDistanceText.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/minigames/runner/JumpBestDistance.h"
#include "game/minigames/runner/MiniGameRunStruct_Jump.h"

namespace ScenesScripts::MiniGame::Jump {

namespace {

const MiniGameRunStruct_Jump* Run() {
    engine::GameObject* object = engine::GameObject::Find("MiniGameRunStruct_Jump");
    return object ? object->GetComponent<MiniGameRunStruct_Jump>() : nullptr;
}

}  // namespace

std::string JumpDistanceText::ResultLine(bool runEnded, int lastMetres, int bestMetres) {
    const std::string best = "最远 " + std::to_string(bestMetres) + " 米";
    if (!runEnded) return bestMetres > 0 ? best : "还没有跑过，试试看能跑多远！";
    return "这次跑了 " + std::to_string(lastMetres) + " 米　" + best;
}

void JumpDistanceText::Update() {
    engine::Text* text = label.TryGet();
    const MiniGameRunStruct_Jump* run = Run();
    // Without a label or a run object the old text simply stays.
    if (!text || !run) return;
    std::string line = shows == Shows::RunDistance
                           ? std::to_string(run->RunMetres()) + " 米"
                           : ResultLine(run->runEnded(), run->RunMetres(), JumpBestDistance::Read());
    if (line != text->text()) text->SetText(std::move(line));
}

}  // namespace ScenesScripts::MiniGame::Jump
