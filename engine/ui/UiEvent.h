#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// A list of listeners a control calls when something happens (a click, a new value).
/// Listeners run in the order added; one added or removed while the event runs takes
/// effect from the next Invoke.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        m_listeners.push_back({++m_lastId, std::move(listener)});
        return m_lastId;
    }
    void RemoveListener(int id) {
        std::erase_if(m_listeners, [id](const Entry& entry) { return entry.id == id; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    int listenerCount() const { return static_cast<int>(m_listeners.size()); }

    /// Calls every listener; an exception from one stops the rest and reaches the caller.
    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = m_listeners;
        for (const Entry& entry : snapshot) {
            if (entry.listener) entry.listener(args...);
        }
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> m_listeners;
    int m_lastId = 0;
};

}  // namespace engine
