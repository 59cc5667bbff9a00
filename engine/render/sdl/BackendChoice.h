#pragma once

// SDL-private: included only by engine/render .cpp files.

#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlHandles.h"

namespace engine::sdl {

struct OpenedWindow {
    WindowPtr window;
    RendererPtr renderer;
    RendererBackend backend = RendererBackend::Software;
    std::string deviceName;
    std::string reason;  ///< why this backend, for the debug log
};

/// Opens the (hidden) window with the cheapest renderer that suits the machine: a GPU
/// renderer when a GPU device exists and GL is not a software rasteriser, otherwise the
/// software renderer presenting straight to the window (framebuffer acceleration off).
/// An explicitly requested backend is honoured when it can be created.
OpenedWindow OpenWindow(const RendererOptions& options, RendererBackend requested);

}  // namespace engine::sdl
