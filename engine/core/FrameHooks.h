#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class FrameHooks;

/// Keeps one piece of per-frame work in its phase (Engine::AddHook) and takes it out when
/// destroyed or reset: a subsystem keeps the handle as a member, so its hook lives exactly
/// as long as it does. Safe to destroy while the hook's phase runs, also from inside the hook
/// itself (the work is not called again), and after the engine is gone (it then does nothing).
class FrameHook {
public:
    FrameHook() = default;
    ~FrameHook() { Reset(); }
    FrameHook(FrameHook&& other) noexcept;
    FrameHook& operator=(FrameHook&& other) noexcept;
    FrameHook(const FrameHook&) = delete;
    FrameHook& operator=(const FrameHook&) = delete;

    /// Takes the work out of its phase now; the handle then holds nothing.
    void Reset() noexcept;
    /// True while the work is in a phase that an engine still runs.
    explicit operator bool() const;

private:
    friend class FrameHooks;
    FrameHook(std::weak_ptr<FrameHooks> hooks, std::size_t phase, std::uint64_t id)
        : m_hooks(std::move(hooks)), m_phase(phase), m_id(id) {}

    std::weak_ptr<FrameHooks> m_hooks;
    std::size_t m_phase = 0;
    std::uint64_t m_id = 0;
};

/// The hooks of every phase, each phase's in the order they were added. The engine owns it;
/// phases are numbered by the engine's Phase. Main thread only.
class FrameHooks : public std::enable_shared_from_this<FrameHooks> {
public:
    explicit FrameHooks(std::size_t phaseCount) : m_phases(phaseCount) {}
    FrameHooks(const FrameHooks&) = delete;
    FrameHooks& operator=(const FrameHooks&) = delete;

    /// Adds the work at the end of the phase. Work added while that phase runs runs in the same pass.
    FrameHook Add(std::size_t phase, std::function<void()> work);
    /// Calls the phase's live hooks in order. An exception from a hook ends the pass and propagates.
    void Run(std::size_t phase);

private:
    friend class FrameHook;
    struct Entry {
        std::uint64_t id = 0;
        std::function<void()> work;
        bool removed = false;
    };
    struct PhaseHooks {
        // Entries are boxed: a hook that adds a hook must not move the one that is running.
        std::vector<std::unique_ptr<Entry>> entries;
        int running = 0;
        bool holdsRemoved = false;
    };

    void Remove(std::size_t phase, std::uint64_t id);
    bool Holds(std::size_t phase, std::uint64_t id) const;

    std::vector<PhaseHooks> m_phases;
    std::uint64_t m_lastId = 0;
};

}  // namespace engine
