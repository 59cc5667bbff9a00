#pragma once

namespace engine {

/// The size of the window (or the offscreen target) in pixels, kept by the engine
/// and updated by the window backend.
struct DisplayState {
    int width = 1280;
    int height = 720;
};

}  // namespace engine
