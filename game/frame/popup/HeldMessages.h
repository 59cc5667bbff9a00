#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "engine/async/Routine.h"
#include "engine/core/ProcessState.h"

namespace Common {

/// Messages the player must not miss, wherever in the app they arise: a message pop-up
/// (PopupManager::PopMessage) shown at once when the screen the player is on stays, otherwise
/// held and shown, in the order they came, as soon as such a screen is up. Screens that only
/// pass by are the logo scene (the first scene of the build) and any scene that a loading
/// switch is replacing: a pop-up made there would go with them a moment later, unread.
/// Main thread only.
class HeldMessages {
public:
    static void PopMessage(std::string title, std::string content);

    /// True when a pop-up made now would stay on screen until the player closes it.
    static bool ScreenStays();
    /// Messages waiting for a screen that stays.
    static std::size_t HeldCount() { return Held.size(); }

    /// The key ProcessRoutines knows the routine by that shows held messages.
    static constexpr std::string_view ShowingKey = "HeldMessages.ShowWhenSeen";

private:
    struct Message {
        std::string title;
        std::string content;
    };
    static void ShowHeld();
    static engine::Routine ShowWhenSeen();

    static inline std::deque<Message> Held;
    static inline engine::ProcessStateReset HeldReset{Held};
};

}  // namespace Common
