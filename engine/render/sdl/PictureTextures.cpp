/*
 * Caches textures per picture and decides when to decode, scale, reuse or drop them. Get and
 * GetSized find the picture's entry, look for a fitting copy, and otherwise have MakeCopy build
 * one from the pixels Decoded supplies. Use stamps whatever is handed out with a rising counter,
 * and EndFrame evicts by those stamps. Drawing therefore belongs between BeginFrame, which marks
 * where the frame's stamps start, and EndFrame. m_bytes must rise and fall with each surface and
 * texture held, or the budget loses its meaning.
 */
#include "engine/render/sdl/PictureTextures.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/render/sdl/PictureDecoding.h"

namespace engine::sdl {
namespace {

bool FullyOpaque(SDL_Surface* surface) {
    // Without alpha bits there is nothing to scan. Palette formats have no alpha mask either, but
    // their colours may be transparent, so they are converted and scanned.
    if (!surface->format->Amask && !SDL_ISPIXELFORMAT_INDEXED(surface->format->format)) return true;
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    // When in doubt the answer is not opaque, which costs blending but still draws correctly.
    if (!rgba) return false;
    SDL_LockSurface(rgba.get());
    bool opaque = true;
    for (int y = 0; y < rgba->h && opaque; ++y) {
        // Rows are stepped by pitch, since SDL may pad them beyond w * 4 bytes. In RGBA32 alpha is
        // the fourth byte on any byte order.
        const Uint8* row =
            static_cast<const Uint8*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(rgba.get());
    return opaque;
}

std::size_t PixelBytes(int width, int height) { return static_cast<std::size_t>(width) * height * 4; }

// How far apart two sizes are, as a scale factor either way; scaling up blurs, so a smaller
// copy counts as further away than a larger one.
double Distance(int width, int height, int wantedWidth, int wantedHeight) {
    // The square root of the area ratio gives one factor for both directions. For a wanted 200 ×
    // 200, a 100 × 100 copy has scale 2 and distance 2 * ln 2, about 1.39; a 400 × 400 copy has
    // scale 0.5 and distance about 0.69, so the larger one wins.
    const double scale =
        std::sqrt(static_cast<double>(wantedWidth) * wantedHeight / (static_cast<double>(width) * height));
    return scale > 1 ? 2 * std::log(scale) : -std::log(scale);
}

// glibc keeps what decoding freed in its heaps; past this much it is handed back.
constexpr std::size_t kTrimAfterBytes = 1 << 20;

}  // namespace

PictureTextures::PictureTextures(SDL_Renderer* renderer, std::size_t budgetBytes, bool resamples,
                                 Uint32 opaqueFormat)
    : m_renderer(renderer), m_budget(budgetBytes), m_resamples(resamples), m_opaqueFormat(opaqueFormat) {
    // Loaded here, on the render thread, before any other thread decodes.
    StartPictureDecoders();
}

PictureTextures::Entry& PictureTextures::Find(const std::shared_ptr<const PictureData>& picture) {
    auto found = m_entries.find(picture.get());
    // A dead entry at this address belonged to an earlier picture that was freed.
    if (found != m_entries.end() && found->second.picture.expired()) {
        // Forget comes before the erase, so that the dead picture's bytes leave m_bytes.
        Forget(found->second);
        m_entries.erase(found);
        found = m_entries.end();
    }
    if (found == m_entries.end()) {
        found = m_entries.emplace(picture.get(), Entry{}).first;
        found->second.picture = picture;
    }
    return found->second;
}

SDL_Surface* PictureTextures::Decoded(Entry& entry, const PictureData& picture) {
    if (entry.decoded) {
        entry.decodedUse = ++m_use;
        return entry.decoded.get();
    }
    if (entry.failed) return nullptr;
    try {
        // Pixels come from the zoom decode if one was started, then from those prepared ahead, and
        // only then from a decode on this thread. get() waits for an unfinished decode and
        // rethrows its error, which the catch below handles; it also empties the future.
        SurfacePtr surface = entry.decoding.valid() ? entry.decoding.get() : m_prepared->Take(&picture);
        if (!surface) surface = DecodePictureSurface(picture);
        ++m_decodes;
        if (const auto alive = entry.picture.lock()) m_prepared->MarkDrawn(alive);
        // One format for every copy: the software renderer's own, which SDL_SoftStretchLinear needs.
        if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SurfacePtr converted(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
            if (!converted) throw Failure("Cannot convert a decoded picture");
            // The surface replaced here was never in m_bytes, so only the trim counter hears of
            // it.
            m_freedSinceTrim += PixelBytes(surface->w, surface->h);
            surface = std::move(converted);
        }
        entry.opaque = FullyOpaque(surface.get());
        entry.width = surface->w;
        entry.height = surface->h;
        entry.decoded = std::move(surface);
        entry.decodedUse = ++m_use;
        // Only the decoded pixels are counted here; MakeCopy adds each texture's bytes itself.
        m_bytes += PixelBytes(entry.width, entry.height);
        // Decoding freed its working buffers, even when the pixels came from another thread.
        m_freedSinceTrim += PixelBytes(entry.width, entry.height);
    } catch (const EngineError& error) {
        entry.failed = true;
        Debug::LogError(std::string("A picture is not drawn: ") + error.what());
        return nullptr;
    }
    return entry.decoded.get();
}

PictureTextures::Copy* PictureTextures::FindCopy(Entry& entry, int width, int height) {
    for (Copy& copy : entry.copies) {
        if (copy.width == width && copy.height == height) return &copy;
    }
    return nullptr;
}

PictureTextures::Copy* PictureTextures::MakeCopy(Entry& entry, const PictureData& picture, int width,
                                                 int height) {
    SDL_Surface* decoded = Decoded(entry, picture);
    if (!decoded) return nullptr;
    // Get passes 0 × 0 because the picture's own size may be unknown until Decoded has run.
    if (width <= 0 || height <= 0) {
        width = decoded->w;
        height = decoded->h;
    }
    SurfacePtr scaled;
    SDL_Surface* source = decoded;
    if (width != decoded->w || height != decoded->h) {
        scaled.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        // A failed scaling leaves entry.failed unset, so GetSized can still fall back on another
        // copy.
        if (!scaled || SDL_SoftStretchLinear(decoded, nullptr, scaled.get(), nullptr) != 0) return nullptr;
        source = scaled.get();
    }
    // In the window's own format (without alpha) SDL copies an opaque picture without converting
    // each pixel, and scales it without an intermediate surface.
    SurfacePtr converted;
    if (entry.opaque && m_opaqueFormat != 0 && m_opaqueFormat != source->format->format) {
        converted.reset(SDL_ConvertSurfaceFormat(source, m_opaqueFormat, 0));
        // If the conversion fails, the unconverted source still serves.
        if (converted) source = converted.get();
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(m_renderer, source));
    if (!texture) {
        // Without a texture at its own size the picture cannot be drawn at all: not retried.
        if (width == decoded->w && height == decoded->h) {
            entry.failed = true;
            Debug::LogError(std::string("A picture is not drawn: ") +
                            Failure("Cannot make a texture of " + std::to_string(width) + " × " +
                                    std::to_string(height) + " pixels")
                                .what());
        }
        return nullptr;
    }
    // Set explicitly because SDL otherwise takes the blend mode from the surface, and that may be
    // a newly scaled or converted one.
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    if (!m_resamples || !entry.zoomed) {
        // Nothing is made from these pixels again unless the picture is zoomed.
        m_bytes -= PixelBytes(decoded->w, decoded->h);
        m_freedSinceTrim += PixelBytes(decoded->w, decoded->h);
        // This must follow the texture's creation, as source may point at these same pixels. From
        // here on decoded dangles, so only width and height are used.
        entry.decoded.reset();
    }
    m_bytes += PixelBytes(width, height);
    entry.copies.push_back(Copy{width, height, std::move(texture), 0});
    // Adding a copy can move the others in the vector, so Copy pointers obtained earlier are
    // invalid after this call.
    return &entry.copies.back();
}

PictureTextures::Texture PictureTextures::Use(Entry& entry, Copy& copy) {
    // The stamp protects the texture from eviction until the current frame has ended. The texture
    // pointer handed out is borrowed; the entry keeps ownership.
    copy.lastUse = ++m_use;
    return {copy.texture.get(), entry.opaque, copy.width, copy.height};
}

PictureTextures::Texture PictureTextures::Get(const std::shared_ptr<const PictureData>& picture) {
    Entry& entry = Find(picture);
    if (entry.failed) return {};
    // A width of 0 means the picture has not been decoded yet. Once known, the size outlives the
    // eviction of pixels and copies.
    if (entry.width > 0) {
        if (Copy* own = FindCopy(entry, entry.width, entry.height)) return Use(entry, *own);
    }
    Copy* made = MakeCopy(entry, *picture, 0, 0);
    return made ? Use(entry, *made) : Texture{};
}

bool PictureTextures::NoteAsked(Entry& entry, int width, int height) {
    // A size must have been asked for in this frame or the last to keep its run: one last asked
    // for in frame 10 is dropped in frame 12.
    std::erase_if(entry.asked, [this](const AskedSize& asked) { return asked.lastFrame + 1 < m_frame; });
    for (AskedSize& asked : entry.asked) {
        if (asked.width != width || asked.height != height) continue;
        if (asked.lastFrame + 1 < m_frame) asked.firstFrame = m_frame;
        asked.lastFrame = m_frame;
        // First asked for in frame 10, a size gives 12 - 10 + 1 = 3 in frame 12 and is steady.
        // Asking twice within a frame does not count twice.
        return asked.lastFrame - asked.firstFrame + 1 >= kSteadyFrames;
    }
    entry.asked.push_back(AskedSize{width, height, m_frame, m_frame});
    return kSteadyFrames <= 1;
}

PictureTextures::Texture PictureTextures::GetSized(const std::shared_ptr<const PictureData>& picture,
                                                   int width, int height) {
    Entry& entry = Find(picture);
    if (entry.failed) return {};
    // Noted before the search for an exact copy, so the run goes on counting even when a copy
    // exists.
    const bool steady = NoteAsked(entry, width, height);
    if (Copy* exact = FindCopy(entry, width, height)) return Use(entry, *exact);
    // A picture without copies gets one at once, as there is nothing to stand in for it.
    if (steady || entry.copies.empty()) {
        if (Copy* made = MakeCopy(entry, *picture, width, height)) return Use(entry, *made);
        if (entry.failed) return {};
        // No copy could be made at this size: the renderer scales one for good.
    }
    // Otherwise the size is still changing: the renderer scales the nearest copy until it settles.
    const bool moving = !steady && !entry.copies.empty();
    if (moving) {
        ++m_unsettled;
        entry.zoomed = true;
        // Its sharp copy, once the size holds, is made from these.
        if (m_resamples && !entry.decoded && !entry.decoding.valid()) {
            // The lambda holds the picture itself, which keeps its bytes alive during the decode.
            // Decoded collects the result; until then it is not counted in m_bytes.
            entry.decoding =
                std::async(std::launch::async, [picture] { return DecodePictureSurface(*picture); });
        }
    }
    Copy* nearest = nullptr;
    double distance = 0;
    for (Copy& copy : entry.copies) {
        const double d = Distance(copy.width, copy.height, width, height);
        if (!nearest || d < distance) {
            nearest = &copy;
            distance = d;
        }
    }
    // No copy exists and none could be made at this size, so the picture's own size is tried.
    if (!nearest) return Get(picture);
    Texture texture = Use(entry, *nearest);
    texture.standIn = moving;
    return texture;
}

void PictureTextures::BeginFrame() {
    ++m_frame;
    m_unsettled = 0;
    // If 40 uses have been counted, stamps from 41 on belong to the new frame.
    m_frameFirstUse = m_use + 1;
}

void PictureTextures::EndFrame() {
    // Least recently used first; what this frame used stays whatever the budget.
    while (m_bytes > m_budget) {
        Entry* oldestEntry = nullptr;
        Copy* oldestCopy = nullptr;
        // Only stamps below the frame's first one can win the search. When none is left, the loop
        // stops even if the budget is still exceeded.
        std::uint64_t oldest = m_frameFirstUse;
        for (auto& [key, entry] : m_entries) {
            if (entry.decoded && entry.decodedUse < oldest) {
                oldest = entry.decodedUse;
                oldestEntry = &entry;
                // A null oldestCopy says that the entry's decoded pixels are the ones to go.
                oldestCopy = nullptr;
            }
            for (Copy& copy : entry.copies) {
                if (copy.lastUse < oldest) {
                    oldest = copy.lastUse;
                    oldestEntry = &entry;
                    oldestCopy = &copy;
                }
            }
        }
        if (!oldestEntry) break;
        if (oldestCopy) {
            // The size is read before the erase destroys the copy that oldestCopy points to.
            Release(PixelBytes(oldestCopy->width, oldestCopy->height));
            std::erase_if(oldestEntry->copies,
                          [oldestCopy](const Copy& copy) { return &copy == oldestCopy; });
        } else {
            Release(PixelBytes(oldestEntry->decoded->w, oldestEntry->decoded->h));
            oldestEntry->decoded.reset();
        }
    }
    // The threshold of 1048576 bytes equals one 512 × 512 picture at four bytes a pixel. Checking
    // here limits trimming to once per EndFrame.
    if (m_freedSinceTrim >= kTrimAfterBytes) {
        malloc_trim(0);
        m_freedSinceTrim = 0;
    }
}

void PictureTextures::Release(std::size_t bytes) {
    m_bytes -= bytes;
    m_freedSinceTrim += bytes;
}

void PictureTextures::Forget(Entry& entry) {
    // The entry itself stays in the map; callers erase it afterwards.
    if (entry.decoded) Release(PixelBytes(entry.decoded->w, entry.decoded->h));
    for (const Copy& copy : entry.copies) Release(PixelBytes(copy.width, copy.height));
    entry.decoded.reset();
    entry.copies.clear();
}

void PictureTextures::EvictDead() {
    m_prepared->EvictDead();
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.picture.expired()) {
            Forget(it->second);
            // erase returns the next entry, so the loop advances only when nothing was removed.
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

std::size_t PictureTextures::size() const {
    // Entries that failed or lost all their copies to eviction are not counted.
    return static_cast<std::size_t>(std::count_if(
        m_entries.begin(), m_entries.end(), [](const auto& item) { return !item.second.copies.empty(); }));
}

std::size_t PictureTextures::scaledCount() const {
    std::size_t count = 0;
    for (const auto& [key, entry] : m_entries) {
        for (const Copy& copy : entry.copies) {
            if (copy.width != entry.width || copy.height != entry.height) ++count;
        }
    }
    return count;
}

}  // namespace engine::sdl
