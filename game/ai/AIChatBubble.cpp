#include "game/ai/AIChatBubble.h"

#include <algorithm>
#include <cmath>

namespace AI {

float ChatBubbleWidth::preferredWidth() const {
    const engine::Text* label = text.TryGet();
    if (!label) return -1;
    // A whole pixel more than measured, so rounding never wraps the last character alone.
    return std::min(std::ceil(label->preferredWidth()) + 1 + padding, mostWidth);
}

}  // namespace AI
