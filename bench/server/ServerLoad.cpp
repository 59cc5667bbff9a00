// velkie-server-load: simulated players against running velkie-server instances.
//
//   velkie-server-load sign-up --http PORTS --players N --accounts FILE
//   velkie-server-load play --http PORTS --tcp PORTS --accounts FILE --seconds S [--record FILE]
//   velkie-server-load verify --http PORTS --accounts FILE
//   velkie-server-load checks --http PORTS [--tcp PORTS] --accounts FILE --seconds S --what WHAT
//   velkie-server-load sign-ins --http PORTS --accounts FILE --seconds S
//
// sign-up registers N accounts and keeps their tokens. play gives each player a game-server
// connection and, every period, an upload over its own kept-alive HTTP connection (as the app's
// libcurl does) and a heartbeat; then every acknowledged upload is checked through another
// instance than the one that took it. checks (WHAT: user-data or heartbeat) and sign-ins measure
// how many token checks and password sign-ins the server answers per second.
//
// Common options: --threads T (default 64), --period S (3), --k K --p P (0x5A, 3), --password TEXT,
// --server-pids PIDS and --database-pids PIDS (comma lists: their CPU and memory are reported),
// --shared-connections (play: a thread's players share one HTTP connection per instance). PORTS is
// a comma list, one per instance; player i goes to instance i mod n, as a load balancer spreads them.

#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/server/Latencies.h"
#include "bench/server/LoadAccounts.h"
#include "bench/server/LoadProtocol.h"
#include "bench/server/ProcessUsage.h"

namespace {

using Clock = std::chrono::steady_clock;
using load::LoadAccount;

struct Options {
    std::string mode;
    std::vector<int> http;
    std::vector<int> tcp;
    std::string accounts;
    std::string record;
    std::string what = "user-data";
    std::string password = "load123";
    std::vector<int> serverPids;
    std::vector<int> databasePids;
    int players = 1000;
    int threads = 64;
    double seconds = 60;
    double period = 3;
    bool sharedConnections = false;
    load::Scrambler scrambler;
};

std::vector<int> Numbers(const std::string& text) {
    std::vector<int> numbers;
    std::stringstream list(text);
    for (std::string item; std::getline(list, item, ',');) numbers.push_back(std::stoi(item));
    return numbers;
}

Options Parse(int argc, char** argv) {
    Options options;
    if (argc < 2)
        throw std::invalid_argument("usage: velkie-server-load MODE [options] (see the source's head)");
    options.mode = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--shared-connections") {
            options.sharedConnections = true;
            continue;
        }
        if (i + 1 >= argc) throw std::invalid_argument(name + " needs a value");
        const std::string value = argv[++i];
        if (name == "--http")
            options.http = Numbers(value);
        else if (name == "--tcp")
            options.tcp = Numbers(value);
        else if (name == "--accounts")
            options.accounts = value;
        else if (name == "--record")
            options.record = value;
        else if (name == "--what")
            options.what = value;
        else if (name == "--password")
            options.password = value;
        else if (name == "--server-pids")
            options.serverPids = Numbers(value);
        else if (name == "--database-pids")
            options.databasePids = Numbers(value);
        else if (name == "--players")
            options.players = std::stoi(value);
        else if (name == "--threads")
            options.threads = std::stoi(value);
        else if (name == "--seconds")
            options.seconds = std::stod(value);
        else if (name == "--period")
            options.period = std::stod(value);
        else if (name == "--k")
            options.scrambler.k = static_cast<unsigned>(std::stoul(value, nullptr, 0));
        else if (name == "--p")
            options.scrambler.p = std::stoul(value);
        else
            throw std::invalid_argument("unknown option " + name);
    }
    if (options.http.empty()) throw std::invalid_argument("--http PORTS is needed");
    if (options.accounts.empty()) throw std::invalid_argument("--accounts FILE is needed");
    return options;
}

