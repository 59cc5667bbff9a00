#pragma once

// SDL-private: included only by engine/render .cpp files, never by public headers.

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>

#include "engine/core/Errors.h"

namespace engine::sdl {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct FontDeleter {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

/// An EngineError with SDL's last error message appended.
inline EngineError Failure(const std::string& what) {
    const char* reason = SDL_GetError();
    return EngineError(what + ": " + (reason && *reason ? reason : "unknown SDL error"));
}

/// Holds one initialisation of SDL_ttf (it counts them) while alive.
class TtfLibrary {
public:
    TtfLibrary() {
        if (TTF_Init() != 0) throw Failure("Cannot start the font library");
    }
    ~TtfLibrary() { TTF_Quit(); }
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;
};

}  // namespace engine::sdl
