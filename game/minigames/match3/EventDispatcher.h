#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ProcessState.h"
#include "game/minigames/match3/MyEventHandler.h"

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

/// Named events between the match-3 board and what shows its results. One dispatcher for the
/// whole process; handlers stay registered until their owner unregisters them (components do in
/// OnDestroy). Main thread only.
class EventDispatcher {
public:
    static EventDispatcher& instance();

    static constexpr const char* szErrorMessage = "DispatchEvent Error, Event:{0}, Error:{1}, {2}";

    /// An empty handler is ignored; the same component and method registered again replaces the
    /// old entry (and goes to the end of the order).
    void Regist(const std::string& eventName, const MyEventHandler& handler);
    /// An empty handler is ignored; the name goes when its last handler does.
    void UnRegist(const std::string& eventName, const MyEventHandler& handler);
    /// Calls a copy of the name's handlers in registration order, so handlers that register or
    /// unregister during the dispatch change the next one only. A handler that throws is logged
    /// as an error (szErrorMessage) and the others still run.
    void DispatchEvent(const std::string& eventName, const EventArgs& objs);
    void ClearEvents(const std::string& eventName);

    /// How many handlers the name has (0 for an unknown name).
    std::size_t HandlerCount(std::string_view eventName) const;

private:
    using Handlers = std::vector<std::pair<std::uint64_t, MyEventHandler>>;
    std::map<std::string, Handlers, std::less<>> listeners;

    static inline std::unique_ptr<EventDispatcher> s_instance;
    static inline engine::ProcessStateReset s_instanceReset{s_instance};
};

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
