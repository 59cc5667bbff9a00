#pragma once

namespace ScenesScripts::MiniGame::Jump {

/// The longest run in metres, kept in the player's settings store (section "MiniGame_Jump",
/// key "BestDistance"), so it outlives the app.
class JumpBestDistance {
public:
    static constexpr const char* Section = "MiniGame_Jump";
    static constexpr const char* Key = "BestDistance";

    /// The best so far; 0 without a store or a readable entry (a damaged entry is logged).
    static int Read();
    /// Keeps `metres` when it beats the best. A store that cannot be written keeps its old
    /// best; the failure goes to the debug log. Returns whether it became the best.
    static bool Offer(int metres);
};

}  // namespace ScenesScripts::MiniGame::Jump
