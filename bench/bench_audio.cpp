// What a four-minute song costs: reading its length from the MPEG frame headers (done when a
// clip is made, on any thread), and starting it through SDL_mixer on the main thread, streamed
// or decoded whole first (the stall a song start causes). SDL runs on its dummy driver.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFileInfo.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "tests/engine/audio/AudioFixtures.h"

namespace {

constexpr int kFourMinutesOfFrames = 9188;  // × 1152 samples at 44.1 kHz ≈ 240 s

void BM_MpegLengthFromFrameHeaders(benchmark::State& state) {
    const std::string song = audio_fixtures::Id3Tag(4096) + audio_fixtures::MpegFrames(kFourMinutesOfFrames);
    for (auto _ : state) benchmark::DoNotOptimize(engine::InspectAudio(song, "song").length);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(song.size()));
}
BENCHMARK(BM_MpegLengthFromFrameHeaders)->Unit(benchmark::kMicrosecond);

// Arg 1: the song streams (the default for songs); 0: it is decoded whole before it starts.
void BM_SdlMixerFirstPlayOfASong(benchmark::State& state) {
    engine::SdlMixerOptions options;
    options.driver = "dummy";
    options.decodedCacheBytes = 0;  // every start decodes afresh
    if (state.range(0) == 0) options.streamAtLeastSeconds = 1e9;
    engine::SdlMixerAudioBackend backend(options);
    const auto song = engine::AudioClip::FromBytes(audio_fixtures::MpegFrames(kFourMinutesOfFrames), "song",
                                                   engine::AudioType::Mpeg);
    engine::VoiceId voice = 0;
    for (auto _ : state) {
        backend.Start(++voice, {song, 0, false, 1});
        backend.Stop(voice);
    }
}
BENCHMARK(BM_SdlMixerFirstPlayOfASong)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
