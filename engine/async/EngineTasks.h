#pragma once

#include <utility>

#include "engine/async/AsyncContext.h"
#include "engine/async/Background.h"
#include "engine/async/Task.h"
#include "engine/core/Engine.h"

namespace engine {

/// Starts a task on the running engine, bound to its owner: once the owner is
/// destroyed the task is dropped at its next step and never touches it.
inline void StartTask(Task<void> task, const Object* owner = nullptr) {
    Spawn(Engine::Current().async(), std::move(task), owner);
}

/// Runs blocking work on the engine's workers; the awaiting code resumes on the main thread.
template <class F>
auto RunInBackground(F work) {
    return Background(Engine::Current().async(), std::move(work));
}

}  // namespace engine
