#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/DrawList.h"
#include "engine/render/PixelImage.h"
#include "engine/render/WindowEvent.h"

namespace engine {

class TtfFont;

enum class RendererBackend {
    Automatic,    ///< $VELKIE_RENDERER when set, else a GPU renderer on real hardware, else Software
    Software,     ///< SDL's software renderer, presenting without GL (cheapest without a GPU)
    Accelerated,  ///< SDL's GPU renderer (OpenGL / OpenGL ES)
};

struct RendererOptions {
    std::string title = "Velkie";
    /// The window's size when the display has room; a smaller display gets the largest window of
    /// this aspect ratio that fits its usable area.
    int width = 1280;
    int height = 720;
    /// A resizable window on a screen is not made smaller than this (nor than it opened at).
    int minimumWidth = 800;
    int minimumHeight = 450;
    /// SDL's "offscreen" video driver: no display needed (tests, screenshots, benchmarks).
    bool offscreen = false;
    bool resizable = true;
    bool fullScreen = false;
    RendererBackend backend = RendererBackend::Automatic;
    /// Makes the renderer's font the process's Font::Default while the renderer lives.
    bool installDefaultFont = true;
    /// The font for text runs; null opens the interface font found through fontconfig.
    std::shared_ptr<TtfFont> font;
    /// Rasterised text runs kept for reuse, least recently drawn dropped first.
    std::size_t textCacheRuns = 512;
    std::size_t textCachePixels = 16 << 20;
    /// Decoded pictures and their copies at the sizes they are drawn at, in bytes; what one
    /// frame draws is kept even beyond it.
    std::size_t pictureCacheBytes = 24 << 20;
};

/// The window (or offscreen target) and the SDL renderer that draws DrawLists into it.
/// Main thread only; one renderer at a time (it owns the process's window events).
///
/// Each Draw clears to black and draws the commands in order, each within its clip
/// rectangle: upright rectangles of one colour as fills, upright pictures as scaled copies
/// of the part that shows, other meshes with SDL_RenderGeometry (cut to what shows when
/// they reach far off the window or are too large for SDL's software rasteriser; uvs
/// outside 0 … 1 are cut off), and text runs from the font (rasterised once per text,
/// size and weight, tinted per draw). Pictures become textures at the sizes they are drawn
/// at, cached within a memory budget while their PictureData lives; while a picture's or a
/// text's size keeps changing a cached copy at another size is scaled instead. A pixel is
/// covered when its centre is. A frame equal to the previous one is not drawn or presented
/// again unless the window was exposed, resized or Invalidate() was called; the software
/// renderer redraws only the parts of the window where a changed frame differs.
class Renderer {
public:
    /// Raises EngineError when SDL cannot open the window or renderer, when
    /// $VELKIE_RENDERER holds something other than "software" or "accelerated", and
    /// NotFoundError when no font is found.
    explicit Renderer(RendererOptions options = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Drawing size in pixels (the window's, or the full-screen size).
    int width() const;
    int height() const;
    RendererBackend backend() const;
    /// The GL renderer string on the accelerated path, "software (<video driver>)" otherwise.
    const std::string& graphicsDeviceName() const;
    const std::shared_ptr<TtfFont>& font() const;

    /// Draws and presents the frame; false when it equals the previous frame and was skipped.
    bool Draw(DrawList frame);
    /// The next Draw presents even when nothing changed.
    void Invalidate();
    /// The frame drawn (or skipped as unchanged) last.
    const DrawList& lastFrame() const;

    /// Decodes a picture's pixels now, on the calling thread (any thread), for its first draw.
    /// The function stays safe to call after the renderer is gone.
    std::function<void(const std::shared_ptr<const PictureData>&)> PicturePreparer() const;

    /// The last frame's pixels, drawn again into an offscreen target of the window's size.
    PixelImage ReadPixels();
    /// The pixels the window shows, as presented. The software renderer reads its window's
    /// own pixels; a GPU's cannot be read back after a swap, so it draws the frame again.
    PixelImage ReadPresentedPixels();
    /// ReadPresentedPixels written as a PNG file (replaced atomically): what the window shows.
    void SaveScreenshot(const std::filesystem::path& path);

    bool fullScreen() const;
    void SetFullScreen(bool fullScreen);
    void ToggleFullScreen();
    /// Window size in window units; a Resized event follows.
    void SetWindowSize(int width, int height);
    void SetTitle(const std::string& title);
    /// Whether the system may blank the screen while the window is open.
    void SetScreenSaverAllowed(bool allowed);

    /// Text input (and the input method, for Chinese) is on from the start.
    void SetTextInputEnabled(bool enabled);
    /// Where the text being typed is, so the input method puts its candidates beside it.
    void SetTextInputArea(const PixelRect& area);

    /// Delivers every pending window event, translated, in order. The renderer acts on
    /// some first: Resized and Exposed make the next frame draw; F11 toggles full screen
    /// and is not delivered.
    void PollEvents(const std::function<void(const WindowEvent&)>& deliver);
    /// Blocks until a window event is pending or `seconds` pass; true when one is pending.
    bool WaitForEvent(double seconds);

    struct Statistics {
        std::size_t framesDrawn = 0;
        std::size_t framesSkipped = 0;
        std::size_t framesDrawnInParts = 0;  ///< of framesDrawn, those that redrew only what changed
        std::size_t pictureTextures = 0;     ///< live picture textures
        std::size_t prescaledPictures = 0;   ///< pictures resampled to the size they are drawn at
        std::size_t pictureBytes = 0;        ///< decoded pictures and their textures
        std::size_t pictureDecodes = 0;      ///< pictures decoded so far (again after an eviction)
        std::size_t textRuns = 0;            ///< cached text runs
        std::size_t textRunsRasterised = 0;
    };
    Statistics statistics() const;

    struct State;

private:
    std::unique_ptr<State> m_state;
};

/// The backend that $VELKIE_RENDERER asks for: Automatic when unset or empty. Raises
/// EngineError for any other value than "software" or "accelerated".
RendererBackend RequestedBackend(const char* environmentValue);

/// True for GL renderer strings of software rasterisers (llvmpipe, softpipe, swrast).
bool IsSoftwareRasteriser(std::string_view glRenderer);

}  // namespace engine
