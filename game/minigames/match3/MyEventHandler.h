#pragma once

#include <any>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Bind.h"
#include "engine/core/Ref.h"

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

/// The arguments of an event: a list of values of any type, read with std::any_cast.
using EventArgs = std::vector<std::any>;

/// A handler of dispatched events: a method of a component. Its key comes from the component and
/// the method alone, so two handlers made separately for the same pair are the same handler (a
/// component unregisters with a handler it builds anew). Once the component is destroyed the
/// handler does nothing.
class MyEventHandler {
public:
    MyEventHandler() = default;
    MyEventHandler(std::nullptr_t) {}

    template <class T>
    MyEventHandler(T& target, void (T::*method)(const EventArgs&))
        : m_call(engine::Bind(engine::Ref<T>(target), method)), m_key(KeyOf(&target, method)) {}

    explicit operator bool() const { return static_cast<bool>(m_call); }
    std::uint64_t key() const { return m_key; }
    void operator()(const EventArgs& args) const { m_call(args); }

private:
    template <class Method>
    static std::uint64_t KeyOf(const void* target, Method method) {
        // FNV-1a over the target's address and the method pointer's bytes.
        std::uint64_t hash = 1469598103934665603ull;
        const auto mix = [&hash](const void* bytes, std::size_t size) {
            const auto* at = static_cast<const unsigned char*>(bytes);
            for (std::size_t i = 0; i < size; ++i) hash = (hash ^ at[i]) * 1099511628211ull;
        };
        const auto address = reinterpret_cast<std::uintptr_t>(target);
        mix(&address, sizeof address);
        unsigned char methodBytes[sizeof(Method)];
        std::memcpy(methodBytes, &method, sizeof(Method));
        mix(methodBytes, sizeof methodBytes);
        return hash;
    }

    std::function<void(const EventArgs&)> m_call;
    std::uint64_t m_key = 0;
};

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
