#pragma once

#include <memory>
#include <optional>

#include "server/config/ServerConfig.h"
#include "server/util/Clock.h"
#include "server/util/Log.h"

namespace server {

class AccountService;
class CodeDelivery;
class GameService;
class GameTcpServer;
class GameSession;
class HttpFrontend;
class SpeechSynthesizer;
class Storage;
class Tokens;

/// The whole server: storage, the account and game services over HTTP(S), and the game server
/// over TCP. Tests run it in-process with their own clock and log.
class ServerApp {
public:
    /// Opens (and migrates) the storage and sets the services up; raises on a bad configuration
    /// or a database it cannot use.
    ServerApp(ServerConfig config, const Clock& clock, Log& log);
    ~ServerApp();
    ServerApp(const ServerApp&) = delete;
    ServerApp& operator=(const ServerApp&) = delete;

    struct Ports {
        int http = 0;
        std::optional<int> tcp;
    };
    /// Starts listening; the ports are the bound ones (useful with port 0).
    Ports Start();
    /// Stops listening and waits for requests in progress. Safe to call twice.
    void Stop();

    const ServerConfig& Config() const { return m_config; }
    Storage& StorageForTests() { return *m_storage; }
    /// The game server, when it listens.
    GameTcpServer* TcpServer() { return m_tcp.get(); }

private:
    ServerConfig m_config;
    const Clock& m_clock;
    Log& m_log;
    std::unique_ptr<Storage> m_storage;
    std::unique_ptr<Tokens> m_tokens;
    std::unique_ptr<CodeDelivery> m_delivery;
    SpeechSynthesizer* m_speech = nullptr;  ///< the process's; none when espeak-ng is missing
    std::unique_ptr<AccountService> m_accounts;
    std::unique_ptr<GameService> m_game;
    std::unique_ptr<GameSession> m_session;
    std::unique_ptr<HttpFrontend> m_http;
    std::unique_ptr<GameTcpServer> m_tcp;
};

}  // namespace server
