/*
 * Keeps, for each event name, an ordered list of handlers with their keys, and calls them on
 * dispatch. Regist and UnRegist find entries by key, so an equal handler built later can remove
 * the first one. The dispatcher is created on first use and shared by all callers.
 */
#include "game/minigames/match3/EventDispatcher.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

#include "engine/core/Debug.h"

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

namespace {

std::string Fill(std::string format, const std::string (&values)[3]) {
    for (int i = 0; i < 3; ++i) {
        // Replaces the first occurrence of each mark: for values[0] = "EVENT_ADD_SCORE",
        // "Event:{0}" becomes "Event:EVENT_ADD_SCORE". A format without a mark simply skips that
        // value.
        const std::string mark = "{" + std::to_string(i) + "}";
        if (const auto at = format.find(mark); at != std::string::npos)
            format.replace(at, mark.size(), values[i]);
    }
    return format;
}

}  // namespace

EventDispatcher& EventDispatcher::instance() {
    if (!s_instance) s_instance = std::make_unique<EventDispatcher>();
    return *s_instance;
}

void EventDispatcher::Regist(const std::string& eventName, const MyEventHandler& handler) {
    if (!handler) return;
    Handlers& handlers = listeners[eventName];
    // The old entry goes first, so a handler registered twice is still called once per dispatch.
    std::erase_if(handlers, [&](const auto& entry) { return entry.first == handler.key(); });
    handlers.emplace_back(handler.key(), handler);
}

void EventDispatcher::UnRegist(const std::string& eventName, const MyEventHandler& handler) {
    if (!handler) return;
    // Uses find, since operator[] would add an empty list for an unknown name.
    const auto found = listeners.find(eventName);
    if (found == listeners.end()) return;
    std::erase_if(found->second, [&](const auto& entry) { return entry.first == handler.key(); });
    if (found->second.empty()) listeners.erase(found);
}

void EventDispatcher::DispatchEvent(const std::string& eventName, const EventArgs& objs) {
    const auto found = listeners.find(eventName);
    if (found == listeners.end() || found->second.empty()) return;
    // Handlers may change the list or erase the name while they run, which would invalidate
    // iterators into the original.
    const Handlers copy = found->second;
    for (const auto& [key, handler] : copy) {
        try {
            handler(objs);
        } catch (const std::exception& error) {
            // There is no stack trace to give in this language; the exception's type says where
            // to look.
            engine::Debug::LogError(Fill(szErrorMessage, {eventName, error.what(), typeid(error).name()}));
        } catch (...) {
            engine::Debug::LogError(Fill(szErrorMessage, {eventName, "unknown exception", "no type"}));
        }
    }
}

void EventDispatcher::ClearEvents(const std::string& eventName) { listeners.erase(eventName); }

std::size_t EventDispatcher::HandlerCount(std::string_view eventName) const {
    // The map's std::less<> comparator allows this lookup by string_view without building a
    // string.
    const auto found = listeners.find(eventName);
    return found == listeners.end() ? 0 : found->second.size();
}

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
