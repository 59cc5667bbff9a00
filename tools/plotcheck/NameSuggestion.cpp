/*
 * Guesses which known name a misspelt one stands for and words the guess for a message.
 * SuggestName first looks for a name that differs only in case, then for the smallest edit
 * distance; DidYouMean turns its answer into text.
 */
#include "tools/plotcheck/NameSuggestion.h"

#include <algorithm>
#include <cctype>

namespace plotcheck {
namespace {

// std::tolower is undefined for negative values other than EOF, and a plain char can be negative,
// hence the cast to unsigned char first.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// Levenshtein distance without regard to case, kept in two rows. While row i is filled,
// previous[j] is the cost of turning the first i - 1 characters of a into the first j of b. After
// the swap the finished row is in previous, which also holds the right answer when a is empty.
// "Spek" to "Speak" costs 1.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> previous(b.size() + 1);
    std::vector<std::size_t> current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t substitution = previous[j - 1] + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        std::swap(previous, current);
    }
    return previous[b.size()];
}

}  // namespace

std::optional<std::string> SuggestName(std::string_view written, const std::vector<std::string_view>& known) {
    for (std::string_view name : known) {
        if (EqualIgnoringCase(written, name)) return std::string(name);
    }
    // Short names are too easily "close" to each other for a guess to help.
    constexpr std::size_t kMaximumEdits = 2;
    if (written.size() <= kMaximumEdits + 1) return std::nullopt;
    std::optional<std::string> best;
    // Starting one above the limit lets the strict comparison accept distances up to 2, and on a
    // tie the name listed first in known stays.
    std::size_t bestDistance = kMaximumEdits + 1;
    for (std::string_view name : known) {
        const std::size_t distance = EditDistance(written, name);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = std::string(name);
        }
    }
    return best;
}

std::string DidYouMean(std::string_view written, const std::vector<std::string_view>& known) {
    const auto suggestion = SuggestName(written, known);
    return suggestion ? " (did you mean " + *suggestion + "?)" : "";
}

std::string JoinNames(const std::vector<std::string_view>& names) {
    std::string joined;
    for (std::string_view name : names) {
        if (!joined.empty()) joined += ", ";
        joined += name;
    }
    return joined;
}

}  // namespace plotcheck
