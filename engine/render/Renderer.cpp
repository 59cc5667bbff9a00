/*
 * Draws lists of meshes and text runs into an SDL window, redrawing as little as it can. Draw
 * compares a frame with the last one and then skips it, redraws the damaged regions (software
 * backend) or redraws everything; the last two go through DrawCommands, which clips each command
 * and picks the cheapest way to draw it. The state keeps the last list and the bounds of its
 * commands, which must match index for index, and a copy of SDL's clip rectangle, which must
 * change together with SDL's own. Reading pixels back either draws the last list again or takes
 * the window's pixels.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/render/DrawListCompare.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/MeshClipping.h"
#include "engine/render/RectangleMeshes.h"
#include "engine/render/TtfFont.h"
#include "engine/render/sdl/BackendChoice.h"
#include "engine/render/sdl/RendererState.h"

// [SECTION] video subsystem and backend request
// [SECTION] opening and closing
// [SECTION] drawing
// [SECTION] pixels, window

namespace engine {
namespace {

Uint8 Channel(float value) {
    if (!(value > 0)) return 0;  // also NaN
    // Limited before scaling, so that infinity or a colour above 1 gives 255 and the cast stays in
    // range. 0.5 gives 127.5, which rounds to 128.
    return static_cast<Uint8>(std::lround(std::min(value, 1.0f) * 255.0f));
}

SDL_Color ToSdl(const Color& color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

// Whole pixels from window coordinates: a pixel is covered when its centre is.
SDL_Rect CoveredPixels(const PixelBounds& bounds) {
    // Edges are rounded, not sizes, so that neighbours with a common edge meet without a gap or
    // overlap: 0 … 10.4 and 10.4 … 20 cover pixels 0 to 9 and 10 to 19. A strip from 3.1 to 3.4
    // has width 0.
    const int left = static_cast<int>(std::lround(bounds.left)),
              top = static_cast<int>(std::lround(bounds.top));
    return {left, top, static_cast<int>(std::lround(bounds.right)) - left,
            static_cast<int>(std::lround(bounds.bottom)) - top};
}

// Positions this far past the window keep SDL's fixed-point edge arithmetic in range.
constexpr float kSafeMargin = 4096;

}  // namespace

// ---- [SECTION] video subsystem and backend request --------------------------

namespace sdl {

// SDL counts the starts of a subsystem, so each finished constructor is matched by one quit in the
// destructor. When the constructor throws, the destructor does not run, so the offscreen check
// below quits by itself.
VideoSubsystem::VideoSubsystem(bool offscreen) {
    // The application handles SIGINT/SIGTERM itself; SDL would turn them into a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    if (offscreen) {
        // Override priority also beats a driver named in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // Otherwise the offscreen driver loads Mesa for its window surface.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    const int result = SDL_InitSubSystem(SDL_INIT_VIDEO);
    // Reset whether or not the start succeeded, so that a later subsystem in this process can
    // choose another driver.
    if (offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (result != 0) throw Failure("Cannot start the video system");
    const char* driver = SDL_GetCurrentVideoDriver();
    // When video is already running, SDL merely raises its count and keeps the driver it has, so
    // the hint above has no effect. Asking for the current driver finds this out.
    if (offscreen && (!driver || std::string_view(driver) != "offscreen")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw EngineError(std::string("An offscreen renderer was asked for, but video already runs on '") +
                          (driver ? driver : "?") + "'");
    }
}

VideoSubsystem::~VideoSubsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

}  // namespace sdl

// An unset and an empty variable both mean automatic. The names are matched exactly, so 'Software'
// raises an error.
RendererBackend RequestedBackend(const char* environmentValue) {
    const std::string_view value = environmentValue ? environmentValue : "";
    if (value.empty()) return RendererBackend::Automatic;
    if (value == "software") return RendererBackend::Software;
    if (value == "accelerated") return RendererBackend::Accelerated;
    throw EngineError("VELKIE_RENDERER must be 'software' or 'accelerated', not '" + std::string(value) +
                      "'");
}

// ---- [SECTION] opening and closing ------------------------------------------

Renderer::State::State(RendererOptions options_, std::shared_ptr<TtfFont> font_)
    : options(std::move(options_)), font(std::move(font_)), video(options.offscreen) {
    // A backend set in the options wins, and the environment is then not read, so a bad value
    // there raises nothing.
    const RendererBackend requested = options.backend != RendererBackend::Automatic
                                          ? options.backend
                                          : RequestedBackend(std::getenv("VELKIE_RENDERER"));
    sdl::OpenedWindow opened = sdl::OpenWindow(options, requested);
    window = std::move(opened.window);
    renderer = std::move(opened.renderer);
    backend = opened.backend;
    deviceName = std::move(opened.deviceName);
    Debug::Log("Renderer: " + deviceName + " (" + opened.reason + ")");

    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    Uint32 opaqueFormat = 0;
    if (backend == RendererBackend::Software) {
        const SDL_Surface* surface = SDL_GetWindowSurface(window.get());
        // A window surface with four bytes a pixel and no alpha mask passes its format to the
        // picture cache for opaque pictures; otherwise the format stays 0.
        if (surface && surface->format->BytesPerPixel == 4 && surface->format->Amask == 0) {
            opaqueFormat = surface->format->format;
        }
    }
    // Both caches take the raw renderer pointer, so they are made after the renderer is open.
    pictures = std::make_unique<sdl::PictureTextures>(renderer.get(), options.pictureCacheBytes,
                                                      backend == RendererBackend::Software, opaqueFormat);
    texts = std::make_unique<sdl::TextTextures>(renderer.get(), *font, options.textCacheRuns,
                                                options.textCachePixels);
    // Gives width() and height() their values before the first Draw; RenderSystem reads them as
    // soon as it takes the renderer.
    RefreshSize();
    SDL_ShowWindow(window.get());
    SDL_StartTextInput();
}

Renderer::Renderer(RendererOptions options) {
    // The font is taken out of the options before they are moved into the state.
    std::shared_ptr<TtfFont> font = options.font ? options.font : TtfFont::OpenInterfaceFont();
    m_state = std::make_unique<State>(std::move(options), font);
    if (m_state->options.installDefaultFont) {
        m_state->previousDefaultFont = Font::Default();
        Font::SetDefault(m_state->font);
    }
}

// The old default font comes back just when this renderer's font is still the default, so a
// default set by someone else in the meantime stays.
Renderer::~Renderer() {
    // Text laid out after the renderer is gone measures with the font that was there before.
    if (m_state->options.installDefaultFont && Font::Default() == m_state->font) {
        Font::SetDefault(m_state->previousDefaultFont);
    }
    SDL_StopTextInput();
}

int Renderer::width() const { return m_state->width; }
int Renderer::height() const { return m_state->height; }
RendererBackend Renderer::backend() const { return m_state->backend; }
const std::string& Renderer::graphicsDeviceName() const { return m_state->deviceName; }
const std::shared_ptr<TtfFont>& Renderer::font() const { return m_state->font; }

// The frame counters come from Draw; the cache figures are read at the moment of the call.
Renderer::Statistics Renderer::statistics() const {
    Statistics statistics = m_state->statistics;
    statistics.pictureTextures = m_state->pictures->size();
    statistics.prescaledPictures = m_state->pictures->scaledCount();
    statistics.pictureBytes = m_state->pictures->bytes();
    statistics.pictureDecodes = m_state->pictures->decodes();
    statistics.textRuns = m_state->texts->size();
    statistics.textRunsRasterised = m_state->texts->rasterised();
    return statistics;
}

void Renderer::State::RefreshSize() {
    int w = 0, h = 0;
    // The output size is in pixels and can differ from the window's size on a high-density
    // display; the window's size is the fallback.
    if (SDL_GetRendererOutputSize(renderer.get(), &w, &h) != 0) SDL_GetWindowSize(window.get(), &w, &h);
    // After a change of size the old pixels and bounds no longer fit, so the next Draw covers the
    // whole window.
    if (w != width || h != height) invalidated = true;
    width = w;
    height = h;
}

// ---- [SECTION] drawing --------------------------------------------------------

bool Renderer::Draw(DrawList frame) {
    // Returns false when the frame was skipped. Otherwise it finds the damaged regions if it may
    // draw in parts, draws, presents, and keeps the list and its bounds for the next comparison.
    // The size is refreshed first because a resize sets invalidated, which rules out both skipping
    // and drawing in parts.
    State& state = *m_state;
    state.RefreshSize();
    // A picture drawn from a copy at another size while it was zoomed gets its sharp copy once
    // the same frame has been drawn a few times.
    const bool settled = state.pictures->unsettled() == 0 && state.texts->unsettled() == 0;
    if (!state.invalidated && settled && SameDrawing(frame, state.previous)) {
        ++state.statistics.framesSkipped;
        // The new list is kept although it draws the same, so lastFrame returns the latest one.
        // The bounds stay valid because the commands match.
        state.previous = std::move(frame);
        return false;
    }
    // The software renderer draws into the window's own pixels, which keep the last frame: only
    // what changed is drawn again. (A GPU's back buffer holds nothing certain after a swap.)
    const bool inParts = state.backend == RendererBackend::Software && !state.invalidated && settled;
    state.pictures->BeginFrame();
    state.texts->BeginFrame();
    std::vector<PixelBounds> regions;
    if (inParts) {
        const ChangedCommands changed = Changed(state.previous, frame);
        // Measured before the regions are worked out, because something that moved damages both
        // the place it left and the place it now takes.
        state.MeasureBounds(frame, changed);
        regions = DamagedRegions(changed, state.previousBounds, state.bounds, state.WindowBounds());
    } else {
        // Drawing the whole frame finds where each command draws.
        state.bounds.assign(frame.commands().size(), std::nullopt);
    }
    // No regions, or a single one equal to the window, leads to a full draw, which also notes the
    // bounds anew.
    if (!regions.empty() && !(regions.size() == 1 && regions[0] == state.WindowBounds())) {
        state.RenderRegions(frame, regions);
        ++state.statistics.framesDrawnInParts;
    } else {
        state.Render(frame, true);
    }
    SDL_RenderPresent(state.renderer.get());
    ++state.statistics.framesDrawn;
    state.invalidated = false;
    state.previous = std::move(frame);
    // The bounds must follow the list into the past together, since they are matched by index.
    // Swapping keeps the storage of both vectors for reuse.
    std::swap(state.previousBounds, state.bounds);
    state.pictures->EvictDead();
    state.pictures->EndFrame();
    return true;
}

void Renderer::Invalidate() { m_state->invalidated = true; }

std::function<void(const std::shared_ptr<const PictureData>&)> Renderer::PicturePreparer() const {
    // Captures what prepared() returns and not the renderer, so the callable does not reach into
    // m_state later.
    return [prepared = m_state->pictures->prepared()](const std::shared_ptr<const PictureData>& picture) {
        prepared->Prepare(picture);
    };
}

const DrawList& Renderer::lastFrame() const { return m_state->previous; }

void Renderer::State::Render(const DrawList& list, bool noteBounds) {
    SDL_Renderer* target = renderer.get();
    // SDL's clip and the member are reset together; ApplyClip compares with the member and would
    // otherwise leave out a call that is needed.
    SDL_RenderSetClipRect(target, nullptr);
    clip.reset();
    SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
    SDL_RenderClear(target);
    DrawCommands(list, std::nullopt, noteBounds);
    SDL_RenderSetClipRect(target, nullptr);
    clip.reset();
}

void Renderer::State::RenderRegions(const DrawList& list, const std::vector<PixelBounds>& regions) {
    SDL_Renderer* target = renderer.get();
    for (const PixelBounds& region : regions) {
        // While damage is set, ApplyClip cuts each command's clip to it, so nothing is drawn
        // outside the region.
        damage = CoveredPixels(region);
        if (damage->w <= 0 || damage->h <= 0) continue;
        SDL_RenderSetClipRect(target, &*damage);
        clip = damage;
        // SDL_RenderClear would ignore the clip rectangle.
        SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
        // The old pixels must be replaced first, or translucent commands would be blended over
        // their own result from the last frame.
        SDL_RenderFillRect(target, &*damage);
        DrawCommands(list, region, false);
    }
    // Left set, it would confine the next full draw to the last region.
    damage.reset();
    SDL_RenderSetClipRect(target, nullptr);
    clip.reset();
}

void Renderer::State::DrawCommands(const DrawList& list, const std::optional<PixelBounds>& region,
                                   bool noteBounds) {
    const auto& commands = list.commands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& command = commands[i];
        // A command without noted bounds is drawn, since it might touch the region. Commands keep
        // their list order, so later ones still cover earlier ones.
        if (region && i < bounds.size() && bounds[i] && Intersection(*bounds[i], *region).empty()) continue;
        const bool shown = ApplyClip(command.clip);
        if (noteBounds && i < bounds.size()) {
            // A command that is clipped away gets empty bounds, which say that it draws nothing;
            // no value would mean that its place is unknown.
            bounds[i] = !shown                                    ? PixelBounds{}
                        : command.kind == DrawCommand::Kind::Text ? TextBounds(command)
                                                                  : MeshBounds(command);
        }
        if (!shown) continue;
        if (command.kind == DrawCommand::Kind::Text) {
            DrawText(command);
        } else {
            DrawMesh(command);
        }
    }
}

const sdl::TextTextures::Run* Renderer::State::TextRun(const DrawCommand& command, SDL_Rect& target) {
    const int size = TtfFont::PixelSize(command.fontSize);
    const sdl::TextTextures::Run* run = texts->GetSettling(command.text, size, command.bold);
    if (!run) return nullptr;
    // Whole pixels keep glyphs sharp.
    const int x = static_cast<int>(std::lround(command.origin.x)),
              y = static_cast<int>(std::lround(command.origin.y));
    // Drawn one to one at its own size. The test for a size of 0 or less also keeps the division
    // below from dividing by zero.
    if (run->pixelSize == size || run->pixelSize <= 0) {
        target = {x + run->offsetX, y, run->width, run->height};
    } else {
        // A run at another size stands in while the text's size changes.
        const float scale = static_cast<float>(size) / static_cast<float>(run->pixelSize);
        // A run made at 20 pixels and wanted at 30 has scale 1.5, so a width of 100 becomes 150.
        // Width and height stay at least one pixel, so that a shrunken run does not vanish.
        target = {x + static_cast<int>(std::lround(static_cast<float>(run->offsetX) * scale)), y,
                  std::max(1, static_cast<int>(std::lround(static_cast<float>(run->width) * scale))),
                  std::max(1, static_cast<int>(std::lround(static_cast<float>(run->height) * scale)))};
    }
    return run;
}

// Finds the rectangle with TextRun, as DrawText does, so the measured place is the drawn one. A
// text without a run has empty bounds.
PixelBounds Renderer::State::TextBounds(const DrawCommand& command) {
    SDL_Rect target{};
    if (!TextRun(command, target)) return {};
    const float left = static_cast<float>(target.x), top = static_cast<float>(target.y);
    PixelBounds text{left, top, left + static_cast<float>(target.w), top + static_cast<float>(target.h)};
    if (command.clip) {
        const PixelRect& c = *command.clip;
        text = Intersection(text, {c.x, c.y, c.x + c.width, c.y + c.height});
    }
    return text;
}

void Renderer::State::MeasureBounds(const DrawList& list, const ChangedCommands& changed) {
    // The unchanged commands draw where they drew; the changed ones are measured, a text run
    // rasterised now as its drawing would.
    const auto& commands = list.commands();
    bounds.resize(commands.size());
    // The number of old commands in the changed stretch. It maps the unchanged tail back to its
    // old indices.
    const std::size_t shift = changed.beforeEnd - changed.first;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (i < changed.first) {
            bounds[i] = i < previousBounds.size() ? previousBounds[i] : std::nullopt;
        } else if (i >= changed.afterEnd) {
            // With first 2, beforeEnd 5 and afterEnd 6, the shift is 3, and new command 6 is old
            // command 6 - 6 + 2 + 3 = 5.
            const std::size_t before = i - changed.afterEnd + changed.first + shift;
            bounds[i] = before < previousBounds.size() ? previousBounds[before] : std::nullopt;
        } else {
            bounds[i] = commands[i].kind == DrawCommand::Kind::Text ? TextBounds(commands[i])
                                                                    : MeshBounds(commands[i]);
        }
    }
}

bool Renderer::State::ApplyClip(const std::optional<PixelRect>& wanted) {
    std::optional<SDL_Rect> rect;
    if (wanted) {
        // Edges are rounded as in CoveredPixels. A clip at 10.4 with width 5.3 runs from pixel 10
        // to 16 and is 6 wide, where rounding the width alone would give 5.
        const long left = std::lround(wanted->x), top = std::lround(wanted->y);
        const long right = std::lround(wanted->x + wanted->width),
                   bottom = std::lround(wanted->y + wanted->height);
        // An empty rectangle would switch clipping off in SDL, drawing everywhere.
        if (right <= left || bottom <= top) return false;
        rect = SDL_Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                        static_cast<int>(bottom - top)};
    }
    if (damage) {
        SDL_Rect within{};
        // Returns false when the clip and the damaged region do not meet, so the caller leaves the
        // command out. A command without a clip is limited by the region alone.
        if (rect ? !SDL_IntersectRect(&*rect, &*damage, &within) : false) return false;
        rect = rect ? within : *damage;
    }
    // Many commands in a row can share a clip, so SDL is called when it really changes. This
    // relies on the member matching SDL's own clip.
    const bool same =
        rect.has_value() == clip.has_value() &&
        (!rect || (rect->x == clip->x && rect->y == clip->y && rect->w == clip->w && rect->h == clip->h));
    if (!same) {
        SDL_RenderSetClipRect(renderer.get(), rect ? &*rect : nullptr);
        clip = rect;
    }
    return true;
}

PixelBounds Renderer::State::WindowBounds() const {
    return {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

// Depends on the clip that ApplyClip set last, so it has to be asked after the command's clip is
// in place.
PixelBounds Renderer::State::VisibleBounds() const {
    if (!clip) return WindowBounds();
    return Intersection(WindowBounds(),
                        {static_cast<float>(clip->x), static_cast<float>(clip->y),
                         static_cast<float>(clip->x + clip->w), static_cast<float>(clip->y + clip->h)});
}

// Tries the cheapest way first: a filled rectangle, then triangles without a texture, then a
// scaled copy of a picture, and textured triangles for the rest. The tests for rectangles come
// after the check for faults, so they work on finite positions and valid indices.
void Renderer::State::DrawMesh(const DrawCommand& command) {
    if (command.vertices.empty()) return;
    if (const std::optional<std::string> fault = MeshFault(command)) {
        ReportOnce("A mesh is not drawn: " + *fault);
        return;
    }
    if (const std::optional<PixelBounds> rectangle = PlainRectangle(command)) {
        FillRectangle(*rectangle, command.vertices[0].color);
        return;
    }
    if (!command.picture) {
        // No texture, marked opaque, so the vertex colours alone decide whether blending is
        // needed.
        DrawTriangles(command, {nullptr, true, 0, 0});
        return;
    }
    // A null texture was reported when it failed to decode.
    if (const std::optional<PictureRectangle> rectangle = AsPictureRectangle(command)) {
        const sdl::PictureTextures::Texture texture = SizedPicture(command.picture, *rectangle);
        if (texture.texture) CopyPicture(*rectangle, texture);
    } else if (const sdl::PictureTextures::Texture texture = pictures->Get(command.picture);
               texture.texture) {
        DrawTriangles(command, texture);
    }
}

void Renderer::State::FillRectangle(const PixelBounds& rectangle, const Color& colour) {
    // Cut before rounding, so that a rectangle reaching far past the window still gives pixel
    // numbers that fit an int.
    const PixelBounds shown = Intersection(rectangle, VisibleBounds());
    if (shown.empty()) return;
    const SDL_Rect pixels = CoveredPixels(shown);
    if (pixels.w <= 0 || pixels.h <= 0) return;
    const SDL_Color color = ToSdl(colour);
    // The test uses the rounded alpha: 0.999 becomes 255 and counts as opaque. An opaque fill
    // simply replaces what is there.
    SDL_SetRenderDrawBlendMode(renderer.get(), color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer.get(), color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer.get(), &pixels);
}

// The software renderer scales a picture anew every frame it draws it, at a cost that
// grows with its size on screen; a whole picture is drawn from a copy at its size instead.
sdl::PictureTextures::Texture Renderer::State::SizedPicture(const std::shared_ptr<const PictureData>& picture,
                                                            const PictureRectangle& rectangle) {
    // A part of a picture, or a backend that is not the software one, uses the picture at its own
    // size.
    if (backend != RendererBackend::Software || !(rectangle.uv == PixelBounds{0, 0, 1, 1})) {
        return pictures->Get(picture);
    }
    const int width = static_cast<int>(std::lround(rectangle.target.right - rectangle.target.left));
    const int height = static_cast<int>(std::lround(rectangle.target.bottom - rectangle.target.top));
    // The limit keeps a copy within 4096 × 4096 pixels, which is 64 MiB at four bytes each. Beyond
    // it, or when the size rounds to nothing, the unscaled picture is used.
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return pictures->Get(picture);
    return pictures->GetSized(picture, width, height);
}

// A scaled copy of the part that shows: no triangles (whose rasteriser overflows on large
// pictures) and no scratch surface the size of the whole picture on screen.
void Renderer::State::CopyPicture(const PictureRectangle& rectangle,
                                  const sdl::PictureTextures::Texture& texture) {
    const std::optional<PictureCopy> copy =
        VisiblePictureCopy(rectangle, texture.width, texture.height, VisibleBounds(), WindowBounds());
    if (!copy) return;
    const SDL_Color color = ToSdl(rectangle.color);
    // The tint stays on the texture after the draw, so it is set for each copy, even when it is
    // white.
    SDL_SetTextureColorMod(texture.texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture.texture, color.a);
    // Blending costs the software renderer several times a plain copy.
    SDL_SetTextureBlendMode(texture.texture,
                            texture.opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // An opaque stand-in for a picture whose size is changing is scaled by its nearest pixels,
    // straight into the window: a linear scale of a window-filling picture is the larger part of
    // a frame's cost while the lobby's camera glides. The picture is drawn from its own sharp
    // copy once its size holds.
    SDL_SetTextureScaleMode(texture.texture,
                            texture.standIn && texture.opaque ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const SDL_Rect source{copy->sourceX, copy->sourceY, copy->sourceWidth, copy->sourceHeight};
    const SDL_Rect target{copy->targetX, copy->targetY, copy->targetWidth, copy->targetHeight};
    if (SDL_RenderCopy(renderer.get(), texture.texture, &source, &target) != 0) {
        ReportOnce(std::string("A picture is not drawn: ") + SDL_GetError());
    }
}

void Renderer::State::DrawTriangles(const DrawCommand& command,
                                    const sdl::PictureTextures::Texture& texture) {
    // A size of 0 tells the clipping helpers that there is no picture, so neither the uvs nor the
    // size of a triangle matter.
    const int textureSize = texture.texture ? std::max(texture.width, texture.height) : 0;
    const PixelBounds window = WindowBounds();
    // In a window 1280 wide, x may run from -4096 to 5376 before the mesh is cut. Meshes that
    // stick out a little go to SDL whole and are cut by its clip rectangle.
    const PixelBounds safe{window.left - kSafeMargin, window.top - kSafeMargin, window.right + kSafeMargin,
                           window.bottom + kSafeMargin};
    const bool asItIs = FitsAsItIs(command, safe, textureSize);
    if (!asItIs) {
        clipped.clear();
        // Cut to what is visible and not to the wider safe area, which leaves fewer pieces to
        // draw.
        ClipTriangles(command, VisibleBounds(), textureSize, clipped);
        if (clipped.empty()) return;
        // Needed where a cut runs through the inside of a picture and the software rasteriser
        // rounds the texels of the new corners. A mesh sent as it is has no such cuts.
        if (texture.texture && backend == RendererBackend::Software) {
            CompensateTexelRounding(clipped, texture.width, texture.height);
        }
    }
    const std::vector<Vertex>& source = asItIs ? command.vertices : clipped;
    vertices.clear();
    bool opaque = texture.opaque;
    for (const Vertex& vertex : source) {
        const SDL_Color color = ToSdl(vertex.color);
        // One blend mode serves the whole mesh, so a single translucent vertex switches blending
        // on for all of it.
        opaque = opaque && color.a == 255;
        vertices.push_back(
            SDL_Vertex{{vertex.position.x, vertex.position.y}, color, {vertex.uv.x, vertex.uv.y}});
    }
    // Blending costs the software renderer several times a plain copy; opaque
    // backgrounds and fills need none.
    const SDL_BlendMode blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (texture.texture) {
        SDL_SetTextureBlendMode(texture.texture, blend);
        // The vertices carry the colour; a copy of this picture may have left a tint.
        SDL_SetTextureColorMod(texture.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture.texture, 255);
    } else {
        SDL_SetRenderDrawBlendMode(renderer.get(), blend);
    }
    if (asItIs) {
        // Cut triangles come as three vertices each and need no indices. With a null index
        // pointer, SDL takes the vertices in threes.
        indices.assign(command.indices.begin(), command.indices.end());
    } else {
        indices.clear();
    }
    const int result = SDL_RenderGeometry(
        renderer.get(), texture.texture, vertices.data(), static_cast<int>(vertices.size()),
        indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
    if (result != 0) ReportOnce(std::string("A mesh is not drawn: ") + SDL_GetError());
}

void Renderer::State::DrawText(const DrawCommand& command) {
    SDL_Rect target{};
    const sdl::TextTextures::Run* run = TextRun(command, target);
    if (!run) return;
    const SDL_Color color = ToSdl(command.color);
    // The run is cached by text, size and weight and tinted here, so the same run serves several
    // colours.
    SDL_SetTextureColorMod(run->texture.get(), color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(run->texture.get(), color.a);
    if (SDL_RenderCopy(renderer.get(), run->texture.get(), nullptr, &target) != 0) {
        ReportOnce(std::string("A text run is not drawn: ") + SDL_GetError());
    }
}

void Renderer::State::ReportOnce(const std::string& message) {
    // A command that fails would do so in each frame it is drawn, so a message is logged once.
    // After 64 different messages new ones are dropped, which also limits the memory kept.
    if (reported.size() < 64 && reported.insert(message).second) Debug::LogError(message);
}

// ---- [SECTION] pixels, window ------------------------------------------------

PixelImage Renderer::ReadPixels() {
    // Draws the last list again into a texture, because a GPU's back buffer may hold nothing
    // useful after a swap. Bounds are not noted here, so those of the last Draw stay as they were.
    State& state = *m_state;
    state.RefreshSize();
    sdl::TexturePtr target(SDL_CreateTexture(state.renderer.get(), SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_TARGET, state.width, state.height));
    if (!target) throw sdl::Failure("Cannot make an offscreen target to read pixels from");
    if (SDL_SetRenderTarget(state.renderer.get(), target.get()) != 0) {
        throw sdl::Failure("Cannot draw into an offscreen target");
    }
    PixelImage image;
    image.width = state.width;
    image.height = state.height;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    state.Render(state.previous);
    const int result = SDL_RenderReadPixels(state.renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                            image.rgba.data(), image.width * 4);
    // The window becomes the target again before the result is checked, so a failed read does not
    // leave the renderer bound to a texture about to be destroyed.
    SDL_SetRenderTarget(state.renderer.get(), nullptr);
    if (result != 0) throw sdl::Failure("Cannot read the frame's pixels");
    return image;
}

PixelImage Renderer::ReadPresentedPixels() {
    State& state = *m_state;
    // The software backend still has the presented pixels in the window's surface, so they are
    // read directly and show what partial redraws really left there.
    if (state.backend != RendererBackend::Software) return ReadPixels();
    PixelImage image;
    image.width = state.width;
    image.height = state.height;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    if (SDL_RenderReadPixels(state.renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             image.width * 4) != 0) {
        throw sdl::Failure("Cannot read the window's pixels");
    }
    return image;
}

void Renderer::SaveScreenshot(const std::filesystem::path& path) { SavePng(ReadPresentedPixels(), path); }

bool Renderer::fullScreen() const {
    // SDL's desktop full-screen flag contains this bit, so the test covers both kinds of full
    // screen.
    return (SDL_GetWindowFlags(m_state->window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Renderer::SetFullScreen(bool fullScreen) {
    SDL_Window* window = m_state->window.get();
    const bool wasFullScreen = this->fullScreen();
    // Noted just on the way into full screen; asking again while there would store the screen's
    // size as the windowed one.
    if (fullScreen && !wasFullScreen) {
        SDL_Rect area{};
        SDL_GetWindowPosition(window, &area.x, &area.y);
        SDL_GetWindowSize(window, &area.w, &area.h);
        m_state->windowed = area;
    }
    if (SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(std::string("Cannot switch full screen: ") + SDL_GetError());
    } else if (!fullScreen && wasFullScreen && m_state->windowed) {
        // Without a window manager nothing else gives the window its old size back.
        SDL_SetWindowSize(window, m_state->windowed->w, m_state->windowed->h);
        SDL_SetWindowPosition(window, m_state->windowed->x, m_state->windowed->y);
    }
    // Set even when the switch failed, at the cost of one full redraw.
    m_state->invalidated = true;
}

void Renderer::ToggleFullScreen() { SetFullScreen(!fullScreen()); }

void Renderer::SetWindowSize(int width, int height) {
    // SDL does not accept a width or height below 1.
    SDL_SetWindowSize(m_state->window.get(), std::max(1, width), std::max(1, height));
    m_state->invalidated = true;
}

void Renderer::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(m_state->window.get(), title.c_str());
}

void Renderer::SetScreenSaverAllowed(bool allowed) {
    if (allowed) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
}

void Renderer::SetTextInputEnabled(bool enabled) {
    if (enabled) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void Renderer::SetTextInputArea(const PixelRect& area) {
    // The input method works in window units.
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(m_state->window.get(), &windowWidth, &windowHeight);
    // When the output is 1600 pixels wide and the window 800 units, the scale is 0.5 and an x of
    // 300 becomes 150. Without a known output size, the values pass unscaled.
    const float scaleX = m_state->width > 0 ? static_cast<float>(windowWidth) / m_state->width : 1;
    const float scaleY = m_state->height > 0 ? static_cast<float>(windowHeight) / m_state->height : 1;
    SDL_Rect rect{static_cast<int>(area.x * scaleX), static_cast<int>(area.y * scaleY),
                  static_cast<int>(area.width * scaleX), static_cast<int>(area.height * scaleY)};
    SDL_SetTextInputRect(&rect);
}

}  // namespace engine
