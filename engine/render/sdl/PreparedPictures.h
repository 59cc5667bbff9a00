#pragma once

// SDL-private: included only by engine/render .cpp files.

#include <future>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/core/Resources.h"
#include "engine/render/sdl/SdlHandles.h"

namespace engine::sdl {

/// Pictures decoded ahead of their first draw, on the threads that ask for them (a scene
/// load's workers), so that a new screen's first frame mostly uploads pixels. A draw that
/// comes while a picture is still being decoded waits for those pixels instead of decoding the
/// picture a second time. Thread-safe.
class PreparedPictures {
public:
    /// Decodes the picture's pixels on the calling thread and returns once they are ready (or
    /// failed to decode). When another thread is decoding the same picture it waits for that
    /// one; a picture already prepared or drawn returns at once.
    void Prepare(const std::shared_ptr<const PictureData>& picture);
    /// The pixels prepared for this picture (waiting for them if need be), or null when none
    /// were prepared or they did not decode (the draw then decodes and reports it). Each is
    /// handed out once.
    SurfacePtr Take(const PictureData* picture);
    /// The picture has a texture now: preparing it again would only hold its pixels twice.
    void MarkDrawn(const std::shared_ptr<const PictureData>& picture);
    /// Forgets drawn pictures that nobody holds any more.
    void EvictDead();

private:
    struct Slot {
        /// Keeps the picture's address its own until the pixels are taken.
        std::shared_ptr<const PictureData> picture;
        std::promise<void> decoded;
        std::shared_future<void> ready;
        SurfacePtr surface;  ///< written before `decoded` is set, read after `ready`
    };

    std::mutex m_mutex;
    std::unordered_map<const PictureData*, std::shared_ptr<Slot>> m_prepared;
    std::unordered_map<const PictureData*, std::weak_ptr<const PictureData>> m_drawn;
};

}  // namespace engine::sdl
