/*
 * Deals indices from a shuffled pile: Draw takes from the back and has Shuffle refill an empty
 * pile, while m_last carries the last dealt entry into the next round.
 */
#include "game/frame/loading/ShuffledDeck.h"

#include <numeric>
#include <utility>

#include "game/frame/GameAPI.h"

namespace GameManager {

int ShuffledDeck::Draw(int count) {
    if (count <= 0) return -1;
    if (count != m_count) {
        // Emptying the pile forces the reshuffle below; m_last belongs to the old range.
        m_left.clear();
        m_last = -1;
    }
    if (m_left.empty()) Shuffle(count);
    m_last = m_left.back();
    m_left.pop_back();
    return m_last;
}

void ShuffledDeck::Shuffle(int count) {
    m_count = count;
    m_left.resize(static_cast<std::size_t>(count));
    std::iota(m_left.begin(), m_left.end(), 0);
    // Fisher–Yates; a failed draw leaves that entry where it is.
    for (int i = count - 1; i > 0; --i) {
        const int j = Common::GameAPI::GetRandomInAB(0, i + 1);
        if (j >= 0) std::swap(m_left[static_cast<std::size_t>(i)], m_left[static_cast<std::size_t>(j)]);
    }
    // After a round ending on 2, a pile of {0, 1, 2} becomes {2, 1, 0}, so 0 comes next.
    if (count > 1 && m_left.back() == m_last) std::swap(m_left.back(), m_left.front());
}

}  // namespace GameManager
