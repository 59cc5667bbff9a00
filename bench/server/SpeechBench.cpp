// The speech of one of her answers at the chat's 30-character limit: POST /ai/GetTTS to the
// companion server in-process on loopback (form, espeak-ng, WAV, Base64, JSON), beside the
// synthesis alone, to show what the HTTP side adds.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "bench/server/MinMaxStatistics.h"
#include "server/ServerApp.h"
#include "server/game/SpeechSynthesizer.h"
#include "tests/support/TempDir.h"

namespace {

// 30 characters, as long as the persona prompt lets her answers be.
const std::string kAnswer = "今晚的星星特别亮，我们一起去天台看吧！记得带上热可可和围巾～";

// Counts the bytes that don't match 10xxxxxx, the form of a UTF-8 continuation byte. The three
// bytes E6 98 9F of 星 therefore count once, for E6.
std::size_t CodePoints(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Drops each message, so that writing a log adds nothing to the measured time.
class QuietLog final : public server::Log {
public:
    void Write(server::LogLevel, std::string_view) override {}
};

void BM_SpeechThroughServer(benchmark::State& state) {
    if (CodePoints(kAnswer) != 30) {
        state.SkipWithError("the answer is not 30 characters long");
        return;
    }
    // Declared before the server, so the directory, config, clock and log are destroyed only after
    // it.
    testing_support::TempDir data;
    server::ServerConfig config;
    // Port 0 lets the system pick a free port; the client below connects to the one Start()
    // returns.
    config.listen = {"127.0.0.1", 0};
    config.tcpListen.reset();
    config.dataDir = data.Path();
    config.httpThreads = 2;
    config.limits.speechPerAddress = 1'000'000;
    server::SystemClock clock;
    QuietLog log;
    server::ServerApp app(config, clock, log);
    const int port = app.Start().http;
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(30);
    std::size_t wavBytes = 0;
    for (auto _ : state) {
        const auto result = client.Post("/ai/GetTTS", httplib::Params{{"content", kAnswer}});
        // Leaves the loop but not the function, so Stop() still runs after a failure.
        if (!result || result->status != 200) {
            state.SkipWithError("GetTTS did not answer");
            break;
        }
        // With exceptions off, a malformed body becomes a discarded value, which is_object()
        // rejects.
        const auto body = nlohmann::json::parse(result->body, nullptr, false);
        if (!body.is_object() || body.value("status", "") != "success") {
            state.SkipWithError(("GetTTS failed: " + result->body.substr(0, 200)).c_str());
            break;
        }
        // Base64 writes 3 bytes as 4 characters: 1000 characters give 750 bytes, at most two too
        // many because of padding.
        wavBytes = body["Audio"].get<std::string>().size() * 3 / 4;
    }
    state.counters["wav_KiB"] = static_cast<double>(wavBytes) / 1024.0;
    app.Stop();
}
// Real time, because the server works on other threads, whose CPU time the benchmark thread's own
// clock would miss.
BENCHMARK(BM_SpeechThroughServer)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(bench_server::AddMinMax);

void BM_SpeechSynthesisAlone(benchmark::State& state) {
    server::SpeechSynthesizer* speech = nullptr;
    try {
        speech = &server::SpeechSynthesizer::Shared();
    } catch (const server::SpeechError& error) {
        state.SkipWithError(error.what());
        return;
    }
    // The default voice, which the server benchmark also leaves unchanged, so both figures stay
    // comparable.
    const std::string voice = server::ServerConfig().speechVoice;
    double seconds = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> wav = speech->Speak(kAnswer, voice);
        // The WAV header keeps the sample rate in bytes 24 to 27, lowest first: 22 56 00 00 (hex)
        // is 22050.
        const std::uint32_t rate =
            wav[24] | wav[25] << 8 | wav[26] << 16 | static_cast<std::uint32_t>(wav[27]) << 24;
        // Takes a 44-byte header and 16-bit mono samples: 44144 bytes at 22050 Hz last 1 s.
        seconds = static_cast<double>(wav.size() - 44) / 2.0 / rate;
        benchmark::DoNotOptimize(wav.data());
    }
    state.counters["audio_s"] = seconds;
}
BENCHMARK(BM_SpeechSynthesisAlone)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(bench_server::AddMinMax);

}  // namespace
