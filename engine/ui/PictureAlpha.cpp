/*
 * Turns encoded picture bytes into one opacity byte per pixel: SDL_image decodes them, SDL
 * converts the result to a known layout, and the alpha bytes are copied out. Lookups read only
 * that copy, so no SDL surface outlives the decoding.
 */
#include "engine/ui/PictureAlpha.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "engine/core/Errors.h"

namespace engine {

float AlphaMask::At(int x, int y) const {
    // Without the check, x equal to width would read the first pixel of the next row.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)] /
           255.0f;
}

std::shared_ptr<const AlphaMask> DecodeAlphaMask(const PictureData& picture) {
    SDL_RWops* stream = SDL_RWFromConstMem(picture.bytes.data(), static_cast<int>(picture.bytes.size()));
    if (!stream) throw EngineError(std::string("Cannot read picture bytes: ") + SDL_GetError());
    // The argument 1 makes SDL_image close the stream, on failure too. A null type lets it detect
    // the format from the bytes.
    SDL_Surface* decoded = IMG_LoadTyped_RW(stream, 1, picture.format == "svg" ? "SVG" : nullptr);
    if (!decoded) throw EngineError("Cannot decode " + picture.format + " picture: " + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the result is tested, so the throw below does not leak it.
    SDL_FreeSurface(decoded);
    if (!rgba) throw EngineError(std::string("Cannot convert picture pixels: ") + SDL_GetError());

    auto mask = std::make_shared<AlphaMask>();
    mask->width = rgba->w;
    mask->height = rgba->h;
    mask->alpha.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // Surface rows lie pitch bytes apart, which may exceed width * 4, while the mask is packed
        // without gaps.
        const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            // RGBA32 is byte order R, G, B, A whatever the machine's endianness.
            mask->alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) +
                        static_cast<std::size_t>(x)] = row[x * 4 + 3];
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return mask;
}

}  // namespace engine
