#pragma once

#include <string>
#include <vector>

namespace plotcheck {

/// A plot as far as unlocking goes.
struct UnlockRule {
    std::string id;
    std::vector<std::string> neededPlots;  ///< "plot" requirements: these ids must be done
    std::vector<float> loveBelow;          ///< "love" requirements: each must be strictly below LoveLevel
    std::vector<float> rewardLove;         ///< "love" amounts added at the first completion, in order
};

struct UnlockOutcome {
    std::vector<bool> everUnlocked;  ///< per rule
    float highestLoveLevel = 0;      ///< the most affection any point of the play-through had
};

/// Plays through the catalogue from a new save record (LoveLevel 0, nothing done): again and again,
/// completes the first plot in catalogue order that is unlocked and not done yet (plots that lower
/// the affection only when no other one is left), adding its reward with the save record's float
/// arithmetic; a plot whose id is already done grants nothing. Reports which plots were ever
/// unlocked on the way.
UnlockOutcome SimulateUnlocks(const std::vector<UnlockRule>& rules);

}  // namespace plotcheck
