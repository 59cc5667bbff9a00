#pragma once

// SDL-private: included only by engine/render .cpp files.

#include <future>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/core/Resources.h"
#include "engine/render/sdl/SdlHandles.h"

namespace engine::sdl {

/// Pictures decoded ahead of their first draw, each on a thread of its own, so that a new
/// screen's first frame mostly uploads pixels. Preparing never holds up the caller (a scene
/// load); a draw that comes before the pixels are ready waits for them instead of decoding the
/// picture a second time. Thread-safe.
class PreparedPictures {
public:
    ~PreparedPictures();

    /// Starts decoding the picture's pixels; nothing happens when it is already prepared.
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
    std::mutex m_mutex;
    std::unordered_map<const PictureData*, std::future<SurfacePtr>> m_prepared;
    std::unordered_map<const PictureData*, std::weak_ptr<const PictureData>> m_drawn;
};

}  // namespace engine::sdl
