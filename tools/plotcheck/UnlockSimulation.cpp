/*
 * Repeats rounds over the rules: each round scans them all for those whose requirements hold,
 * completes one, and the loop ends when a round finds none. A rule is completed at most once, so
 * the loop must end.
 */
#include "tools/plotcheck/UnlockSimulation.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace plotcheck {

UnlockOutcome SimulateUnlocks(const std::vector<UnlockRule>& rules) {
    UnlockOutcome outcome;
    outcome.everUnlocked.assign(rules.size(), false);
    float loveLevel = 0;
    std::set<std::string> done;
    std::vector<bool> completed(rules.size(), false);
    const auto holds = [&](const UnlockRule& rule) {
        for (const std::string& plot : rule.neededPlots) {
            if (done.count(plot) == 0) return false;
        }
        return std::all_of(rule.loveBelow.begin(), rule.loveBelow.end(),
                           [&](float threshold) { return threshold < loveLevel; });
    };
    const auto lowers = [](const UnlockRule& rule) {
        return std::accumulate(rule.rewardLove.begin(), rule.rewardLove.end(), 0.0) < 0;
    };
    for (;;) {
        std::size_t next = rules.size();
        for (std::size_t index = 0; index < rules.size(); ++index) {
            if (completed[index] || !holds(rules[index])) continue;
            // Marked even if another rule is chosen, since a later drop in the level could close
            // this one again.
            outcome.everUnlocked[index] = true;
            // With rewards -1, +2 and +3 all open, index 1 replaces index 0 and index 2 does not
            // replace it.
            if (next == rules.size() || (lowers(rules[next]) && !lowers(rules[index]))) next = index;
        }
        if (next == rules.size()) break;
        completed[next] = true;
        // The insert fails for a repeated id: that rule still counts as completed, but its reward
        // is not added.
        if (done.insert(rules[next].id).second) {
            for (float love : rules[next].rewardLove) loveLevel += love;
        }
        outcome.highestLoveLevel = std::max(outcome.highestLoveLevel, loveLevel);
    }
    return outcome;
}

}  // namespace plotcheck
