#pragma once

#include <coroutine>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Object.h"

namespace engine::detail {

/// What a started chain of tasks (a task and the tasks it awaits) belongs to.
/// Created by whoever starts the outermost task; every task awaited inside shares it.
class TaskChain {
public:
    TaskChain(std::shared_ptr<Lifetime> owner, std::string ownerName)
        : m_owner(std::move(owner)), m_ownerName(std::move(ownerName)) {}
    TaskChain(const TaskChain&) = delete;
    TaskChain& operator=(const TaskChain&) = delete;
    virtual ~TaskChain() = default;

    bool OwnerDead() const { return m_owner && !m_owner->alive; }
    bool hasOwner() const { return static_cast<bool>(m_owner); }
    const std::string& ownerName() const { return m_ownerName; }

    /// The outermost task reached its end; its frame waits at its final point.
    virtual void RootFinished() = 0;
    /// A continuation was about to run while the owner is dead: it must not run.
    virtual void OwnerDied() = 0;

private:
    std::shared_ptr<Lifetime> m_owner;
    std::string m_ownerName;
};

/// Resumes a suspended task of the chain unless the chain's owner died; then the
/// chain decides what to drop. Nothing of the chain may be touched afterwards.
inline void ResumeInChain(std::coroutine_handle<> waiter, TaskChain* chain) {
    if (chain && chain->OwnerDead()) {
        chain->OwnerDied();
        return;
    }
    waiter.resume();
}

}  // namespace engine::detail
