/*
 * Converts between SDL surfaces and tightly packed RGBA bytes, and between those bytes and PNG
 * data. Loading goes from a file's bytes through DecodePicture to FromSurface, which brings any
 * surface format to the one layout that PixelImage uses. Saving goes through EncodePng, which lets
 * SDL_image write into a string in memory, and then through an atomic file write. The stream
 * callbacks of StringSink keep no state of their own: they share a string and a write position,
 * both locals of EncodePng, through two pointers stored in the stream.
 */
#include "engine/render/PixelImage.h"

#include <SDL_image.h>

#include <cstring>

#include "engine/io/AtomicFileWriter.h"
#include "engine/render/sdl/PictureDecoding.h"
#include "engine/render/sdl/SdlHandles.h"

namespace engine {
namespace {

// RGBA32 means the byte order R, G, B, A in memory on any endianness, so the converted bytes can
// be copied unchanged. The source surface stays the caller's.
PixelImage FromSurface(SDL_Surface* source) {
    sdl::SurfacePtr converted(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) throw sdl::Failure("Cannot convert pixels");
    PixelImage image;
    image.width = converted->w;
    image.height = converted->h;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    SDL_LockSurface(converted.get());
    for (int y = 0; y < image.height; ++y) {
        // Rows are copied one at a time because the surface's pitch may be larger than width * 4.
        // An image 3 pixels wide takes 12 bytes a row here, whatever step the surface uses.
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4,
                    static_cast<const std::uint8_t*>(converted->pixels) +
                        static_cast<std::size_t>(y) * converted->pitch,
                    static_cast<std::size_t>(image.width) * 4);
    }
    SDL_UnlockSurface(converted.get());
    return image;
}

// An SDL stream that appends everything written to a string.
struct StringSink {
    static Sint64 Size(SDL_RWops* stream) { return static_cast<Sint64>(Target(stream).size()); }
    // With 50 bytes written, RW_SEEK_END and an offset of -8 give position 42. A target before the
    // start returns -1 and leaves the position alone. A target past the end is accepted, and the
    // next Write fills the gap with zeros.
    static Sint64 Seek(SDL_RWops* stream, Sint64 offset, int whence) {
        Sint64& position = Position(stream);
        const Sint64 size = Size(stream);
        const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? position : size;
        if (base + offset < 0) return SDL_SetError("seek before the start");
        position = base + offset;
        return position;
    }
    static size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    // Overwrites at the position and grows the string when the data passes its end, so an encoder
    // may seek back and patch earlier bytes. With 10 bytes held and position 8, writing 4 bytes
    // grows the string to 12. The result counts items, not bytes, as SDL expects.
    static size_t Write(SDL_RWops* stream, const void* data, size_t size, size_t count) {
        std::string& target = Target(stream);
        Sint64& position = Position(stream);
        const std::size_t bytes = size * count;
        if (target.size() < static_cast<std::size_t>(position) + bytes) target.resize(position + bytes);
        std::memcpy(target.data() + position, data, bytes);
        position += static_cast<Sint64>(bytes);
        return count;
    }
    // Frees the stream structure alone; the string and the position belong to EncodePng.
    static int Close(SDL_RWops* stream) {
        SDL_FreeRW(stream);
        return 0;
    }
    static std::string& Target(SDL_RWops* stream) {
        return *static_cast<std::string*>(stream->hidden.unknown.data1);
    }
    static Sint64& Position(SDL_RWops* stream) { return *static_cast<Sint64*>(stream->hidden.unknown.data2); }
};

}  // namespace

PixelImage::Pixel PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        throw EngineError("Pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the " +
                          std::to_string(width) + " × " + std::to_string(height) + " image");
    }
    // In an image 10 pixels wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* pixel = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

PixelImage DecodePicture(const PictureData& picture) {
    sdl::SurfacePtr surface = sdl::DecodePictureSurface(picture);
    return FromSurface(surface.get());
}

std::string EncodePng(const PixelImage& image) {
    // The surface made below takes the pointer and pitch on trust, so a vector too short for the
    // stated size would be read past its end.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        throw EngineError("Cannot encode a PNG of " + std::to_string(image.width) + " × " +
                          std::to_string(image.height) + " pixels from " + std::to_string(image.rgba.size()) +
                          " bytes");
    }
    // The surface borrows the image's bytes instead of copying them, so the image must outlive it.
    // The cast is there because SDL takes a non-const pointer.
    sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()),
                                                               image.width, image.height, 32, image.width * 4,
                                                               SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw sdl::Failure("Cannot wrap pixels for PNG encoding");
    std::string bytes;
    Sint64 position = 0;
    SDL_RWops* sink = SDL_AllocRW();
    if (!sink) throw sdl::Failure("Cannot make a PNG stream");
    sink->size = StringSink::Size;
    sink->seek = StringSink::Seek;
    sink->read = StringSink::Read;
    sink->write = StringSink::Write;
    sink->close = StringSink::Close;
    sink->type = SDL_RWOPS_UNKNOWN;
    // Target reads data1 and Position reads data2, so these two must not be swapped.
    sink->hidden.unknown.data1 = &bytes;
    sink->hidden.unknown.data2 = &position;
    // The last argument hands the stream to SDL_image, which closes it through StringSink::Close,
    // so it is not freed here.
    if (IMG_SavePNG_RW(surface.get(), sink, 1) != 0) throw sdl::Failure("Cannot encode PNG");
    return bytes;
}

void SavePng(const PixelImage& image, const std::filesystem::path& path) {
    WriteFileAtomically(path, EncodePng(image));
}

PixelImage LoadPng(const std::filesystem::path& path) {
    PictureData picture;
    // Reading stays outside the try block, so its exceptions keep their own type and text;
    // decoding errors get the path put in front.
    picture.bytes = ReadWholeFile(path);
    picture.format = "png";
    try {
        return DecodePicture(picture);
    } catch (const EngineError& error) {
        throw EngineError("'" + path.string() + "': " + error.what());
    }
}

}  // namespace engine