double Milliseconds(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::unique_ptr<httplib::Client> HttpClient(int port) {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_keep_alive(true);
    // As the app's libcurl does: without it the form's body waits behind the headers for a delayed
    // acknowledgement, some 40 ms.
    client->set_tcp_nodelay(true);
    client->set_connection_timeout(10);
    client->set_read_timeout(10);
    return client;
}

nlohmann::json Post(httplib::Client& client, const std::string& path, const std::string& body) {
    const auto result = client.Post(path, body, "application/x-www-form-urlencoded");
    if (!result) return {{"status", "unanswered"}, {"error", httplib::to_string(result.error())}};
    return nlohmann::json::parse(result->body, nullptr, false);
}

bool Succeeded(const nlohmann::json& reply) {
    return reply.is_object() && reply.value("status", "") == "success";
}

// Runs `work(index, clients)` for every index below `count` on the threads; each thread has its own
// clients, one per instance. Returns the wall time.
template <typename Work>
double ForEach(const Options& options, int count, Work work) {
    std::atomic<int> next{0};
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < options.threads; ++t)
        threads.emplace_back([&] {
            std::vector<std::unique_ptr<httplib::Client>> clients;
            for (const int port : options.http) clients.push_back(HttpClient(port));
            for (int i; (i = next++) < count;) work(i, clients);
        });
    for (auto& thread : threads) thread.join();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The CPU and memory of the servers (and of their database) over a phase.
struct ServerWatch {
    explicit ServerWatch(const Options& options)
        : servers(options.serverPids), database(options.databasePids) {}
    std::vector<int> servers;
    std::vector<int> database;
    load::ProcessUsage serversBefore = load::UsageOf(servers);
    load::ProcessUsage databaseBefore = load::UsageOf(database);
    Clock::time_point start = Clock::now();
    void Report() const {
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!servers.empty()) load::ReportUsage("server", serversBefore, load::UsageOf(servers), seconds);
        if (!database.empty())
            load::ReportUsage("database", databaseBefore, load::UsageOf(database), seconds);
    }
};

