#pragma once

#include <concepts>
#include <type_traits>

#include "engine/core/Errors.h"

namespace engine {

/// Puts every static registered with a ProcessStateReset back to its value at process start,
/// newest registration first. Tests call it to run the app again in the same process. Call
/// it while no engine runs: the statics may hold content and tweens of the engine that made
/// them.
void ResetProcessState();

namespace detail {

/// One registered static: it is in the process's list for as long as it lives.
class ProcessStateEntry {
public:
    ProcessStateEntry(const ProcessStateEntry&) = delete;
    ProcessStateEntry& operator=(const ProcessStateEntry&) = delete;

protected:
    ProcessStateEntry();
    ~ProcessStateEntry();

private:
    friend void engine::ResetProcessState();
    virtual void Reset() = 0;

    ProcessStateEntry* m_next = nullptr;
};

}  // namespace detail

/// Registers a process-wide static with ResetProcessState. Define it right after the static,
/// so that it is initialised after it:
///
///     static inline bool IsSpeak = false;
///     static inline engine::ProcessStateReset IsSpeakReset{IsSpeak};
///
/// It keeps a copy of the value the static starts with and assigns it back on reset; it never
/// touches the static otherwise. A type that cannot be copied must start as `T{}`, and is
/// reset to that. Registration and reset belong to one thread: static initialisation, or a
/// test.
template <class T>
class ProcessStateReset final : detail::ProcessStateEntry {
    static_assert(!std::is_const_v<T>, "a constant keeps its value by itself");
    static constexpr bool kKeepsStartValue = std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>;
    struct NoCopy {};

public:
    explicit ProcessStateReset(T& variable) : m_variable(variable), m_startValue(StartValueOf(variable)) {}

private:
    static auto StartValueOf(const T& variable) {
        if constexpr (kKeepsStartValue) {
            return T(variable);
        } else {
            static_assert(std::is_default_constructible_v<T> && std::is_move_assignable_v<T>,
                          "a static that cannot be copied is reset to T{}");
            if constexpr (std::equality_comparable<T>) {
                if (!(variable == T{})) {
                    throw EngineError("a static that cannot be copied must start as T{} to be reset");
                }
            }
            return NoCopy{};
        }
    }

    void Reset() override {
        if constexpr (kKeepsStartValue) {
            m_variable = m_startValue;
        } else {
            m_variable = T{};
        }
    }

    T& m_variable;
    [[no_unique_address]] std::conditional_t<kKeepsStartValue, T, NoCopy> m_startValue;
};

}  // namespace engine
