#include "engine/text/Font.h"

#include <mutex>

namespace engine {
namespace {
// The installed font the renderer opened, shared by every text of the process.
std::mutex g_fontMutex;
std::shared_ptr<const Font> g_defaultFont;
}  // namespace

std::shared_ptr<const Font> Font::Default() {
    std::lock_guard lock(g_fontMutex);
    if (!g_defaultFont) g_defaultFont = std::make_shared<FixedFont>();
    return g_defaultFont;
}

void Font::SetDefault(std::shared_ptr<const Font> font) {
    std::lock_guard lock(g_fontMutex);
    g_defaultFont = std::move(font);
}

float FixedFont::Advance(char32_t codepoint, float size, bool bold) const {
    const bool wide = codepoint >= 0x1100 && !(codepoint >= 0xFF61 && codepoint <= 0xFFDC);
    return size * (wide ? 1.0f : 0.5f) + (bold ? size * 0.05f : 0.0f);
}

}  // namespace engine
