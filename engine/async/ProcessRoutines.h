#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/async/RoutineScheduler.h"
#include "engine/core/Object.h"

namespace engine {

class Engine;

/// The owner of routines that belong to the running process rather than to a scene object:
/// they survive scene changes and end with the engine. Reach it as
/// `Engine::Current().Service<ProcessRoutines>()`. Main thread only.
///
/// Keep these few: a routine here must touch only state that outlives scenes (static records,
/// the active scene looked up afresh), never a component it captured.
class ProcessRoutines : public Object {
public:
    explicit ProcessRoutines(Engine& engine);

    RoutineHandle Start(Routine routine);
    /// Starts the routine unless one was already started under this key by this engine
    /// (whether or not it still runs); false then, and the routine is dropped unrun.
    bool StartOnce(std::string_view key, Routine routine);
    bool WasStarted(std::string_view key) const;

private:
    RoutineScheduler& m_scheduler;
    std::set<std::string, std::less<>> m_startedKeys;
};

}  // namespace engine
