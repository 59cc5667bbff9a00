/*
 * Drains SDL's event queue into translated window events and waits for new ones. Each event is
 * scaled from window units to output pixels, then handled or swallowed here before the callback
 * sees it. Waiting leaves the event queued, so a later PollEvents still delivers it.
 */
#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/sdl/EventTranslation.h"
#include "engine/render/sdl/RendererState.h"

namespace engine {
namespace {

// SDL hands the text of a long composition over to us.
struct ExtendedTextRelease {
    SDL_Event& event;
    // Runs on every loop pass, even after a continue, so the text lasts until deliver returns.
    ~ExtendedTextRelease() {
        if (event.type == SDL_TEXTEDITING_EXT) SDL_free(event.editExt.text);
    }
};

}  // namespace

void Renderer::PollEvents(const std::function<void(const WindowEvent&)>& deliver) {
    State& state = *m_state;
    bool closeDelivered = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        ExtendedTextRelease release{event};
        int windowWidth = 0, windowHeight = 0;
        SDL_GetWindowSize(state.window.get(), &windowWidth, &windowHeight);
        state.RefreshSize();
        sdl::PixelScale scale;
        // A 1280-unit window with 2560 output pixels gives 2; a zero size falls back to 1 instead
        // of dividing by zero.
        scale.x = windowWidth > 0 ? static_cast<float>(state.width) / windowWidth : 1;
        scale.y = windowHeight > 0 ? static_cast<float>(state.height) / windowHeight : 1;
        scale.outputWidth = state.width;
        scale.outputHeight = state.height;

        std::optional<WindowEvent> translated = sdl::Translate(event, scale);
        if (!translated) continue;
        switch (translated->kind) {
            case WindowEvent::Kind::KeyDown:
                if (translated->key == Key::F11) {
                    // Ignoring repeats stops a held key from flipping the mode back and forth.
                    if (!translated->repeat) ToggleFullScreen();
                    continue;
                }
                break;
            case WindowEvent::Kind::KeyUp:
                if (translated->key == Key::F11) continue;
                break;
            case WindowEvent::Kind::Resized:
                state.invalidated = true;
                translated->width = state.width;
                translated->height = state.height;
                break;
            case WindowEvent::Kind::Exposed:
                state.invalidated = true;
                break;
            case WindowEvent::Kind::Close:
                // Closing the only window also posts a quit event: report it once.
                if (closeDelivered) continue;
                closeDelivered = true;
                break;
            default:
                break;
        }
        if (deliver) deliver(*translated);
    }
}

bool Renderer::WaitForEvent(double seconds) {
    if (SDL_PollEvent(nullptr)) return true;
    // The negated test also turns away NaN.
    if (!(seconds > 0)) return false;
    // Rounding up makes 0.0002 s wait 1 ms, not 0; the one-day cap, 86,400,000 ms, fits an int.
    const int milliseconds = static_cast<int>(std::ceil(std::min(seconds, 86400.0) * 1000.0));
    return SDL_WaitEventTimeout(nullptr, milliseconds) != 0;
}

}  // namespace engine
