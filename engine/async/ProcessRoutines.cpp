/*
 * Starts routines with this object as their owner and remembers the keys of one-time starts.
 */
#include "engine/async/ProcessRoutines.h"

#include "engine/core/Engine.h"

namespace engine {

ProcessRoutines::ProcessRoutines(Engine& engine)
    : Object("ProcessRoutines"), m_scheduler(engine.routines()) {}

RoutineHandle ProcessRoutines::Start(Routine routine) { return m_scheduler.Start(std::move(routine), *this); }

bool ProcessRoutines::StartOnce(std::string_view key, Routine routine) {
    // The key goes in before the start, so a routine that calls StartOnce with it again gets
    // false.
    if (!m_startedKeys.emplace(key).second) return false;
    Start(std::move(routine));
    return true;
}

bool ProcessRoutines::WasStarted(std::string_view key) const { return m_startedKeys.contains(key); }

}  // namespace engine
