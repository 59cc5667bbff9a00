/*
 * Draws a decoded picture into a target texture of a temporary software renderer and reads the
 * pixels back. The canvas, the renderer and the textures each need the one before; their handles
 * release them in reverse order, also when a step throws.
 */
#include "engine/render/RenderTargetCopy.h"

#include <SDL.h>

#include <cstring>

#include "engine/render/sdl/PictureDecoding.h"
#include "engine/render/sdl/SdlHandles.h"

namespace engine {

PixelImage CopyThroughRenderTarget(const PictureData& picture) {
    const sdl::SurfacePtr source = sdl::DecodePictureSurface(picture);
    const int width = source->w;
    const int height = source->h;
    // The software renderer draws into a surface; a target texture on it is the render target.
    sdl::SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32));
    if (!canvas) throw sdl::Failure("No surface for the copy's renderer");
    // One pixel of canvas is enough, because the picture is drawn into the target texture instead.
    sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(canvas.get()));
    if (!renderer) throw sdl::Failure("No software renderer for the copy");
    sdl::TexturePtr texture(SDL_CreateTextureFromSurface(renderer.get(), source.get()));
    if (!texture) throw sdl::Failure("The picture could not become a texture");
    sdl::TexturePtr target(
        SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!target)
        throw sdl::Failure("No render target of " + std::to_string(width) + " × " + std::to_string(height));
    if (SDL_SetRenderTarget(renderer.get(), target.get()) != 0)
        throw sdl::Failure("The render target cannot be drawn into");
    // Blending would multiply the colour by alpha over the transparent start: red 255 at alpha 128
    // would be stored as 128. Without it, all four channels are copied as they are.
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 0);
    SDL_RenderClear(renderer.get());
    // Null rectangles mean the whole texture onto the whole target; both have the same size, so
    // nothing is scaled.
    if (SDL_RenderCopy(renderer.get(), texture.get(), nullptr, nullptr) != 0)
        throw sdl::Failure("The picture could not be drawn into the render target");
    PixelImage copy;
    copy.width = width;
    copy.height = height;
    copy.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // The pitch of width * 4 matches the unpadded rows of PixelImage.
    if (SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, copy.rgba.data(), width * 4) !=
        0)
        throw sdl::Failure("The render target could not be read back");
    SDL_SetRenderTarget(renderer.get(), nullptr);
    return copy;
}

}  // namespace engine
