#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Component;

/// The engine's lists of live components: those waiting for Start and those that
/// get Update, LateUpdate and FixedUpdate. Removal during a pass leaves a hole
/// that is closed after the pass, so nothing is freed or moved under a running loop
/// and a frame allocates nothing per component.
class ComponentDispatch {
public:
    /// A component became live: it starts at the next Start pass, or joins the
    /// update list at once if it started before.
    void Enabled(Component& component);
    /// A component stopped being live (disabled or destroyed).
    void Disabled(Component& component);

    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();

    std::size_t updateCount() const { return m_update.size() - m_updateHoles; }
    std::size_t pendingStartCount() const { return m_starts.size() - m_startHoles; }

private:
    template <class Call>
    void RunPass(Call call);
    void Join(Component& component);
    void Compact();

    std::vector<Component*> m_update;
    std::vector<Component*> m_starts;
    std::size_t m_updateHoles = 0;
    std::size_t m_startHoles = 0;
    int m_passes = 0;  // nesting depth of running passes
};

}  // namespace engine
