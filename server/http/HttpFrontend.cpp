/*
 * Connects HTTP paths to the account, game and weather services and runs the listening server. The
 * constructor configures the server and registers routes and handlers; Start binds the port,
 * lengthens the accept queue and runs the accept loop on its own thread; Stop ends that loop and
 * joins the thread. A form passes through FormRoute, which checks and parses it, before a service
 * method returns the ServiceReply that Answer writes out. Escaped exceptions and the library's own
 * errors become JSON failures of the same shape.
 */
#include "server/http/HttpFrontend.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "server/account/AccountService.h"
#include "server/game/GameService.h"
#include "server/storage/Storage.h"
#include "server/weather/WeatherGateway.h"

namespace server {
namespace {

constexpr const char* kJson = "application/json; charset=utf-8";
// The library listens with room for 5 connections not yet accepted; many players connecting at once
// (a restart, a busy moment) would see theirs dropped. The kernel caps it at net.core.somaxconn.
constexpr int kListenBacklog = 4096;

void Answer(httplib::Response& response, const ServiceReply& reply) {
    response.status = reply.httpStatus;
    response.set_content(reply.body, kJson);
}

// Uses the body shape of the services' failures, so a client reads one format whichever layer
// refused.
void Refuse(httplib::Response& response, int status, const std::string& message) {
    Answer(response, {status, nlohmann::ordered_json{{"status", "failure"}, {"message", message}}.dump()});
}

}  // namespace

// The services are held by reference and must outlive the frontend. Route lambdas capture `this`,
// so the object must not move; it stays on the heap behind m_impl. The constructor fills the
// members by position, so their order matters too.
struct HttpFrontend::Impl {
    const ServerConfig& config;
    AccountService& accounts;
    GameService& game;
    WeatherGateway& weather;
    Storage& storage;
    Log& log;
    std::unique_ptr<httplib::Server> http;
    std::thread thread;
    int listener = -1;  ///< the listening socket, once bound

    using FormHandler = std::function<ServiceReply(const Form&, const std::string& address)>;

    // A POST of a URL-encoded form no larger than `limit`, parsed before the service sees it.
    httplib::Server::Handler FormRoute(std::size_t limit, FormHandler handler) {
        // The closure owns its copy of the limit and the handler, because the library calls it
        // long after FormRoute has returned.
        return [limit, handler = std::move(handler)](const httplib::Request& request,
                                                     httplib::Response& response) {
            // The server-wide maximum is kUploadFormBytes, so a route with a smaller limit needs
            // its own check.
            if (request.body.size() > limit) return Refuse(response, 413, "the form is too large");
            const std::string type = request.get_header_value("Content-Type");
            // A missing Content-Type is let through, and the prefix test allows parameters such as
            // "; charset=UTF-8".
            if (!type.empty() && !type.starts_with("application/x-www-form-urlencoded"))
                return Refuse(response, 415, "the body must be an application/x-www-form-urlencoded form");
            Form form;
            try {
                // The body limit also serves as the value limit. Decoding never lengthens text, so
                // no value in an accepted body can exceed it.
                form = Form::Parse(request.body, 16, limit);
            } catch (const FormError& error) {
                return Refuse(response, 400, error.what());
            }
            // remote_addr is the peer of the connection; GetTTS counts requests by it.
            Answer(response, handler(form, request.remote_addr));
        };
    }

