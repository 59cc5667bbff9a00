/*
 * Keeps an operation's result in a variant whose index is its state: 0 empty, 1 value, 2
 * exception. SetValue or SetError fills it, and Take empties it again, so Take also throws if
 * nothing was ever set. It has no lock, so callers sharing it between threads must hold their own.
 */
#pragma once

#include <exception>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/Errors.h"

namespace engine::detail {

struct Unit {};
template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, Unit, T>;

/// Value or exception of a finished operation; taken once.
template <class T>
class Outcome {
public:
    template <class... Args>
    void SetValue(Args&&... value) {
        // Emplacing by index keeps value and error apart even when T is std::exception_ptr itself.
        m_state.template emplace<1>(std::forward<Args>(value)...);
    }
    void SetError(std::exception_ptr error) { m_state.template emplace<2>(std::move(error)); }

    bool HasError() const { return m_state.index() == 2; }
    std::exception_ptr error() const { return HasError() ? std::get<2>(m_state) : nullptr; }

    /// The value, or the exception rethrown. Throws EngineError when taken twice.
    T Take() {
        if (m_state.index() == 0) throw EngineError("The result of this task was already taken");
        if (m_state.index() == 2) {
            // Copied first, because emplacing the empty state destroys the stored pointer.
            std::exception_ptr error = std::get<2>(m_state);
            m_state.template emplace<0>();
            std::rethrow_exception(error);
        }
        if constexpr (std::is_void_v<T>) {
            m_state.template emplace<0>();
        } else {
            T value = std::move(std::get<1>(m_state));
            m_state.template emplace<0>();
            return value;
        }
    }

private:
    std::variant<std::monostate, Stored<T>, std::exception_ptr> m_state;
};

}  // namespace engine::detail