int SignUp(const Options& options) {
    std::vector<LoadAccount> accounts(static_cast<std::size_t>(options.players));
    const std::string run =
        std::to_string(std::chrono::system_clock::now().time_since_epoch().count() % 1'000'000'000);
    load::Latencies latencies;
    const ServerWatch watch(options);
    const double took = ForEach(options, options.players, [&](int i, auto& clients) {
        LoadAccount& player = accounts[static_cast<std::size_t>(i)];
        player.account = "load" + run + "x" + std::to_string(i) + "@example.org";
        const auto start = Clock::now();
        const nlohmann::json reply =
            Post(*clients[static_cast<std::size_t>(i) % clients.size()], "/Account/Register",
                 load::Form({{"account", player.account}, {"password", load::Digest(options.password)}}));
        if (!Succeeded(reply)) {
            std::fprintf(stderr, "registration of %s failed: %s\n", player.account.c_str(),
                         reply.dump().c_str());
            return latencies.Fail();
        }
        latencies.Add(Milliseconds(start));
        player.token = reply["token"];
    });
    latencies.Report("register", took);
    watch.Report();
    load::WriteAccounts(options.accounts, accounts);
    // The players are those signed up; failures are in the figures above.
    return latencies.Count() > 0 ? 0 : 1;
}

// Every account's stored record, asked through the instance after the one it uploads to.
int Verify(const Options& options, const std::vector<LoadAccount>& accounts) {
    std::atomic<int> lost{0}, corrupted{0};
    ForEach(options, static_cast<int>(accounts.size()), [&](int i, auto& clients) {
        const LoadAccount& player = accounts[static_cast<std::size_t>(i)];
        const nlohmann::json reply =
            Post(*clients[(static_cast<std::size_t>(i) + 1) % clients.size()], "/player/GetUserData",
                 load::Form({{"token", player.token}, {"key", "GameUserJsonData"}}));
        if (!Succeeded(reply) || !reply["value"].is_string()) {
            ++lost;
            return;
        }
        const auto record = nlohmann::json::parse(reply["value"].get<std::string>(), nullptr, false);
        if (record.is_discarded() || record.value("Name", "") != load::NicknameOf(player.account)) {
            ++corrupted;
            return;
        }
        // A later upload may have landed without its answer arriving (a kill): newer is fine.
        if (record.value("Money", std::int64_t{-1}) < player.acknowledged) ++lost;
    });
    std::printf("verify       %zu players: %d lost, %d corrupted\n", accounts.size(), lost.load(),
                corrupted.load());
    return lost + corrupted == 0 ? 0 : 1;
}

int Play(const Options& options) {
    if (options.tcp.size() != options.http.size())
        throw std::invalid_argument("play needs one --tcp port per --http port");
    std::vector<LoadAccount> accounts = load::ReadAccounts(options.accounts);
    const int count = static_cast<int>(accounts.size());
    std::vector<int> sockets(accounts.size(), -1);
    std::atomic<int> refused{0};
    ForEach(options, count, [&](int i, auto&) {
        sockets[static_cast<std::size_t>(i)] =
            load::ConnectTcp(options.tcp[static_cast<std::size_t>(i) % options.tcp.size()]);
        if (sockets[static_cast<std::size_t>(i)] < 0) ++refused;
    });
    std::printf("connected    %d of %d game-server connections\n", count - refused.load(), count);

    load::Latencies uploads, heartbeats, late;
    const ServerWatch watch(options);
    const auto begin = Clock::now();
    const auto end =
        begin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds));
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.period));
    std::vector<std::thread> threads;
    for (int t = 0; t < options.threads; ++t) {
        threads.emplace_back([&, t] {
            // Each player's own connection, as each app has one; or one per thread and instance.
            std::vector<std::unique_ptr<httplib::Client>> clients(accounts.size());
            std::vector<std::unique_ptr<httplib::Client>> shared;
            for (const int port : options.http) shared.push_back(HttpClient(port));
            std::vector<std::pair<Clock::time_point, int>> due;
            for (int i = t; i < count; i += options.threads) due.emplace_back(begin + period * i / count, i);
            if (due.empty()) return;
            while (true) {
                const auto next = std::min_element(due.begin(), due.end());
                if (next->first >= end) break;
                std::this_thread::sleep_until(next->first);
                const std::size_t i = static_cast<std::size_t>(next->second);
                const std::size_t instance = i % options.http.size();
                late.Add(Milliseconds(next->first));
                next->first += period;
                LoadAccount& player = accounts[i];
                httplib::Client* client = shared[instance].get();
                if (!options.sharedConnections) {
                    if (!clients[i]) clients[i] = HttpClient(options.http[instance]);
                    client = clients[i].get();
                }
                const std::int64_t money = player.acknowledged + 1;
                const std::string body = load::Form(
                    {{"token", player.token},
                     {"key", "GameUserJsonData"},
                     {"value", load::Scramble(load::RecordText(load::NicknameOf(player.account), money),
                                              player.token, options.scrambler)}});
                auto start = Clock::now();
                const nlohmann::json reply = Post(*client, "/player/SynchronizeData", body);
                if (Succeeded(reply)) {
                    uploads.Add(Milliseconds(start));
                    player.acknowledged = money;
                } else {
                    uploads.Fail();
                }
                if (sockets[i] >= 0) {
                    start = Clock::now();
                    if (load::Heartbeat(sockets[i], player.token))
                        heartbeats.Add(Milliseconds(start));
                    else
                        heartbeats.Fail();
                }
            }
        });
    }
    std::thread keeper([&] {
        // What was acknowledged so far, for a check after the server was killed mid-run.
        while (!options.record.empty() && Clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            load::WriteAccounts(options.record, accounts);
        }
    });
    for (auto& thread : threads) thread.join();
    keeper.join();
    const double took = std::chrono::duration<double>(Clock::now() - begin).count();
    uploads.Report("upload", took);
    heartbeats.Report("heartbeat", took);
    late.Report("late start", took);
    watch.Report();
    if (!options.record.empty()) load::WriteAccounts(options.record, accounts);
    for (const int socket : sockets)
        if (socket >= 0) ::close(socket);
    return Verify(options, accounts);
}