    // The handlers run on the pool's threads, so with more than one thread the services are called
    // concurrently. The address is passed on only to the methods that take one.
    void Routes() {
        http->Post("/Account/Login",
                   FormRoute(kAccountFormBytes, [this](const Form& form, const std::string& address) {
                       return accounts.Login(form, address);
                   }));
        http->Post("/Account/Register",
                   FormRoute(kAccountFormBytes, [this](const Form& form, const std::string& address) {
                       return accounts.Register(form, address);
                   }));
        // Both verification paths share one service method and differ in the form field and
        // account kind: "email" here, "phoneNo" below.
        http->Post("/Account/SendVerification_Email",
                   FormRoute(kAccountFormBytes, [this](const Form& form, const std::string& address) {
                       return accounts.SendVerification(form, "email", AccountKind::Email, address);
                   }));
        http->Post("/Account/SendVerification_Phone",
                   FormRoute(kAccountFormBytes, [this](const Form& form, const std::string& address) {
                       return accounts.SendVerification(form, "phoneNo", AccountKind::Phone, address);
                   }));
        http->Post("/Account/ResetPassword",
                   FormRoute(kAccountFormBytes, [this](const Form& form, const std::string& address) {
                       return accounts.ResetPassword(form, address);
                   }));
        http->Post("/Account/Logout",
                   FormRoute(kAccountFormBytes,
                             [this](const Form& form, const std::string&) { return accounts.Logout(form); }));
        http->Post("/player/GetUserData",
                   FormRoute(kAccountFormBytes, [this](const Form& form, const std::string&) {
                       return game.GetUserData(form);
                   }));
        http->Post("/player/SynchronizeData",
                   FormRoute(kUploadFormBytes, [this](const Form& form, const std::string&) {
                       return game.SynchronizeData(form);
                   }));
        http->Post("/ai/GetTTS",
                   FormRoute(kSpeechFormBytes, [this](const Form& form, const std::string& address) {
                       return game.GetTTS(form, address);
                   }));
        // An absent "content" reads as "", which GetInfo answers with its unknown-content failure.
        http->Get("/info/GetInfo", [this](const httplib::Request& request, httplib::Response& response) {
            Answer(response, game.GetInfo(request.get_param_value("content")));
        });
        http->Get(WeatherGateway::kPath,
                  [this](const httplib::Request& request, httplib::Response& response) {
                      // Refers to the local request, so it may be called only until this handler
                      // returns. The name is copied because a string_view need not end in NUL.
                      const HeaderLookup header = [&request](std::string_view name) {
                          return request.get_header_value(std::string(name).c_str());
                      };
                      // Keeps an absent areaCode (nullopt) distinct from one that is given but
                      // empty.
                      const std::optional<std::string> areaCode =
                          request.has_param("areaCode") ? std::optional(request.get_param_value("areaCode"))
                                                        : std::nullopt;
                      Answer(response, weather.Answer(header, areaCode));
                  });
        // The version goes in as a bare number: schema 3 gives {"status":"success","schema":3}.
        http->Get("/health", [this](const httplib::Request&, httplib::Response& response) {
            Answer(response,
                   {200, R"({"status":"success","schema":)" + std::to_string(storage.SchemaVersion()) + "}"});
        });
    }

    void Handlers() {
        // Catches what escapes a route. Rethrowing is how the message is read from an
        // exception_ptr; something not derived from std::exception stays "unknown error". The
        // reason is only logged, and the client gets a general 500.
        http->set_exception_handler(
            [this](const httplib::Request& request, httplib::Response& response, std::exception_ptr failure) {
                std::string reason = "unknown error";
                try {
                    std::rethrow_exception(failure);
                } catch (const std::exception& error) {
                    reason = error.what();
                } catch (...) {
                }
                log.Error(request.method + " " + request.path + " failed: " + reason);
                Refuse(response, 500, "the server failed; try again later");
            });
        http->set_error_handler([](const httplib::Request&, httplib::Response& response) {
            // The library calls this for error statuses, including those a route set through
            // Answer. Those already have a body, and without this test their message would be
            // overwritten.
            if (response.body.empty()) {
                const std::string message =
                    response.status == 404 ? "no such path" : "the request was refused";
                Refuse(response, response.status, message);
            }
        });
        // The path alone: query strings and forms may hold tokens.
        http->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
            log.Info(request.remote_addr + " " + request.method + " " + request.path + " " +
                     std::to_string(response.status));
        });
    }
};

