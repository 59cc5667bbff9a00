// The music service's search over a library of 10 000 songs: one word of a Chinese title, an
// artist in other letter case, two words, and a word no song has (the whole library is read).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "server/music/MusicLibrary.h"

namespace {

using server::MusicLibrary;
using server::MusicTrack;

// Built on the first call and then shared by all the cases. Search asks for it before its loop, so
// the building isn't timed.
const MusicLibrary& Library() {
    static const MusicLibrary library = [] {
        const std::vector<std::string> words = {"星光", "晨间",  "咖啡",    "雨天", "月亮", "Focus",
                                                "Flow", "Night", "Morning", "书桌", "晚安", "Serenade"};
        const std::vector<std::string> artists = {"薇尔琪", "米欧", "Velkie Band", "花", "The Desk Trio"};
        std::vector<MusicTrack> tracks;
        for (int i = 0; i < 10000; ++i) {
            MusicTrack track;
            track.id = i + 1;
            // The first word changes with each track and the second every 12 tracks: track 25 gets
            // words 1 and 2, "晨间 咖啡 25". All 144 pairs come round every 144 tracks, and the number
            // keeps the titles different.
            track.title =
                words[i % words.size()] + " " + words[(i / 12) % words.size()] + " " + std::to_string(i);
            // Five artists in turn, so each has 2000 of the 10,000 tracks.
            track.artist = artists[i % artists.size()];
            // Ten tracks to an album: 0 to 9 share the first.
            track.album = "专辑 " + std::to_string(i / 10);
            tracks.push_back(std::move(track));
        }
        return MusicLibrary::FromTracks(std::move(tracks));
    }();
    return library;
}

void Search(benchmark::State& state, const char* keywords) {
    const MusicLibrary& library = Library();
    std::size_t total = 0;
    for (auto _ : state) {
        // The number of matches comes back through total, apart from the list itself, and is shown
        // beside the time.
        auto found = library.Search(keywords, 30, &total);
        benchmark::DoNotOptimize(found);
    }
    state.counters["matches"] = static_cast<double>(total);
}

// Each gets the times of the repetitions, five here, so the vector isn't empty.
double Least(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }
double Most(const std::vector<double>& times) { return *std::max_element(times.begin(), times.end()); }

}  // namespace

// Has its own main because the cases are registered from a table at run time, which must happen
// before they are run.
int main(int argc, char** argv) {
    const std::pair<const char*, const char*> cases[] = {{"chinese_word", "星光"},
                                                         {"artist_any_case", "velkie band"},
                                                         {"two_words", "月亮 NIGHT"},
                                                         {"no_match", "不存在的歌"}};
    // Five runs each, reported as min, median and max.
    for (const auto& [name, keywords] : cases) {
        // The keywords are passed on to Search as its second argument, so one function serves all
        // the cases.
        benchmark::RegisterBenchmark((std::string("Search/") + name).c_str(), Search, keywords)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5)
            ->ComputeStatistics("min", Least)
            ->ComputeStatistics("max", Most)
            ->ReportAggregatesOnly(true);
    }
    // Takes the --benchmark flags out of argv, so a filter can pick single cases by name.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
