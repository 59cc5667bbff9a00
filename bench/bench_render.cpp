// Drawing cost on the software renderer (SDL's offscreen driver, 1280 × 720): a typical
// interface frame (200 quads, half of them textured, and 20 text runs) with its quads in
// either corner order, a large illustration filling or overflowing the window, a room of
// SVG pictures under a gliding camera, and one small figure changing over a still room.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/render/TtfFont.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawList;

engine::RendererOptions Offscreen() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    engine::RendererOptions options;
    options.offscreen = true;
    options.installDefaultFont = false;
    return options;
}

std::shared_ptr<const engine::PictureData> Picture() {
    engine::PixelImage image{64, 64, {}};
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            image.rgba.insert(image.rgba.end(),
                              {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 128,
                               static_cast<std::uint8_t>((x + y) % 2 ? 255 : 160)});
        }
    }
    auto picture = std::make_shared<engine::PictureData>();
    picture->bytes = engine::EncodePng(image);
    picture->format = "png";
    picture->width = picture->height = 64;
    return picture;
}

// `shift` moves everything a little, so consecutive frames differ.
DrawList Frame(const std::shared_ptr<const engine::PictureData>& picture, int shift) {
    DrawList list;
    for (int i = 0; i < 200; ++i) {
        const float x = static_cast<float>((i % 20) * 62 + shift % 7),
                    y = static_cast<float>((i / 20) * 50 + 80);
        list.AddQuad({x, y, 56, 44}, {1, 1, 1, i % 3 ? 1.0f : 0.6f}, i % 2 ? picture : nullptr);
    }
    for (int i = 0; i < 20; ++i) {
        DrawCommand text;
        text.kind = DrawCommand::Kind::Text;
        text.text = "第" + std::to_string(i) + "行：今天也要一起加油 Velkie!";
        text.origin = {static_cast<float>(20 + (i % 2) * 640), static_cast<float>(10 + (i / 2) * 70)};
        text.fontSize = 24;
        text.color = {1, 0.9f, 0.6f, 1};
        list.Add(std::move(text));
    }
    return list;
}

void BM_DrawChangedFrame(benchmark::State& state) {
    engine::Renderer renderer(Offscreen());
    const auto picture = Picture();
    int shift = 0;
    renderer.Draw(Frame(picture, shift++));  // texture and text caches warm
    for (auto _ : state) benchmark::DoNotOptimize(renderer.Draw(Frame(picture, shift++)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawChangedFrame)->Unit(benchmark::kMillisecond);

// The interface lists a quad's corners from the bottom left (0 1 2, 2 3 0), which SDL's
// software renderer does not recognise as a rectangle by itself.
DrawCommand InterfaceQuad(const engine::PixelRect& r, Color color,
                          std::shared_ptr<const engine::PictureData> picture) {
    DrawCommand command;
    command.picture = std::move(picture);
    const float left = r.x, top = r.y, right = r.x + r.width, bottom = r.y + r.height;
    command.vertices = {{{left, bottom}, color, {0, 1}},
                        {{left, top}, color, {0, 0}},
                        {{right, top}, color, {1, 0}},
                        {{right, bottom}, color, {1, 1}}};
    command.indices = {0, 1, 2, 2, 3, 0};
    return command;
}

void BM_DrawChangedInterfaceFrame(benchmark::State& state) {
    engine::Renderer renderer(Offscreen());
    const auto picture = Picture();
    const auto frame = [&](int shift) {
        DrawList list = Frame(picture, shift);
        for (DrawCommand& command : list.commands()) {
            if (command.kind != DrawCommand::Kind::Mesh) continue;
            const auto& v = command.vertices;
            command = InterfaceQuad({v[0].position.x, v[0].position.y, v[2].position.x - v[0].position.x,
                                     v[2].position.y - v[0].position.y},
                                    v[0].color, command.picture);
        }
        return list;
    };
    int shift = 0;
    renderer.Draw(frame(shift++));
    for (auto _ : state) benchmark::DoNotOptimize(renderer.Draw(frame(shift++)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawChangedInterfaceFrame)->Unit(benchmark::kMillisecond);

// An opaque illustration of the loading screen's size.
std::shared_ptr<const engine::PictureData> Illustration() {
    engine::PixelImage image{1040, 510, {}};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                                 static_cast<std::uint8_t>(x ^ y), 255});
        }
    }
    auto picture = std::make_shared<engine::PictureData>();
    picture->bytes = engine::EncodePng(image);
    picture->format = "png";
    picture->width = image.width;
    picture->height = image.height;
    return picture;
}

