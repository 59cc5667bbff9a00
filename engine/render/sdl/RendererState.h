#pragma once

// SDL-private: included only by engine/render .cpp files.

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/render/FrameDamage.h"
#include "engine/render/RectangleMeshes.h"
#include "engine/render/Renderer.h"
#include "engine/render/TtfFont.h"
#include "engine/render/sdl/PictureTextures.h"
#include "engine/render/sdl/SdlHandles.h"
#include "engine/render/sdl/TextTextures.h"
#include "engine/text/Font.h"

namespace engine {

namespace sdl {

/// Holds one initialisation of SDL's video subsystem (SDL counts them) while alive.
class VideoSubsystem {
public:
    explicit VideoSubsystem(bool offscreen);
    ~VideoSubsystem();
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
};

}  // namespace sdl

// Members are declared in the order they must be built; they are torn down in reverse
// (caches, then the renderer, the window and finally the video subsystem).
struct Renderer::State {
    RendererOptions options;
    std::shared_ptr<TtfFont> font;
    std::shared_ptr<const Font> previousDefaultFont;
    sdl::VideoSubsystem video;
    sdl::WindowPtr window;
    sdl::RendererPtr renderer;
    RendererBackend backend = RendererBackend::Software;
    std::string deviceName;
    std::unique_ptr<sdl::PictureTextures> pictures;
    std::unique_ptr<sdl::TextTextures> texts;

    DrawList previous;
    /// Where each command of `previous` drew (none: anywhere), and of the frame being drawn.
    std::vector<std::optional<PixelBounds>> previousBounds, bounds;
    bool invalidated = true;
    /// Where the window was before it went full screen, to put it back there.
    std::optional<SDL_Rect> windowed;
    int width = 0;
    int height = 0;
    Statistics statistics;
    std::unordered_set<std::string> reported;  // drawing errors already logged

    // Per-draw scratch, kept to avoid allocating every frame.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Vertex> clipped;
    std::optional<SDL_Rect> clip;
    std::optional<SDL_Rect> damage;  // the part of the window being redrawn

    State(RendererOptions options, std::shared_ptr<TtfFont> font);

    void RefreshSize();
    /// Draws the whole frame; `noteBounds` fills `bounds` with where each command drew.
    void Render(const DrawList& list, bool noteBounds = false);
    /// Redraws only `regions` of the window, which holds the previous frame.
    void RenderRegions(const DrawList& list, const std::vector<PixelBounds>& regions);
    void DrawCommands(const DrawList& list, const std::optional<PixelBounds>& region, bool noteBounds);
    /// `bounds` for the frame: the previous frame's where the commands are the same.
    void MeasureBounds(const DrawList& list, const ChangedCommands& changed);
    PixelBounds TextBounds(const DrawCommand& command);
    /// The run to draw a text command with, and where.
    const sdl::TextTextures::Run* TextRun(const DrawCommand& command, SDL_Rect& target);
    void DrawMesh(const DrawCommand& command);
    void FillRectangle(const PixelBounds& rectangle, const Color& colour);
    void CopyPicture(const PictureRectangle& rectangle, const sdl::PictureTextures::Texture& texture);
    sdl::PictureTextures::Texture SizedPicture(const std::shared_ptr<const PictureData>& picture,
                                               const PictureRectangle& rectangle);
    void DrawTriangles(const DrawCommand& command, const sdl::PictureTextures::Texture& texture);
    PixelBounds WindowBounds() const;
    /// The window within the current clip rectangle.
    PixelBounds VisibleBounds() const;
    void DrawText(const DrawCommand& command);
    /// False when the clip rectangle is empty, so the command shows nothing.
    bool ApplyClip(const std::optional<PixelRect>& clip);
    void ReportOnce(const std::string& message);
};

}  // namespace engine
