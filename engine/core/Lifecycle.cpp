/*
 * Carries objects and components through waking, enabling, disabling and destruction. A change of
 * state enters through Refresh, and Propagate walks the subtree, handing components to Activate or
 * Deactivate. Destruction runs the callbacks first, then marks objects dead, then frees them. The
 * m_live flags on objects and components, with m_awoken and m_destroyed, keep the calls paired and
 * are set before the matching callback, because callbacks may re-enter this code.
 */
#include "engine/core/Lifecycle.h"

#include <exception>
#include <string>

#include "engine/core/ComponentDispatch.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
// Both catch blocks only log, so after a failing callback the caller carries on with its next step
// or component.
template <class Call>
void Lifecycle::Guarded(Component& component, std::string_view what, Call call) {
    try {
        call();
    } catch (const std::exception& error) {
        Debug::LogError("Exception in " + component.Describe() + " (" + std::string(what) +
                        "): " + error.what());
    } catch (...) {
        Debug::LogError("Exception in " + component.Describe() + " (" + std::string(what) + ")");
    }
}

void Lifecycle::Activate(Component& component) {
    GameObject& object = *component.m_gameObject;
    // A component on an inactive object is left unawoken; Propagate comes back to it when the
    // object goes live.
    if (!object.m_live || component.m_destroyed) return;
    if (!component.m_awoken) {
        // Set before the call, so an Awake that throws or re-enters Activate is not run a second
        // time.
        component.m_awoken = true;
        Guarded(component, "Awake", [&] { component.Awake(); });
        // Awake may have switched its own object off; OnEnable must not follow then.
        if (!object.m_live) return;
    }
    // A disabled component still gets Awake, but OnEnable waits until it is enabled.
    if (component.m_enabled && !component.m_live) {
        component.m_live = true;
        Engine::Current().dispatch().Enabled(component);
        Guarded(component, "OnEnable", [&] { component.OnEnable(); });
    }
}

void Lifecycle::Deactivate(Component& component) {
    // Only a component that went live gets OnDisable, and a repeated call does nothing.
    if (!component.m_live) return;
    component.m_live = false;
    Engine::Current().dispatch().Disabled(component);
    component.StopAllCoroutines();
    Guarded(component, "OnDisable", [&] { component.OnDisable(); });
}

void Lifecycle::Refresh(GameObject& object) { Propagate(object, object.ParentLive()); }

void Lifecycle::Propagate(GameObject& object, bool parentLive) {
    const bool live = parentLive && object.m_activeSelf && !object.m_destroying;
    // An unchanged state ends the walk here, children included: toggling activeSelf under an
    // inactive parent gives false == false and no callbacks.
    if (live == object.m_live) return;
    // Must precede the loop, because Activate refuses components whose object is not live.
    object.m_live = live;
    // Callbacks may add components or children, or switch this object again: loop by
    // index and stop as soon as the object's state no longer matches this pass.
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        if (object.m_live != live) return;
        Component& component = *object.m_components[i];
        if (live) {
            Activate(component);
        } else {
            Deactivate(component);
        }
    }
    // Children follow the object's own components, so a parent wakes before its children do.
    for (std::size_t i = 0; i < object.m_children.size(); ++i) {
        if (object.m_live != live) return;
        Propagate(*object.m_children[i], live);
    }
}

void Lifecycle::TearDownComponent(Component& component) {
    if (component.m_destroyed) return;
    Deactivate(component);
    component.m_destroyed = true;
    // A component that never had Awake gets no OnDestroy either.
    if (component.m_awoken) Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
}

void Lifecycle::TearDown(GameObject& object) {
    // Callbacks first for the whole subtree, dead marks after: an OnDestroy may still
    // read its parent or siblings that die in the same call.
    struct Walk {
        static void Callbacks(GameObject& node) {
            // From here Propagate cannot revive the node, and a nested DestroyNow on it returns at
            // once. OnDisable still arrives, since Deactivate checks the component's own flag.
            node.m_destroying = true;
            node.m_live = false;
            for (std::size_t i = 0; i < node.m_components.size(); ++i)
                TearDownComponent(*node.m_components[i]);
            for (std::size_t i = 0; i < node.m_children.size(); ++i) Callbacks(*node.m_children[i]);
        }
    };
    Walk::Callbacks(object);
    MarkTreeDead(object);
}

void Lifecycle::DestroyNow(GameObject& object) {
    if (!object.IsAlive() || object.m_destroying) return;
    TearDown(object);
    // Freed here; a detached object (a template root under construction) has no
    // owner but its builder, and Release leaves it to that builder.
    std::unique_ptr<GameObject> owned = object.Release();
}

void Lifecycle::DestroyNow(Component& component) {
    GameObject& object = *component.m_gameObject;
    // m_transform is a raw pointer into m_components and would dangle.
    if (&component == object.m_transform)
        throw EngineError("The Transform of " + object.Path() + " cannot be destroyed");
    if (!component.IsAlive()) return;
    TearDownComponent(component);
    component.MarkDead();
    auto& list = object.m_components;
    // Searched only after the callbacks, which may have changed the list. The erase frees the
    // component, so its reference is invalid afterwards.
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &component) {
            list.erase(it);
            break;
        }
    }
}

// These forwarders do not check for liveness; the caller chooses which components to call.
void Lifecycle::Start(Component& component) {
    Guarded(component, "Start", [&] { component.Start(); });
}
void Lifecycle::Update(Component& component) {
    Guarded(component, "Update", [&] { component.Update(); });
}
void Lifecycle::LateUpdate(Component& component) {
    Guarded(component, "LateUpdate", [&] { component.LateUpdate(); });
}
void Lifecycle::FixedUpdate(Component& component) {
    Guarded(component, "FixedUpdate", [&] { component.FixedUpdate(); });
}
void Lifecycle::Message(Component& component, std::string_view message) {
    Guarded(component, message, [&] { component.OnMessage(message); });
}

// MarkDead stores Describe(), which holds the path of a GameObject, so this must run while the
// tree is still linked.
void Lifecycle::MarkTreeDead(GameObject& object) {
    for (const auto& child : object.m_children) MarkTreeDead(*child);
    for (const auto& component : object.m_components) component->MarkDead();
    object.MarkDead();
}

}  // namespace engine
