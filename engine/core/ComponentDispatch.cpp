/*
 * Holds live components in a start list and an update list and runs their lifecycle calls. A
 * component enabled for the first time waits in the start list until RunStarts starts it and moves
 * it to the update list, which the other passes walk. Each component stores its own slot index, so
 * Disabled can empty the slot without a search.
 */
#include "engine/core/ComponentDispatch.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace engine {

void ComponentDispatch::Enabled(Component& component) {
    // The Transform has no behaviour of its own; keeping it out halves the lists.
    if (&component == component.m_gameObject->m_transform) return;
    if (!component.m_started) {
        // A slot of 0 or more means it is already waiting, so it is not queued twice.
        if (component.m_startSlot < 0) {
            component.m_startSlot = static_cast<std::int32_t>(m_starts.size());
            m_starts.push_back(&component);
        }
    } else {
        Join(component);
    }
}

void ComponentDispatch::Disabled(Component& component) {
    if (component.m_updateSlot >= 0) {
        m_update[static_cast<std::size_t>(component.m_updateSlot)] = nullptr;
        component.m_updateSlot = -1;
        ++m_updateHoles;
    }
    if (component.m_startSlot >= 0) {
        m_starts[static_cast<std::size_t>(component.m_startSlot)] = nullptr;
        component.m_startSlot = -1;
        ++m_startHoles;
    }
    if (m_passes == 0) Compact();
}

void ComponentDispatch::Join(Component& component) {
    if (component.m_updateSlot >= 0) return;
    component.m_updateSlot = static_cast<std::int32_t>(m_update.size());
    m_update.push_back(&component);
}

void ComponentDispatch::RunStarts() {
    ++m_passes;
    // Components enabled by a Start start in this same pass.
    for (std::size_t i = 0; i < m_starts.size(); ++i) {
        Component* component = m_starts[i];
        if (!component) continue;
        m_starts[i] = nullptr;
        component->m_startSlot = -1;
        // Slot and flag are settled before Start runs: if Start disables the component, Disabled
        // finds no slot to empty, and enabling it again joins the update list directly.
        component->m_started = true;
        Lifecycle::Start(*component);
        // Start may have disabled the component, so only a live one joins.
        if (component->m_live) Join(*component);
    }
    m_starts.clear();
    m_startHoles = 0;
    --m_passes;
    if (m_passes == 0) Compact();
}

template <class Call>
void ComponentDispatch::RunPass(Call call) {
    ++m_passes;
    // Components that join during the pass wait for the next one.
    const std::size_t count = m_update.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The slot is read afresh by index, because an earlier call may have emptied it or made
        // the vector reallocate.
        if (Component* component = m_update[i]) call(*component);
    }
    --m_passes;
    if (m_passes == 0) Compact();
}

void ComponentDispatch::RunFixedUpdate() {
    RunPass([](Component& c) { Lifecycle::FixedUpdate(c); });
}
void ComponentDispatch::RunUpdate() {
    RunPass([](Component& c) { Lifecycle::Update(c); });
}
void ComponentDispatch::RunLateUpdate() {
    RunPass([](Component& c) { Lifecycle::LateUpdate(c); });
}

void ComponentDispatch::Compact() {
    if (m_updateHoles > 0) {
        std::size_t kept = 0;
        // Closes holes in place and keeps the order: A, null, C becomes A, C, and C's slot goes
        // from 2 to 1.
        for (Component* component : m_update) {
            if (!component) continue;
            component->m_updateSlot = static_cast<std::int32_t>(kept);
            m_update[kept++] = component;
        }
        m_update.resize(kept);
        m_updateHoles = 0;
    }
    // The start list is cleared only when it is all holes; otherwise RunStarts skips them.
    if (m_startHoles > 0 && m_startHoles == m_starts.size()) {
        m_starts.clear();
        m_startHoles = 0;
    }
}

}  // namespace engine
