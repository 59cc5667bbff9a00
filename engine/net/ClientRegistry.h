#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Engine;

/// An engine service that shuts every client of one kind down when the engine stops, while its
/// main-thread queue still exists. `State` offers `Shutdown(const std::string& why)` and names
/// the reason in `State::kEngineStopped`.
template <class State>
class ClientRegistry {
public:
    explicit ClientRegistry(Engine&) {}
    ~ClientRegistry() {
        for (const auto& client : m_clients) {
            if (auto state = client.lock()) state->Shutdown(State::kEngineStopped);
        }
    }
    ClientRegistry(const ClientRegistry&) = delete;
    ClientRegistry& operator=(const ClientRegistry&) = delete;

    void Add(std::weak_ptr<State> client) {
        std::erase_if(m_clients, [](const auto& known) { return known.expired(); });
        m_clients.push_back(std::move(client));
    }

private:
    std::vector<std::weak_ptr<State>> m_clients;
};

}  // namespace engine
