#pragma once

#include <string_view>

namespace engine {

class Component;
class GameObject;

/// Drives the lifecycle calls of components as objects come and go. Every call
/// into a component goes through Invoke, which logs an exception with the
/// component's name instead of letting it tear through the frame.
class Lifecycle {
public:
    /// Awake (once) and, when enabled on a live object, OnEnable.
    static void Activate(Component& component);
    /// OnDisable when it was live; its routines stop.
    static void Deactivate(Component& component);
    /// Makes the object and its descendants (in)active after a change of activeSelf,
    /// parent or scene.
    static void Refresh(GameObject& object);
    /// Runs OnDisable/OnDestroy through the object's subtree, marks it dead and frees it.
    static void DestroyNow(GameObject& object);
    static void DestroyNow(Component& component);
    /// OnDisable/OnDestroy for a whole subtree and dead marks, without freeing.
    static void TearDown(GameObject& object);

    static void Start(Component& component);
    static void Update(Component& component);
    static void LateUpdate(Component& component);
    static void FixedUpdate(Component& component);
    static void Message(Component& component, std::string_view message);

private:
    static void Propagate(GameObject& object, bool parentLive);
    static void TearDownComponent(Component& component);
    static void MarkTreeDead(GameObject& object);
    template <class Call>
    static void Guarded(Component& component, std::string_view what, Call call);
};

}  // namespace engine
