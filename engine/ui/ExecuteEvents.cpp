/*
 * Runs one handler call for a component and logs whatever it throws, with the object's path,
 * instead of passing it on.
 */
#include "engine/ui/ExecuteEvents.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "engine/core/Debug.h"

namespace engine {

void ExecuteEvents::Guarded(Component& component, std::string_view what, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        int status = 0;
        // The demangler allocates with malloc, hence std::free. If it fails, the raw name is
        // logged. The copy to std::string supplies the terminator a string_view may lack.
        std::unique_ptr<char, void (*)(void*)> name(
            abi::__cxa_demangle(std::string(what).c_str(), nullptr, nullptr, &status), std::free);
        Debug::LogError("Exception in " + component.gameObject().Path() + " handling " +
                        (status == 0 && name ? std::string(name.get()) : std::string(what)) + ": " +
                        error.what());
    } catch (...) {
        Debug::LogError("Exception in " + component.gameObject().Path() + " handling an interface event");
    }
}

}  // namespace engine