HttpFrontend::HttpFrontend(const ServerConfig& config, AccountService& accounts, GameService& game,
                           WeatherGateway& weather, Storage& storage, Log& log)
    : m_impl(std::make_unique<Impl>(Impl{config, accounts, game, weather, storage, log, nullptr, {}})) {
    // An empty certificate path selects plain HTTP; the rest of the setup is the same for both.
    if (!config.tlsCertificate.empty())
        m_impl->http =
            std::make_unique<httplib::SSLServer>(config.tlsCertificate.c_str(), config.tlsPrivateKey.c_str());
    else
        m_impl->http = std::make_unique<httplib::Server>();
    // SSLServer reports an unusable certificate or key through is_valid instead of throwing, so it
    // is tested before anything else is set up.
    if (!m_impl->http->is_valid())
        throw std::runtime_error("TLS could not be set up with " + config.tlsCertificate + " and its key");
    httplib::Server& http = *m_impl->http;
    // Called on the socket about to be bound: Start listens on it again with a longer queue.
    http.set_socket_options([impl = m_impl.get()](int socket) {
        // A callback of our own replaces the library's default socket options, so address reuse is
        // set here. It lets a restarted server bind while old connections are still in TIME_WAIT.
        const int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        impl->listener = socket;
    });
    http.set_tcp_nodelay(true);
    // A thread serves one connection for as long as it stays open. Each player's app keeps its
    // connection alive between uploads 3 s apart, so kept-alive connections would hold every thread
    // while the players beyond them wait: each connection is closed after its answer instead.
    http.set_keep_alive_max_count(1);
    // How long a new connection may take to send its request.
    http.set_keep_alive_timeout(5);
    http.set_read_timeout(10);
    http.set_write_timeout(10);
    // The library refuses larger bodies before a route runs; FormRoute then applies the limit of
    // its route.
    http.set_payload_max_length(kUploadFormBytes);
    const auto threads = static_cast<std::size_t>(config.httpThreads);
    // The library calls this when listening starts and takes ownership of the pool, hence the
    // capture by value.
    http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    m_impl->Routes();
    m_impl->Handlers();
}

// Destroying a thread that is still joinable would terminate the process, so the loop is stopped
// and joined first.
HttpFrontend::~HttpFrontend() { Stop(); }

// Call this before Start, while no request is reading the routes.
void HttpFrontend::Extend(const std::function<void(httplib::Server&)>& routes) { routes(*m_impl->http); }

int HttpFrontend::Start(const Endpoint& endpoint) {
    httplib::Server& http = *m_impl->http;
    int port = endpoint.port;
    // Port 0 lets the system pick a free port; the return value tells the caller which one.
    if (port == 0) {
        port = http.bind_to_any_port(endpoint.host);
        if (port <= 0) throw std::runtime_error("cannot listen on " + endpoint.ToString());
    } else if (!http.bind_to_port(endpoint.host, port)) {
        throw std::runtime_error("cannot listen on " + endpoint.ToString());
    }
    // Listening again on a socket that already listens only changes its queue length. The option
    // callback filled listener during the bind; -1 means it did not run.
    if (m_impl->listener < 0 || ::listen(m_impl->listener, kListenBacklog) != 0)
        throw std::runtime_error("cannot listen on " + endpoint.ToString() + " with a longer queue");
    // The reference stays valid because Stop joins this thread before m_impl is destroyed.
    m_impl->thread = std::thread([&http] { http.listen_after_bind(); });
    // stop() before the loop starts would be lost; the socket already queues connections.
    while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port;
}

void HttpFrontend::Stop() {
    // A second call, or one without a Start, finds no thread and returns; the destructor depends
    // on this after an explicit Stop.
    if (!m_impl->thread.joinable()) return;
    // Makes listen_after_bind return, without which the join would wait forever.
    m_impl->http->stop();
    m_impl->thread.join();
}

}  // namespace server
