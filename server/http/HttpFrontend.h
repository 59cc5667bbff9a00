#pragma once

#include <functional>
#include <memory>

#include "server/config/ServerConfig.h"
#include "server/util/Log.h"

namespace httplib {
class Server;
}

namespace server {

class AccountService;
class GameService;
class Storage;
class WeatherGateway;

/// The HTTP(S) side: the account, game and weather service paths over cpp-httplib, forms parsed and
/// bounded here, every request answered in JSON and logged without its form.
class HttpFrontend {
public:
    HttpFrontend(const ServerConfig& config, AccountService& accounts, GameService& game,
                 WeatherGateway& weather, Storage& storage, Log& log);
    ~HttpFrontend();
    HttpFrontend(const HttpFrontend&) = delete;
    HttpFrontend& operator=(const HttpFrontend&) = delete;

    /// Adds more routes (another service on the same address); call before Start.
    void Extend(const std::function<void(httplib::Server&)>& routes);

    /// Binds and starts serving on its own threads; returns the port (the chosen one for port 0).
    /// Raises std::runtime_error when the address cannot be bound or TLS cannot be set up.
    int Start(const Endpoint& endpoint);
    /// Stops accepting and waits for the requests being served.
    void Stop();

    /// The largest body accepted on each path; larger ones get 413.
    static constexpr std::size_t kAccountFormBytes = 8 * 1024;
    static constexpr std::size_t kUploadFormBytes = 640 * 1024;
    static constexpr std::size_t kSpeechFormBytes = 16 * 1024;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace server
