#pragma once

#include <stdlib.h>

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/TtfFont.h"

namespace engine::render_testing {

/// The interface font, opened once for every test that draws text.
inline std::shared_ptr<TtfFont> SharedFont() {
    static const std::shared_ptr<TtfFont> font = TtfFont::OpenInterfaceFont();
    return font;
}

/// Options for a small renderer on SDL's offscreen driver (no display, no GPU).
inline RendererOptions Offscreen(int width = 320, int height = 180) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    ::unsetenv("VELKIE_RENDERER");
    RendererOptions options;
    options.offscreen = true;
    options.width = width;
    options.height = height;
    options.font = SharedFont();
    options.installDefaultFont = false;
    return options;
}

}  // namespace engine::render_testing
