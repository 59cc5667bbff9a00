#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/frame/GameAPI.h"
#include "server/ServerApp.h"
#include "server/storage/PostgresConnection.h"
#include "tests/support/TempDir.h"

namespace server_testing {

/// Wall-clock time that moves only when a test says; safe to read from the server's threads.
class ManualClock final : public server::Clock {
public:
    ManualClock() : m_millis(1'767'225'600'000) {}  // 2026-01-01T00:00:00Z
    std::chrono::system_clock::time_point Now() const override {
        return std::chrono::system_clock::time_point(std::chrono::milliseconds(m_millis.load()));
    }
    void Advance(std::chrono::milliseconds by) { m_millis += by.count(); }

private:
    std::atomic<std::int64_t> m_millis;
};

/// Keeps every log line, so a test can look for what must never be written.
class CapturingLog final : public server::Log {
public:
    void Write(server::LogLevel, std::string_view message) override {
        std::lock_guard lock(m_mutex);
        m_text.append(message).append("\n");
    }
    std::string Text() {
        std::lock_guard lock(m_mutex);
        return m_text;
    }

private:
    std::mutex m_mutex;
    std::string m_text;
};

/// Every byte but the unreserved ones percent-encoded, as a form body wants.
inline std::string Encode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

using Fields = std::vector<std::pair<std::string, std::string>>;

inline std::string FormBody(const Fields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += Encode(name) + "=" + Encode(value);
    }
    return body;
}

struct Answer {
    int status = 0;
    nlohmann::json body;  ///< null when the body is not JSON
    std::string text;

    std::string Status() const {
        return body.is_object() && body.contains("status") ? body["status"].get<std::string>() : "";
    }
};

/// The PostgreSQL the tests run against, when VELKIE_SERVER_TEST_DATABASE_URL names one (see
/// scripts/test-postgres.sh); each fixture gets a schema of its own there, dropped afterwards.
inline std::optional<std::string> TestDatabaseUrl() {
    const char* url = std::getenv("VELKIE_SERVER_TEST_DATABASE_URL");
    if (url == nullptr || *url == '\0') return std::nullopt;
    return std::string(url);
}

class PostgresSchema {
public:
    explicit PostgresSchema(const std::string& url) : m_url(url) {
        std::random_device random;
        m_name = "velkie_test_" + std::to_string(random()) + std::to_string(random());
        server::PostgresConnection(url).ExecuteScript("CREATE SCHEMA " + m_name);
    }
    ~PostgresSchema() {
        try {
            server::PostgresConnection(m_url).ExecuteScript("DROP SCHEMA " + m_name + " CASCADE");
        } catch (...) {
        }
    }
    /// The URL with the schema first on the search path.
    std::string Url() const {
        return m_url + (m_url.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" +
               m_name;
    }

private:
    std::string m_url;
    std::string m_name;
};

/// Scrambler constants the tests share between the app's side and the server.
inline constexpr std::uint8_t kTestK = 0x5A;
inline constexpr std::size_t kTestP = 3;

/// Configuration of a test server: free ports on 127.0.0.1, argon2id at libsodium's floor so a
/// sign-in takes microseconds (the cost is a setting; its default is the real one).
inline server::ServerConfig TestConfig(const std::filesystem::path& dataDir) {
    server::ServerConfig config;
    config.listen = {"127.0.0.1", 0};
    config.tcpListen = server::Endpoint{"127.0.0.1", 0};
    config.dataDir = dataDir;
    config.httpThreads = 4;
    config.passwordCost = {8, 1};
    config.scramblerK = kTestK;
    config.scramblerP = kTestP;
    config.info.gameVersion = "1.2.3";
    config.info.updateContent = "新的故事";
    config.info.downloadUrlWindows = "https://example.org/windows";
    config.tcpIdleTimeout = std::chrono::seconds(60);
    return config;
}

/// A real server on 127.0.0.1 for one test, on the test's clock, with a client to talk to it.
class TestServer {
public:
    explicit TestServer(std::function<void(server::ServerConfig&)> adjust = {}) {
        server::ServerConfig config = TestConfig(m_data.Path());
        if (const auto url = TestDatabaseUrl()) {
            m_schema = std::make_unique<PostgresSchema>(*url);
            config.databaseUrl = m_schema->Url();
        }
        if (adjust) adjust(config);
        m_app = std::make_unique<server::ServerApp>(config, clock, log);
        m_ports = m_app->Start();
        m_client = std::make_unique<httplib::Client>("127.0.0.1", m_ports.http);
        m_client->set_read_timeout(30);
    }
    ~TestServer() { m_app->Stop(); }

    ManualClock clock;
    CapturingLog log;

    server::ServerApp& App() { return *m_app; }
    int HttpPort() const { return m_ports.http; }
    int TcpPort() const { return m_ports.tcp.value_or(0); }
    int ChatPort() const { return m_ports.chat.value_or(0); }
    const std::filesystem::path& DataDir() const { return m_data.Path(); }

    Answer Post(const std::string& path, const Fields& fields) { return PostBody(path, FormBody(fields)); }
    Answer PostBody(const std::string& path, const std::string& body,
                    const std::string& type = "application/x-www-form-urlencoded") {
        return Read(m_client->Post(path.c_str(), body, type.c_str()));
    }
    Answer Get(const std::string& path) { return Read(m_client->Get(path.c_str())); }

    /// The last code the outbox holds for the account.
    std::string CodeFromOutbox(const std::string& account) const {
        std::ifstream outbox(m_data.Path() / "outbox.txt");
        std::string line, code;
        while (std::getline(outbox, line)) {
            std::istringstream fields(line);
            std::string time, channel, to, digits;
            fields >> time >> channel >> to >> digits;
            if (to == account) code = digits;
        }
        return code;
    }

private:
    static Answer Read(const httplib::Result& result) {
        Answer answer;
        if (!result) return answer;
        answer.status = result->status;
        answer.text = result->body;
        answer.body = nlohmann::json::parse(result->body, nullptr, false);
        if (answer.body.is_discarded()) answer.body = nullptr;
        return answer;
    }

    testing_support::TempDir m_data;
    std::unique_ptr<PostgresSchema> m_schema;
    std::unique_ptr<server::ServerApp> m_app;
    server::ServerApp::Ports m_ports;
    std::unique_ptr<httplib::Client> m_client;
};

/// The SHA-256 hex of a password, as the app sends it.
inline std::string PasswordDigest(const std::string& password) {
    return Common::GameAPI::GenerateSha256(password);
}

}  // namespace server_testing
