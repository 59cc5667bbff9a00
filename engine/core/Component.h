#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/async/RoutineHandle.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Routine;
class Transform;

/// Behaviour attached to a GameObject. The engine calls the lifecycle methods:
/// Awake once when the object is first active in a loaded scene, OnEnable/OnDisable
/// whenever the component becomes (in)active, Start before its first Update,
/// Update/LateUpdate each frame, FixedUpdate each physics step, OnDestroy when
/// destroyed (only if Awake ran). An exception thrown from any of them is logged with
/// the object's name and the frame goes on.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;

    /// The component's own switch; it only runs while its object is active too.
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object active in the hierarchy of a loaded scene, and OnEnable ran.
    bool isActiveAndEnabled() const { return m_live; }

    template <class T>
    T* GetComponent() const;

    /// Starts a routine owned by this component: it is stopped when the component is
    /// disabled or destroyed. Raises EngineError when the component is not active.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

protected:
    Component() : Object("Component") {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// A named message sent to the object (GameObject::SendMessage / BroadcastMessage).
    virtual void OnMessage(std::string_view message) { (void)message; }

    std::string Describe() const override;

private:
    friend class GameObject;
    friend class ComponentDispatch;
    friend class Lifecycle;
    friend class Destruction;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_live = false;  // OnEnable ran and OnDisable has not
    bool m_destroyQueued = false;
    bool m_destroyed = false;        // OnDestroy ran
    std::int32_t m_updateSlot = -1;  // index in the engine's update list while live
    std::int32_t m_startSlot = -1;   // index in the pending-start list
};

}  // namespace engine