// A window-filling illustration (the loading screen's) under a small moving marker, the
// whole window drawn every frame (as when the illustration itself moves).
void BM_DrawWindowFillingPicture(benchmark::State& state) {
    engine::Renderer renderer(Offscreen());
    const auto picture = Illustration();
    const auto frame = [&](int shift) {
        DrawList list;
        list.Add(InterfaceQuad({0, 0, 1280, 720}, Color::White(), picture));
        list.AddQuad({static_cast<float>(shift % 200), 700, 10, 10}, {1, 0, 0, 1});
        return list;
    };
    int shift = 0;
    renderer.Draw(frame(shift++));
    for (auto _ : state) {
        renderer.Invalidate();
        benchmark::DoNotOptimize(renderer.Draw(frame(shift++)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawWindowFillingPicture)->Unit(benchmark::kMillisecond);

// The loading screen's case: the illustration drawn larger than the window, centred.
void BM_DrawOverflowingPicture(benchmark::State& state) {
    engine::Renderer renderer(Offscreen());
    const auto picture = Illustration();
    const auto frame = [&](int shift) {
        DrawList list;
        list.AddQuad({-110, -40, 1500, 800}, Color::White(), picture);
        list.AddQuad({static_cast<float>(shift % 200), 700, 10, 10}, {1, 0, 0, 1});
        return list;
    };
    int shift = 0;
    renderer.Draw(frame(shift++));
    for (auto _ : state) {
        renderer.Invalidate();
        benchmark::DoNotOptimize(renderer.Draw(frame(shift++)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawOverflowingPicture)->Unit(benchmark::kMillisecond);

// An SVG of the given size: a gradient ground and `shapes` translucent circles, as the art
// tool's rooms and figures are made.
std::shared_ptr<const engine::PictureData> SvgPicture(int width, int height, int shapes, int seed) {
    std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(width) + "' height='" +
        std::to_string(height) + "'><defs><linearGradient id='g' x1='0%' y1='0%' " +
        "x2='0%' y2='100%'><stop offset='0%' stop-color='#fdd'/><stop offset='100%' " +
        "stop-color='#447'/></linearGradient></defs><rect width='100%' height='100%' fill='url(#g)'/>";
    for (int i = 0; i < shapes; ++i) {
        const int x = (i * 7919 + seed * 31) % width, y = (i * 104729 + seed * 17) % height;
        svg += "<circle cx='" + std::to_string(x) + "' cy='" + std::to_string(y) + "' r='" +
               std::to_string(10 + i % 60) + "' fill='#" + std::to_string(100 + (i * 37 + seed) % 800) +
               "' fill-opacity='0.7'/>";
    }
    svg += "</svg>";
    auto picture = std::make_shared<engine::PictureData>();
    picture->bytes = std::move(svg);
    picture->format = "svg";
    picture->width = width;
    picture->height = height;
    return picture;
}

struct Room {
    std::shared_ptr<const engine::PictureData> back = SvgPicture(1920, 1080, 300, 1);
    std::shared_ptr<const engine::PictureData> her = SvgPicture(480, 960, 120, 2);
    std::shared_ptr<const engine::PictureData> pet = SvgPicture(360, 300, 80, 3);

    // The room seen by a camera zoomed by `zoom` around the window's centre and moved by `pan`.
    DrawList Frame(float zoom, float pan, float herLift = 0) const {
        DrawList list;
        const auto place = [&](const engine::PixelRect& r) {
            return engine::PixelRect{640 + (r.x - 640 + pan) * zoom, 360 + (r.y - 360) * zoom, r.width * zoom,
                                     r.height * zoom};
        };
        list.AddQuad(place({-40, -20, 1360, 765}), Color::White(), back);
        list.AddQuad(place({700, 120 - herLift, 300, 600}), Color::White(), her);
        list.AddQuad(place({200, 480, 216, 180}), Color::White(), pet);
        return list;
    }
};

// The lobby's camera gliding between two views and back, one second each way (ease in and
// out), with no pause: every frame shows the pictures at new sizes. Counts the pictures
// decoded and the bytes the picture cache holds at the end.
void BM_GlideOverSvgRoom(benchmark::State& state) {
    engine::Renderer renderer(Offscreen());
    const Room room;
    int frame = 0;
    const auto draw = [&] {
        const double phase = (frame++ % 120) / 60.0;  // 0 … 2
        const double progress = phase < 1 ? phase : 2 - phase;
        const float eased = static_cast<float>(0.5 - std::cos(progress * std::numbers::pi) / 2);
        return renderer.Draw(room.Frame(1 + 0.3f * eased, -200 * eased));
    };
    draw();
    for (auto _ : state) benchmark::DoNotOptimize(draw());
    state.SetItemsProcessed(state.iterations());
    state.counters["decodes"] = static_cast<double>(renderer.statistics().pictureDecodes);
    state.counters["MiB"] = static_cast<double>(renderer.statistics().pictureBytes) / (1 << 20);
}
BENCHMARK(BM_GlideOverSvgRoom)->Unit(benchmark::kMillisecond);

// The still room with her breathing: only her figure moves, a pixel at a time (the
// renderer redraws the part of the window where she was and is).
void BM_BreatheInStillSvgRoom(benchmark::State& state) {
    engine::Renderer renderer(Offscreen());
    const Room room;
    int frame = 0;
    for (int i = 0; i < 8; ++i) renderer.Draw(room.Frame(1, 0));  // settled
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer.Draw(room.Frame(1, 0, static_cast<float>(frame++ % 4))));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BreatheInStillSvgRoom)->Unit(benchmark::kMillisecond);

void BM_SkipUnchangedFrame(benchmark::State& state) {
    engine::Renderer renderer(Offscreen());
    const auto picture = Picture();
    renderer.Draw(Frame(picture, 0));
    for (auto _ : state) benchmark::DoNotOptimize(renderer.Draw(Frame(picture, 0)));
}
BENCHMARK(BM_SkipUnchangedFrame)->Unit(benchmark::kMicrosecond);

void BM_BuildFrameList(benchmark::State& state) {
    const auto picture = Picture();
    for (auto _ : state) benchmark::DoNotOptimize(Frame(picture, 0));
}
BENCHMARK(BM_BuildFrameList)->Unit(benchmark::kMicrosecond);

// Opening the renderer (video, window, font lookup) and drawing the first frame with
// cold caches: what start-up costs before anything shows.
void BM_OpenAndFirstFrame(benchmark::State& state) {
    const auto picture = Picture();
    for (auto _ : state) {
        engine::Renderer renderer(Offscreen());
        benchmark::DoNotOptimize(renderer.Draw(Frame(picture, 0)));
    }
}
BENCHMARK(BM_OpenAndFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
