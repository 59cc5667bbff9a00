// A question's round trip through the chat endpoint with the offline responder: connect,
// upgrade with a signed address, send the request, read every frame and the close.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "bench/server/MinMaxStatistics.h"
#include "server/ServerApp.h"
#include "tests/server/ChatTestClient.h"
#include "tests/server/SigningForTests.h"
#include "tests/support/TempDir.h"

namespace {

// Drops every message, so that writing a log doesn't add to the round trip.
class QuietLog final : public server::Log {
public:
    void Write(server::LogLevel, std::string_view) override {}
};

void BM_ChatRoundTripOffline(benchmark::State& state) {
    // Declared before the app, so the folder outlives the server that uses it.
    testing_support::TempDir data;
    server::ServerConfig config;
    // Port 0 lets the system pick a free port, so a run can't collide with another server on the
    // machine.
    config.listen = {"127.0.0.1", 0};
    config.tcpListen.reset();
    config.dataDir = data.Path();
    config.httpThreads = 2;
    const server_testing::ChatCredentials credentials;
    config.chat.listen = server::Endpoint{"127.0.0.1", 0};
    config.chat.appId = credentials.appId;
    config.chat.apiKey = credentials.apiKey;
    config.chat.apiSecret = credentials.apiSecret;
    server::SystemClock clock;
    QuietLog log;
    server::ServerApp app(config, clock, log);
    // The chosen port is known only once the server has started. The host text below needs it too.
    const int port = *app.Start().chat;
    const std::string host = "127.0.0.1:" + std::to_string(port);
    // Built once, outside the timing. json::array makes the single message a one-element array
    // instead of leaving that to the reading of nested braces.
    const std::string request =
        nlohmann::json{
            {"header", {{"app_id", credentials.appId}, {"uid", "42"}}},
            {"parameter", {{"chat", {{"domain", "general"}, {"temperature", 1.0}, {"max_tokens", 1024}}}}},
            {"payload",
             {{"message",
               {{"text", nlohmann::json::array({{{"role", "user"}, {"content", "今天几号？"}}})}}}}}}
            .dump();
    std::size_t frames = 0;
    for (auto _ : state) {
        // The address is signed afresh each time, as the app signs each exchange.
        const std::string target = server_testing::SignedChatTarget(
            "127.0.0.1", server_testing::RfcDate(std::chrono::system_clock::now()), credentials.apiKey,
            credentials.apiSecret);
        const server_testing::ChatExchange exchange =
            server_testing::RunChatExchange(port, host, target, request);
        // A complete exchange has at least two frames and ends with the server's close. Anything
        // else ends the run with an error, so a failed exchange can't pass for a fast one.
        if (exchange.frames.size() < 2 || !exchange.closedByServer) {
            state.SkipWithError(("the exchange failed: " + exchange.error).c_str());
            break;
        }
        frames += exchange.frames.size();
    }
    // kAvgIterations divides the sum by the exchanges: 2000 frames in 500 exchanges show as 4.
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    app.Stop();
}
// Wall-clock time, because the server works in its own threads and this thread's CPU time would
// leave out the waiting for them.
BENCHMARK(BM_ChatRoundTripOffline)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Apply(bench_server::AddMinMax);

}  // namespace
