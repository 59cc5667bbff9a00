#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"

namespace engine {

[[noreturn]] void ThrowDeadReference(const Lifetime* lifetime);

/// A weak handle to a GameObject or Component. Reads false once its target is
/// destroyed; using a dead handle throws DeadReferenceError naming the target, so
/// keeping one across frames, in a routine or in a callback is always safe.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_target(target), m_lifetime(target ? target->lifetime() : nullptr) {}
    Ref(T& target) : m_target(&target), m_lifetime(target.lifetime()) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : m_target(other.TryGet()), m_lifetime(other.m_lifetime) {
        if (!m_target) m_lifetime.reset();
    }

    explicit operator bool() const { return m_lifetime && m_lifetime->alive; }

    /// The target; throws DeadReferenceError when it was destroyed or the handle is empty.
    T& Get() const {
        if (!*this) ThrowDeadReference(m_lifetime.get());
        return *m_target;
    }
    T* operator->() const { return &Get(); }
    T& operator*() const { return Get(); }

    /// The target, or nullptr when it is gone.
    T* TryGet() const { return *this ? m_target : nullptr; }

    void Reset() {
        m_target = nullptr;
        m_lifetime.reset();
    }

    /// Same target (two dead handles to one object are still equal).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return m_lifetime == other.m_lifetime;
    }
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    template <class U>
    friend class Ref;

    T* m_target = nullptr;
    std::shared_ptr<Lifetime> m_lifetime;
};

}  // namespace engine
