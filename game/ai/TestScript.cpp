/*
 * Sends a fixed question through SparkDeskAPIManager::Tasker in a task of its own and writes the
 * returned text to a label.
 */
#include "game/ai/TestScript.h"

#include <string>

#include "engine/async/EngineTasks.h"
#include "game/ai/PersonaPrompt.h"
#include "game/ai/SparkDeskAPIManager.h"

namespace AI {

void TestScript::Start() { engine::StartTask(Run(), this); }

engine::Task<void> TestScript::Run() {
    const std::string answer =
        co_await SparkDeskAPIManager::Tasker(std::string(PersonaPrompt::AddressQuestion));
    // Looked up only after the wait, as the label may be gone by then.
    if (auto* label = text.TryGet()) label->SetText(answer);
}

}  // namespace AI
