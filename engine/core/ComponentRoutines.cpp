#include "engine/async/RoutineScheduler.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

RoutineHandle Component::StartCoroutine(Routine routine) {
    // From Awake on (OnEnable follows at once), as long as the component is enabled
    // on an object active in a loaded scene.
    if (!m_live && !(m_enabled && m_gameObject && m_gameObject->m_live && !m_destroyed)) {
        throw EngineError("A routine cannot start on " + Describe() + ": it is not active");
    }
    return Engine::Current().routines().Start(std::move(routine), *this);
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    if (Engine* engine = Engine::TryCurrent()) engine->routines().Stop(handle, *this);
}

void Component::StopAllCoroutines() {
    if (Engine* engine = Engine::TryCurrent()) engine->routines().StopAll(*this);
}

}  // namespace engine
