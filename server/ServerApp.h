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
class WeatherGateway;
class WeatherSource;
namespace chat {
class ChatAnswerer;
class ChatWebSocketServer;
}  // namespace chat

/// The whole server: storage, the account, game and weather services over HTTP(S), the game
/// server over TCP and the chat endpoint over WebSocket. Tests run it in-process with their own clock and
/// log.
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
        std::optional<int> chat;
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
    void SetUpWeather();
    void SetUpChat();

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
    std::unique_ptr<WeatherSource> m_weatherSource;  ///< none without an upstream
    std::unique_ptr<WeatherGateway> m_weather;
    std::unique_ptr<HttpFrontend> m_http;
    std::unique_ptr<GameTcpServer> m_tcp;
    std::unique_ptr<chat::ChatAnswerer> m_chatAnswerer;
    std::unique_ptr<chat::ChatWebSocketServer> m_chat;
};

}  // namespace server
