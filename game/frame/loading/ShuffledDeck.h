#pragma once

#include <vector>

namespace GameManager {

/// Hands out the entries 0 … count − 1 in a random order, each once per round, so that any
/// `count` draws in a row show every entry. A new round never starts with the entry the last
/// round ended on, so no entry shows twice running. Random source: Common::GameAPI.
class ShuffledDeck {
public:
    /// The next entry of [0, count); −1 when count ≤ 0. A different count starts a new round.
    int Draw(int count);

private:
    void Shuffle(int count);

    std::vector<int> m_left;  ///< drawn from the back
    int m_count = 0;
    int m_last = -1;
};

}  // namespace GameManager
