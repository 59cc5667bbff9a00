/*
 * Decodes PNG and SVG bytes held in memory into SDL surfaces, reporting bad input by exception.
 */
#include "engine/render/sdl/PictureDecoding.h"

#include <SDL_image.h>

namespace engine::sdl {

SurfacePtr DecodePictureSurface(const PictureData& picture) {
    if (picture.format != "png" && picture.format != "svg") {
        throw EngineError("Cannot decode a picture of format '" + picture.format + "' (png or svg expected)");
    }
    if (picture.bytes.empty()) throw EngineError("Cannot decode an empty " + picture.format + " picture");
    // The stream reads the picture's bytes in place, so they must stay alive until decoding ends.
    SDL_RWops* stream = SDL_RWFromConstMem(picture.bytes.data(), static_cast<int>(picture.bytes.size()));
    if (!stream) throw Failure("Cannot read " + picture.format + " bytes");
    // The 1 makes SDL_image close the stream, even when decoding fails.
    SurfacePtr surface(IMG_LoadTyped_RW(stream, 1, picture.format == "svg" ? "SVG" : "PNG"));
    if (!surface) throw Failure("Cannot decode " + picture.format + " picture");
    return surface;
}

void StartPictureDecoders() { IMG_Init(IMG_INIT_PNG); }

}  // namespace engine::sdl
