/*
 * Opens the window and its SDL renderer, choosing between accelerated and software drawing.
 * OpenWindow settles the cases that need no probing first, then tries acceleration, and falls back
 * to OpenSoftware when that fails or, in automatic mode, when GL turns out to be a software
 * rasteriser. The result holds the window, its renderer, the backend, a device name and the reason
 * for the choice.
 */
#include "engine/render/sdl/BackendChoice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/render/WindowPlacement.h"

namespace engine::sdl {
namespace {

// Without a device node there is no GPU to find, and probing GL would only load
// Mesa's software rasteriser (tens of megabytes, and a slower path than ours).
bool HasGpuDeviceNode() {
    // With an error_code, a missing /dev/dri gives an empty range instead of an exception, and the
    // search goes on to /dev/nvidiactl.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    return std::filesystem::exists("/dev/nvidiactl", error);
}

// A window bigger than the screen would open partly off it (at x = −128 for 1280 on 1024). An
// offscreen target has no screen to fit: it is the size asked for.
DesktopArea FirstWindowArea(const RendererOptions& options) {
    SDL_Rect usable{};
    // A nonzero result means SDL could not give the bounds of the first display; the requested
    // size then stands, at least 1 × 1, and SDL centres the window.
    if (options.offscreen || SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, options.width),
                std::max(1, options.height)};
    }
    return PlaceWindow(options.width, options.height, {usable.x, usable.y, usable.w, usable.h});
}

WindowPtr CreateWindow(const RendererOptions& options, Uint32 extraFlags) {
    // Starts hidden, so a window that TryAccelerated opens and then discards is not shown.
    Uint32 flags = SDL_WINDOW_HIDDEN | extraFlags;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const DesktopArea area = FirstWindowArea(options);
    WindowPtr window(SDL_CreateWindow(options.title.c_str(), area.x, area.y, area.width, area.height, flags));
    if (!window) throw Failure("Cannot open a window");
    if (options.resizable && !options.offscreen) {
        // The area may have been shrunk to the screen, so it caps the minimum: a minimum width of
        // 800 in a 640-wide area becomes 640. A larger minimum would force the window back past
        // the usable area.
        SDL_SetWindowMinimumSize(window.get(), std::min(options.minimumWidth, area.width),
                                 std::min(options.minimumHeight, area.height));
    }
    return window;
}

// Needs a current GL context, which SDL's OpenGL renderers set up when created. The function is
// looked up at run time, so nothing here links against GL; a missing function or name gives an
// empty string.
std::string GlRendererString() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

// The accelerated renderer with the GL renderer's name, or nothing when SDL has none.
std::optional<OpenedWindow> TryAccelerated(const RendererOptions& options) {
    WindowPtr window = CreateWindow(options, SDL_WINDOW_OPENGL);
    RendererPtr renderer(
        SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    // Returning lets go of the window too, so the software path starts with a fresh one made
    // without the OpenGL flag.
    if (!renderer) return std::nullopt;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer.get(), &info);
    // Drawing into textures is a requirement: a renderer without it counts as unavailable.
    if ((info.flags & SDL_RENDERER_TARGETTEXTURE) == 0) return std::nullopt;
    // glGetString has an answer only for SDL's OpenGL renderers; the others keep SDL's own driver
    // name.
    std::string name = std::string(info.name).starts_with("opengl") ? GlRendererString() : info.name;
    if (name.empty()) name = info.name;
    OpenedWindow opened;
    opened.window = std::move(window);
    opened.renderer = std::move(renderer);
    opened.backend = RendererBackend::Accelerated;
    opened.deviceName = std::move(name);
    return opened;
}

OpenedWindow OpenSoftware(const RendererOptions& options, std::string reason) {
    // Set before the window exists, so that SDL does not present the software renderer's window
    // surface through a 3D renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    OpenedWindow opened;
    opened.window = CreateWindow(options, 0);
    opened.renderer.reset(SDL_CreateRenderer(opened.window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!opened.renderer) throw Failure("Cannot start the software renderer");
    opened.backend = RendererBackend::Software;
    const char* driver = SDL_GetCurrentVideoDriver();
    opened.deviceName = std::string("software (") + (driver ? driver : "no video driver") + ")";
    opened.reason = std::move(reason);
    return opened;
}

}  // namespace

}  // namespace engine::sdl

namespace engine {

// Matches in lower case and anywhere in the name, since drivers put details around it: "Mesa
// LLVMpipe" counts as software.
bool IsSoftwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"}) {
        if (lower.find(software) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine

namespace engine::sdl {

// Automatic runs through every check. An explicit request for acceleration skips the offscreen and
// device checks and accepts a GL software rasteriser; it ends in software, with a warning, only
// when no accelerated renderer opens.
OpenedWindow OpenWindow(const RendererOptions& options, RendererBackend requested) {
    if (requested == RendererBackend::Software) return OpenSoftware(options, "software renderer requested");
    if (requested == RendererBackend::Automatic) {
        if (options.offscreen) return OpenSoftware(options, "offscreen target");
        if (!HasGpuDeviceNode()) return OpenSoftware(options, "no GPU device");
    }
    std::optional<OpenedWindow> accelerated = TryAccelerated(options);
    if (!accelerated) {
        if (requested == RendererBackend::Accelerated) {
            Debug::LogWarning(std::string("The accelerated renderer is not available (") + SDL_GetError() +
                              "); drawing in software");
        }
        return OpenSoftware(options, "no accelerated renderer");
    }
    if (requested == RendererBackend::Automatic && IsSoftwareRasteriser(accelerated->deviceName)) {
        // Copied first, because reset() destroys the OpenedWindow that holds the name.
        const std::string rasteriser = accelerated->deviceName;
        accelerated.reset();  // the software path presents without GL: far cheaper than GL in software
        return OpenSoftware(options, "GL is only the software rasteriser " + rasteriser);
    }
    accelerated->reason =
        requested == RendererBackend::Accelerated ? "accelerated renderer requested" : "GPU found";
    return std::move(*accelerated);
}

}  // namespace engine::sdl