// Token checks as fast as the server answers them: GetUserData over kept-alive connections, or
// heartbeats over game-server connections.
int Checks(const Options& options) {
    const std::vector<LoadAccount> accounts = load::ReadAccounts(options.accounts);
    if (accounts.empty()) throw std::invalid_argument("no accounts in " + options.accounts);
    const bool heartbeat = options.what == "heartbeat";
    if (heartbeat && options.tcp.empty()) throw std::invalid_argument("heartbeats need --tcp");
    load::Latencies latencies;
    const ServerWatch watch(options);
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(options.seconds));
    const auto begin = Clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < options.threads; ++t)
        threads.emplace_back([&, t] {
            auto client = HttpClient(options.http[static_cast<std::size_t>(t) % options.http.size()]);
            const int socket =
                heartbeat ? load::ConnectTcp(options.tcp[static_cast<std::size_t>(t) % options.tcp.size()])
                          : -1;
            for (std::size_t i = static_cast<std::size_t>(t); Clock::now() < end;
                 i += static_cast<std::size_t>(options.threads)) {
                const LoadAccount& player = accounts[i % accounts.size()];
                const auto start = Clock::now();
                const bool ok =
                    heartbeat
                        ? load::Heartbeat(socket, player.token)
                        : Succeeded(Post(*client, "/player/GetUserData",
                                         load::Form({{"token", player.token}, {"key", "GameUserJsonData"}})));
                if (ok)
                    latencies.Add(Milliseconds(start));
                else
                    latencies.Fail();
            }
            if (socket >= 0) ::close(socket);
        });
    for (auto& thread : threads) thread.join();
    latencies.Report(heartbeat ? "heartbeat" : "user data",
                     std::chrono::duration<double>(Clock::now() - begin).count());
    watch.Report();
    return 0;
}

// Password sign-ins as fast as the server answers them (argon2id sets the pace).
int SignIns(const Options& options) {
    const std::vector<LoadAccount> accounts = load::ReadAccounts(options.accounts);
    if (accounts.empty()) throw std::invalid_argument("no accounts in " + options.accounts);
    load::Latencies latencies;
    const ServerWatch watch(options);
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(options.seconds));
    const auto begin = Clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < options.threads; ++t)
        threads.emplace_back([&, t] {
            auto client = HttpClient(options.http[static_cast<std::size_t>(t) % options.http.size()]);
            for (std::size_t i = static_cast<std::size_t>(t); Clock::now() < end;
                 i += static_cast<std::size_t>(options.threads)) {
                const LoadAccount& player = accounts[i % accounts.size()];
                const auto start = Clock::now();
                const nlohmann::json reply = Post(
                    *client, "/Account/Login",
                    load::Form({{"account", player.account}, {"password", load::Digest(options.password)}}));
                if (Succeeded(reply) && reply.value("token", "").size() == 32)
                    latencies.Add(Milliseconds(start));
                else
                    latencies.Fail();
            }
        });
    for (auto& thread : threads) thread.join();
    latencies.Report("sign-in", std::chrono::duration<double>(Clock::now() - begin).count());
    watch.Report();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Line by line, also into a file: load.sh waits for the "connected" line before its kill.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        const Options options = Parse(argc, argv);
        if (options.mode == "sign-up") return SignUp(options);
        if (options.mode == "play") return Play(options);
        if (options.mode == "verify") return Verify(options, load::ReadAccounts(options.accounts));
        if (options.mode == "checks") return Checks(options);
        if (options.mode == "sign-ins") return SignIns(options);
        throw std::invalid_argument("unknown mode " + options.mode);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velkie-server-load: %s\n", error.what());
        return 2;
    }
}
