#pragma once

#include <cstddef>
#include <string_view>

namespace Common {

/// The deepest nesting of arrays and objects accepted in JSON from outside the app (game-service
/// replies, the save file): far beyond any real record, and far within what the recursive copying and
/// writing of a parsed document can take on the stack.
inline constexpr std::size_t kMostJsonDepth = 256;

/// True when `text` nests arrays and objects deeper than `mostDepth`. Brackets inside strings do not
/// count. One pass without recursion, done before parsing; for text that is not JSON the answer means
/// nothing, and the parser refuses that text anyway.
bool JsonNestsDeeperThan(std::string_view text, std::size_t mostDepth = kMostJsonDepth);

}  // namespace Common
