/*
 * Gathers destroy requests and carries them out together when Process is called. Delayed requests
 * wait in a list of their own and join the object queue once due. In each round components go
 * before objects.
 */
#include "engine/core/Destruction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace engine {

void Destruction::Queue(GameObject& object) {
    if (object.m_destroyQueued || !object.IsAlive()) return;
    object.m_destroyQueued = true;
    m_objects.emplace_back(object);
}

void Destruction::Queue(Component& component) {
    if (component.m_destroyQueued || !component.IsAlive()) return;
    component.m_destroyQueued = true;
    m_components.emplace_back(component);
}

// Leaves m_destroyQueued alone, so an immediate request made meanwhile still goes through.
void Destruction::QueueDelayed(GameObject& object, double dueTime) {
    m_delayed.push_back({dueTime, Ref(object)});
}

void Destruction::Process(double now) {
    for (std::size_t i = 0; i < m_delayed.size();) {
        if (m_delayed[i].due <= now + 1e-6) {  // delays come as float seconds
            if (GameObject* object = m_delayed[i].object.TryGet()) Queue(*object);
            // The last entry fills the gap, and i stays put so that entry is checked too.
            m_delayed[i] = std::move(m_delayed.back());
            m_delayed.pop_back();
        } else {
            ++i;
        }
    }
    // OnDestroy may ask for more destruction: keep going until nothing is left.
    while (!m_components.empty() || !m_objects.empty()) {
        // By index: OnDestroy may append to this list and move its storage.
        for (std::size_t i = 0; i < m_components.size(); ++i) {
            if (Component* component = m_components[i].TryGet()) Lifecycle::DestroyNow(*component);
        }
        m_components.clear();
        for (std::size_t i = 0; i < m_objects.size(); ++i) {
            if (GameObject* object = m_objects[i].TryGet()) Lifecycle::DestroyNow(*object);
        }
        m_objects.clear();
    }
}

}  // namespace engine
