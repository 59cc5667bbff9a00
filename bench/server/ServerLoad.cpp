// velkie-server-load: simulated players against a running velkie-server. Each player signs up,
// holds a game-server connection, and every period uploads its record and sends a heartbeat.
// At the end every acknowledged upload is checked against what the server returns.
//
//   velkie-server-load --http PORT --tcp PORT --players N --seconds S [--period S] [--threads T]
//                      [--k K --p P] [--verify-only FILE] [--record FILE]
//
// Prints one line of figures per phase: requests per second and latency percentiles.

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/crypto/Crypto.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int http = 8480;
    int tcp = 8481;
    int players = 1000;
    double seconds = 60;
    double period = 3;
    int threads = 32;
    unsigned k = 0x5A;
    std::size_t p = 3;
    std::string record;      ///< file to keep accounts, tokens and acknowledged uploads in
    std::string verifyOnly;  ///< check a kept file against the server, nothing else
};

struct Player {
    std::string account;
    std::string token;
    int socket = -1;
    std::atomic<std::int64_t> acknowledged{0};  ///< the Money of the last upload the server acknowledged
};

std::string Digest(const std::string& password) {
    return engine::crypto::ToHex(engine::crypto::Sha256(password), true);
}

std::string Scramble(const std::string& text, const std::string& token, const Options& options) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    for (auto& byte : bytes) byte ^= static_cast<std::uint8_t>(options.k);
    return engine::crypto::ToHex(bytes, true) +
           engine::crypto::ToHex(engine::crypto::Md5(token), true).substr(options.p, 9);
}

std::string Form(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += name + "=" + httplib::detail::encode_query_param(value);
    }
    return body;
}

// The record's nickname for an account: short enough for a nickname (12 characters), and one per
// account, so a record under the wrong account shows.
std::string NicknameOf(const std::string& account) {
    std::uint32_t hash = 2166136261u;
    for (const char c : account) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    char text[16];
    std::snprintf(text, sizeof text, "n%08x", hash);
    return text;
}

// Money counts the uploads; DataTime moves with it so each upload is newer than the last.
std::string RecordText(const std::string& name, std::int64_t money) {
    const std::int64_t seconds = 1'700'000'000 + money;
    const std::time_t time = static_cast<std::time_t>(seconds);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&time));
    return std::string(R"({"DataTime":")") + stamp + R"(","Name":")" + name +
           R"(","LoveLevel":0.5,"Money":)" + std::to_string(money) +
           R"(,"PlotData":[{"id":"1","isDone":true}],"UserPetInfo":{"PetName":"","PetSelect":""}})";
}

class Latencies {
public:
    void Add(double milliseconds) {
        std::lock_guard lock(m_mutex);
        m_values.push_back(milliseconds);
    }
    void Report(const char* what, double seconds, int failures) {
        std::lock_guard lock(m_mutex);
        std::sort(m_values.begin(), m_values.end());
        const auto at = [&](double share) {
            return m_values.empty() ? 0.0
                                    : m_values[std::min(m_values.size() - 1,
                                                        static_cast<std::size_t>(share * m_values.size()))];
        };
        std::printf("%-12s %8zu requests %8.1f /s   p50 %7.2f ms   p99 %7.2f ms   max %7.2f ms   failed %d\n",
                    what, m_values.size(), m_values.size() / seconds, at(0.5), at(0.99), at(1.0), failures);
        m_values.clear();
    }

private:
    std::mutex m_mutex;
    std::vector<double> m_values;
};

int Connect(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return -1;
    }
    const int yes = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    timeval timeout{10, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    return socket;
}

