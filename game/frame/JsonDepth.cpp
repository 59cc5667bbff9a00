/*
 * Walks the text once, counting open brackets outside strings, and stops at the first one past the
 * limit.
 */
#include "game/frame/JsonDepth.h"

namespace Common {

bool JsonNestsDeeperThan(std::string_view text, std::size_t mostDepth) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Depth equal to the limit is accepted: with a limit of 2, "[[" passes and "[[["
            // returns true.
            if (++depth > mostDepth) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The count is unsigned; the check for depth > 0 keeps a stray closing bracket from
            // wrapping it round.
            --depth;
        }
    }
    return false;
}

}  // namespace Common
