/*
 * Runs per-frame work phase by phase and lets a movable handle withdraw each piece. The handle
 * holds a weak pointer to the registry with a phase and an id, and looks its entry up by them.
 * Removal during a pass flags the entry, and the last pass to finish on that phase erases the
 * flagged ones.
 */
#include "engine/core/FrameHooks.h"

#include <algorithm>

#include "engine/core/Errors.h"

namespace engine {

FrameHook::FrameHook(FrameHook&& other) noexcept
    : m_hooks(std::move(other.m_hooks)), m_phase(other.m_phase), m_id(other.m_id) {
    other.m_hooks.reset();
}

FrameHook& FrameHook::operator=(FrameHook&& other) noexcept {
    if (this != &other) {
        // Withdraws the work held so far; once its id is overwritten, nothing could remove it.
        Reset();
        m_hooks = std::move(other.m_hooks);
        m_phase = other.m_phase;
        m_id = other.m_id;
        other.m_hooks.reset();
    }
    return *this;
}

void FrameHook::Reset() noexcept {
    if (const std::shared_ptr<FrameHooks> hooks = m_hooks.lock()) hooks->Remove(m_phase, m_id);
    m_hooks.reset();
}

FrameHook::operator bool() const {
    const std::shared_ptr<FrameHooks> hooks = m_hooks.lock();
    return hooks && hooks->Holds(m_phase, m_id);
}

FrameHook FrameHooks::Add(std::size_t phase, std::function<void()> work) {
    if (phase >= m_phases.size()) throw EngineError("No such frame phase: " + std::to_string(phase));
    if (!work) throw EngineError("A frame hook needs work to run");
    auto entry = std::make_unique<Entry>();
    // Ids count up from 1 and are not reused, so an old handle cannot match a later hook.
    entry->id = ++m_lastId;
    entry->work = std::move(work);
    m_phases[phase].entries.push_back(std::move(entry));
    // weak_from_this yields a usable pointer only while a shared_ptr owns the registry.
    return FrameHook(weak_from_this(), phase, m_lastId);
}

void FrameHooks::Run(std::size_t phase) {
    PhaseHooks& hooks = m_phases.at(phase);
    struct Pass {
        PhaseHooks& hooks;
        explicit Pass(PhaseHooks& h) : hooks(h) { ++hooks.running; }
        // Runs on an exception too. If a hook runs its own phase again, running goes to 2 and the
        // inner pass erases nothing, as that would shift the outer loop's index.
        ~Pass() {
            // Removed entries are kept until no pass walks the list, so a hook can remove itself.
            if (--hooks.running == 0 && hooks.holdsRemoved) {
                std::erase_if(hooks.entries, [](const std::unique_ptr<Entry>& e) { return e->removed; });
                hooks.holdsRemoved = false;
            }
        }
    } pass(hooks);
    // By index, re-reading the size: hooks added during the pass run in it too.
    for (std::size_t i = 0; i < hooks.entries.size(); ++i) {
        Entry& entry = *hooks.entries[i];
        if (!entry.removed) entry.work();
    }
}

void FrameHooks::Remove(std::size_t phase, std::uint64_t id) {
    PhaseHooks& hooks = m_phases[phase];
    const auto found = std::find_if(hooks.entries.begin(), hooks.entries.end(),
                                    [id](const std::unique_ptr<Entry>& e) { return e->id == id; });
    if (found == hooks.entries.end()) return;
    // Erasing now could destroy the function being called.
    if (hooks.running > 0) {
        (*found)->removed = true;
        hooks.holdsRemoved = true;
    } else {
        hooks.entries.erase(found);
    }
}

bool FrameHooks::Holds(std::size_t phase, std::uint64_t id) const {
    const PhaseHooks& hooks = m_phases[phase];
    return std::any_of(hooks.entries.begin(), hooks.entries.end(),
                       [id](const std::unique_ptr<Entry>& e) { return e->id == id && !e->removed; });
}

}  // namespace engine
