// Drawing cost on the software renderer (SDL's offscreen driver, 1280 × 720): a typical
// interface frame (200 quads, half of them textured, and 20 text runs) with its quads in
// either corner order, and a large illustration filling or overflowing the window.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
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

// A window-filling illustration (the loading screen's) under a small moving marker.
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
    for (auto _ : state) benchmark::DoNotOptimize(renderer.Draw(frame(shift++)));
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
    for (auto _ : state) benchmark::DoNotOptimize(renderer.Draw(frame(shift++)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawOverflowingPicture)->Unit(benchmark::kMillisecond);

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
