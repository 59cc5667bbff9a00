// Drawing cost of a typical interface frame on the software renderer (SDL's offscreen
// driver, 1280 × 720): 200 quads, half of them textured, and 20 text runs.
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