bool Heartbeat(int socket, const std::string& token) {
    const std::string message = R"({"type":"Connectivity","token":")" + token + R"("}<EOM>)";
    if (::send(socket, message.data(), message.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(message.size()))
        return false;
    std::string reply;
    char buffer[1024];
    while (reply.find("<EOM>") == std::string::npos) {
        const ssize_t count = ::recv(socket, buffer, sizeof buffer, 0);
        if (count <= 0) return false;
        reply.append(buffer, static_cast<std::size_t>(count));
    }
    return reply.find("success") != std::string::npos;
}

// Runs `work(player index)` over all players on the threads; returns the wall time.
template <typename Work>
double ForEachPlayer(const Options& options, Work work) {
    std::atomic<int> next{0};
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < options.threads; ++t)
        threads.emplace_back([&] {
            for (int i; (i = next++) < options.players;) work(i);
        });
    for (auto& thread : threads) thread.join();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

int Verify(const Options& options, const std::vector<Player>& players) {
    httplib::Client client("127.0.0.1", options.http);
    int lost = 0, corrupted = 0;
    for (const Player& player : players) {
        const auto result =
            client.Post("/player/GetUserData", Form({{"token", player.token}, {"key", "GameUserJsonData"}}),
                        "application/x-www-form-urlencoded");
        if (!result) {
            ++lost;
            continue;
        }
        const auto reply = nlohmann::json::parse(result->body, nullptr, false);
        if (reply.is_discarded() || reply.value("status", "") != "success") {
            ++lost;
            continue;
        }
        const auto record = nlohmann::json::parse(reply["value"].get<std::string>(), nullptr, false);
        if (record.is_discarded() || record.value("Name", "") != NicknameOf(player.account)) {
            ++corrupted;
            continue;
        }
        // A later upload may have landed without its answer arriving (a kill): newer is fine.
        if (record.value("Money", std::int64_t{-1}) < player.acknowledged) ++lost;
    }
    std::printf("verify       %zu players: %d lost, %d corrupted\n", players.size(), lost, corrupted);
    return lost + corrupted == 0 ? 0 : 1;
}

void Keep(const Options& options, const std::vector<Player>& players) {
    if (options.record.empty()) return;
    std::ofstream out(options.record + ".tmp");
    for (const Player& player : players)
        if (!player.token.empty())
            out << player.account << ' ' << player.token << ' ' << player.acknowledged << '\n';
    out.close();
    std::rename((options.record + ".tmp").c_str(), options.record.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--http")
            options.http = std::stoi(value);
        else if (name == "--tcp")
            options.tcp = std::stoi(value);
        else if (name == "--players")
            options.players = std::stoi(value);
        else if (name == "--seconds")
            options.seconds = std::stod(value);
        else if (name == "--period")
            options.period = std::stod(value);
        else if (name == "--threads")
            options.threads = std::stoi(value);
        else if (name == "--k")
            options.k = static_cast<unsigned>(std::stoul(value, nullptr, 0));
        else if (name == "--p")
            options.p = std::stoul(value);
        else if (name == "--record")
            options.record = value;
        else if (name == "--verify-only")
            options.verifyOnly = value;
        else {
            std::fprintf(stderr, "unknown option %s\n", name.c_str());
            return 2;
        }
    }
    if (!options.verifyOnly.empty()) {
        std::vector<std::tuple<std::string, std::string, std::int64_t>> kept;
        std::ifstream in(options.verifyOnly);
        std::string account, token;
        std::int64_t acknowledged = 0;
        while (in >> account >> token >> acknowledged) kept.emplace_back(account, token, acknowledged);
        std::vector<Player> players(kept.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            players[i].account = std::get<0>(kept[i]);
            players[i].token = std::get<1>(kept[i]);
            players[i].acknowledged = std::get<2>(kept[i]);
        }
        return Verify(options, players);
    }

    std::vector<Player> players(static_cast<std::size_t>(options.players));
    const std::string run =
        std::to_string(std::chrono::system_clock::now().time_since_epoch().count() % 1'000'000'000);
    Latencies latencies;
    std::atomic<int> failures{0};

    // Sign-up: registration is paced by argon2id on purpose.
    double took = ForEachPlayer(options, [&](int i) {
        Player& player = players[static_cast<std::size_t>(i)];
        player.account = "load" + run + "x" + std::to_string(i) + "@example.org";
        httplib::Client client("127.0.0.1", options.http);
        const auto start = Clock::now();
        const auto result = client.Post("/Account/Register",
                                        Form({{"account", player.account}, {"password", Digest("load123")}}),
                                        "application/x-www-form-urlencoded");
        latencies.Add(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        const auto reply = result ? nlohmann::json::parse(result->body, nullptr, false) : nlohmann::json();
        if (!reply.is_object() || reply.value("status", "") != "success") {
            ++failures;
            return;
        }
        player.token = reply["token"];
        player.socket = Connect(options.tcp);
        if (player.socket < 0) ++failures;
    });
    latencies.Report("register", took, failures.exchange(0));

    // The steady state: every player uploads and beats once a period, spread evenly.
    Latencies heartbeats;
    std::atomic<int> heartbeatFailures{0};
    const auto begin = Clock::now();
    const auto end =
        begin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds));
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.period));
    std::vector<std::thread> threads;
    for (int t = 0; t < options.threads; ++t) {
        threads.emplace_back([&, t] {
            httplib::Client client("127.0.0.1", options.http);
            client.set_keep_alive(true);
            // As the app's libcurl does: without it the form's body waits behind the headers for a
            // delayed acknowledgement, some 40 ms.
            client.set_tcp_nodelay(true);
            std::vector<std::pair<Clock::time_point, int>> due;
            for (int i = t; i < options.players; i += options.threads)
                due.emplace_back(begin + period * i / options.players, i);
            while (true) {
                auto next = std::min_element(due.begin(), due.end());
                if (next->first >= end) break;
                std::this_thread::sleep_until(next->first);
                Player& player = players[static_cast<std::size_t>(next->second)];
                next->first += period;
                if (player.token.empty()) continue;
                const std::int64_t money = player.acknowledged + 1;
                const std::string body =
                    Form({{"token", player.token},
                          {"key", "GameUserJsonData"},
                          {"value",
                           Scramble(RecordText(NicknameOf(player.account), money), player.token, options)}});
                auto start = Clock::now();
                const auto result =
                    client.Post("/player/SynchronizeData", body, "application/x-www-form-urlencoded");
                latencies.Add(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                if (result && result->status == 200 && result->body.find("\"success\"") != std::string::npos)
                    player.acknowledged = money;
                else
                    ++failures;
                if (player.socket >= 0) {
                    start = Clock::now();
                    const bool beat = Heartbeat(player.socket, player.token);
                    heartbeats.Add(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                    if (!beat) ++heartbeatFailures;
                }
            }
        });
    }
    std::thread keeper([&] {
        // What was acknowledged so far, for a check after the server was killed mid-run.
        while (Clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            Keep(options, players);
        }
    });
    for (auto& thread : threads) thread.join();
    keeper.join();
    took = std::chrono::duration<double>(Clock::now() - begin).count();
    latencies.Report("upload", took, failures.load());
    heartbeats.Report("heartbeat", took, heartbeatFailures.load());
    Keep(options, players);
    for (Player& player : players)
        if (player.socket >= 0) ::close(player.socket);
    return Verify(options, players);
}
