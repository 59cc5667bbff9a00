#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;

/// Destroy requests, carried out at the end of the frame. Requests made while the
/// queue is processed (from OnDestroy, say) are carried out in the same pass.
class Destruction {
public:
    void Queue(GameObject& object);
    void Queue(Component& component);
    void QueueDelayed(GameObject& object, double dueTime);
    /// Carries out every request due at the given game time.
    void Process(double now);

private:
    std::vector<Ref<GameObject>> m_objects;
    std::vector<Ref<Component>> m_components;
    struct Delayed {
        double due;
        Ref<GameObject> object;
    };
    std::vector<Delayed> m_delayed;
};

}  // namespace engine
