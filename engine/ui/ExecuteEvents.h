#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

/// Delivery of interface events to handler interfaces. A handler is an enabled component
/// (on an active object) that implements the interface. What a handler throws is written
/// to the debug log with the object's name; delivery goes on.
class ExecuteEvents {
public:
    /// Calls the method on every handler on the target; true when there was one.
    template <class Handler, class Data>
    static bool Execute(GameObject* target, Data& data, void (Handler::*method)(Data&));
    /// Delivers to the first object from `root` upwards that has a handler; returns it.
    template <class Handler, class Data>
    static GameObject* ExecuteHierarchy(GameObject* root, Data& data, void (Handler::*method)(Data&));
    /// The first object from `root` upwards that has a handler, or nullptr.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* root);
    template <class Handler>
    static bool CanHandleEvent(const GameObject& object);

private:
    static void Guarded(Component& component, std::string_view what, const std::function<void()>& call);
};

template <class Handler>
bool ExecuteEvents::CanHandleEvent(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (dynamic_cast<Handler*>(component.get()) && component->isActiveAndEnabled()) return true;
    }
    return false;
}

template <class Handler, class Data>
bool ExecuteEvents::Execute(GameObject* target, Data& data, void (Handler::*method)(Data&)) {
    if (!target || !target->IsAlive() || !target->activeInHierarchy()) return false;
    // A handler may add components: deliver to those present when the event arrived.
    std::vector<Component*> components;
    for (const auto& component : target->components()) {
        if (dynamic_cast<Handler*>(component.get())) components.push_back(component.get());
    }
    bool handled = false;
    for (Component* component : components) {
        if (!component->isActiveAndEnabled()) continue;
        handled = true;
        Handler* handler = dynamic_cast<Handler*>(component);
        Guarded(*component, typeid(Handler).name(), [&] { (handler->*method)(data); });
    }
    return handled;
}

template <class Handler, class Data>
GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* root, Data& data, void (Handler::*method)(Data&)) {
    GameObject* handler = GetEventHandler<Handler>(root);
    if (handler) Execute(handler, data, method);
    return handler;
}

template <class Handler>
GameObject* ExecuteEvents::GetEventHandler(GameObject* root) {
    for (GameObject* object = root; object; object = object->parent()) {
        if (object->IsAlive() && object->activeInHierarchy() && CanHandleEvent<Handler>(*object))
            return object;
    }
    return nullptr;
}

}  // namespace engine
