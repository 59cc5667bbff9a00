// From pressing a song in the focus clock's music popup to its first sound: the song's address
// from the music service, the first part of a 2 MB song over loopback, the clip and its start.
// The app runs headless on its manual clock; the service is an HTTP server in this process.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/InputField.h"
#include "game/focus/FocusContent.h"
#include "game/frame/loading/LoadingContent.h"
#include "game/frame/popup/PopupContent.h"
#include "tests/engine/audio/AudioFixtures.h"
#include "tests/game/frame/StartupTestSupport.h"
#include "tests/game/net/NetTestSupport.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

namespace {

void PressToFirstSound(benchmark::State& state) {
    testing_support::LocalHttpServer service;
    const std::string song = audio_fixtures::MpegFrames(5000);  // 2 MB, 130 s
    // Gives the same single song for whatever is searched, so the list has one row to press.
    service.server().Get("/search", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(
            R"({"code": 200, "result": {"songs": [{"id": 1, "name": "Song", "artists": [{"name": "A"}]}]}})",
            "application/json");
    });
    // The address leads back to this server's /file, so the download stays on loopback.
    service.server().Get("/song/url", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"code": 200, "data": [{"url": ")" + service.Url("/file") + R"("}]})",
                             "application/json");
    });
    service.server().Get("/file", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(song, "audio/mpeg");
    });
    // The HTTP status stays 200; only the code inside the JSON tells that there are no lyrics.
    service.server().Get("/lyric", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"code": 404})", "application/json");
    });

    testing_support::TempDir data;
    // Set before the harness is built, and with the address the local server really got.
    engine::Platform::Configure(
        {.dataDir = data.Path()},
        engine::Settings::FromText("[services]\nmusic_url = " + service.Url() + "\n", {}));
    {
        // The inner scope ends the harness before the folder and the server it talks to go away.
        engine::testing::Harness harness;
        engine::testing::Pointer pointer{harness};
        harness.engine().display() = {1920, 1080};
        GameManager::RegisterLoadingContent(harness.engine());
        Common::RegisterPopupContent(harness.engine());
        ScenesScripts::FocusClock::RegisterFocusContent(harness.engine());
        harness.engine().scenes().LoadScene("FocusClock");
        harness.Step(2);
        // Finishes the work the scene load gave to the workers, and the steps after it let the
        // main loop take up the results, so none of it falls into the first press.
        startup_test::DrainWorkers(harness.engine().workers());
        harness.Step(2);
        pointer.Click("Canvas/Button_Music");
        harness.RunFor(0.4);
        // Any text will do, since the /search handler doesn't look at it.
        harness.Require("Canvas/MusicCanvas/Panel/InputField_Music")
            .GetComponent<engine::InputField>()
            ->SetText("s");
        pointer.Click("Canvas/MusicCanvas/Panel/Button_Search");
        // The row fetched next exists only after the search reply has arrived and been handled.
        net_test::RunWithNetwork(harness, 0.2);
        engine::GameObject& item =
            harness.Require("Canvas/MusicCanvas/Panel/MusicList/Viewport/Content").GetChild(0);
        auto& music = *harness.Require("Audio Source-Music").GetComponent<engine::AudioSource>();
        // The time runs from the click to the first frame in which the source reports that it is
        // playing.
        for (auto _ : state) {
            pointer.Click(item);
            // A real clock, because the download takes real time while the harness runs on a
            // manual one. After 10 s without sound the run is reported as failed instead of
            // hanging.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!music.isPlaying() && std::chrono::steady_clock::now() < deadline)
                net_test::StepWhenPosted(harness, 0.05);
            if (!music.isPlaying()) state.SkipWithError("the song did not start");
            state.PauseTiming();
            // Silence again, outside the timing: a source still playing would end the wait loop of
            // another press at once.
            music.Stop();
            harness.Step(2);
            state.ResumeTiming();
        }
    }
}

// Least and Most get one time per repetition, 15 here, so the vector isn't empty when the iterator
// is read.
double Least(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }
double Most(const std::vector<double>& times) { return *std::max_element(times.begin(), times.end()); }

// One press a repetition, so the spread between presses shows: min, median and max.
BENCHMARK(PressToFirstSound)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->ComputeStatistics("min", Least)
    ->ComputeStatistics("max", Most)
    ->ReportAggregatesOnly(true);

}  // namespace

// Supplies main(), which reads the --benchmark flags and runs the benchmarks registered in the
// program.
BENCHMARK_MAIN();
