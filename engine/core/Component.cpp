/*
 * Switches a component on and off through Lifecycle and builds the texts that name it in errors.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return m_gameObject->transform(); }

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    // Stored before Lifecycle runs, so code called from there sees the new value and repeating the
    // same call returns early.
    m_enabled = enabled;
    if (!m_gameObject) return;
    if (enabled) {
        Lifecycle::Activate(*this);
    } else {
        Lifecycle::Deactivate(*this);
    }
}

std::string Component::Describe() const {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free; if it fails, the raw type
    // name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
    const std::string type = status == 0 && demangled ? demangled.get() : typeid(*this).name();
    return type + " on " + (m_gameObject ? "GameObject '" + m_gameObject->Path() + "'" : "no object");
}

[[noreturn]] void ThrowDeadReference(const Lifetime* lifetime) {
    if (!lifetime) throw DeadReferenceError("The reference is empty");
    throw DeadReferenceError("The " + lifetime->description +
                             " has been destroyed but you are still trying to access it");
}

}  // namespace engine
