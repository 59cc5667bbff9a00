// The only translation unit of the server that includes Boost.Beast: it is slow to compile.

#include "server/chat/ChatWebSocketServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <condition_variable>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/crypto/Crypto.h"
#include "server/chat/ChatSignature.h"

namespace server::chat {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

// Applies to each step before the exchange separately: the TLS handshake, the upgrade request and
// the WebSocket handshake. A TLS client may thus take up to 30 s in total, a plain one 20 s.
constexpr auto kUpgradeTime = 10s;
constexpr auto kRequestTime = 30s;
// Per frame, not per answer: each send starts its own wait.
constexpr auto kWriteTime = 15s;
constexpr auto kCloseTime = 3s;
constexpr std::size_t kMaxRequestBytes = 64 * 1024;

std::string NewSid() {
    std::array<std::uint8_t, 8> bytes{};
    engine::crypto::SecureRandomBytes(bytes);
    return "vlk" + engine::crypto::ToHex(bytes);
}

// The exchange cannot go on (the connection broke, or a wait ran out); already logged or not worth it.
struct ConnectionLost {
    // Empty when the cause is already in the log; Serve then prints nothing. The struct has no
    // std::exception base, so a handler for std::exception on the way up lets it pass.
    std::string why;
};

}  // namespace

// One connection: its own io_context, run only by its own thread, so each step of the exchange
// is an asynchronous operation run to its end or to its time limit.
struct Session {
    asio::io_context io;
    std::function<void()> cut;  // closes the socket; only ever run inside io
    std::string address;

    // Runs the operation started on `io`; past `limit` the socket is closed, so it ends with an error.
    void RunFor(std::chrono::steady_clock::duration limit) {
        // An io_context that has run out of work stays stopped, and run_for would return at once
        // without this. A cut that Stop posted between two steps waits in the queue and runs here.
        io.restart();
        io.run_for(limit);
        // Stopped means the work ran out, so the operation ended within the limit and its handler
        // has stored the result.
        if (io.stopped()) return;
        if (cut) cut();
        io.restart();
        // Closing the socket makes the pending operation finish with an error. Its handler must
        // still run before the return, because it refers to locals of Exchange.
        io.run();
    }
};

struct ChatWebSocketServer::Impl {
    Impl(const ChatConfig& chatConfig, ChatAnswerer& chatAnswerer, const Clock& serverClock, Log& serverLog)
        : config(chatConfig), answerer(chatAnswerer), clock(serverClock), log(serverLog) {}

    // The config, answerer, clock and log are held by reference, so they must outlive the server.
    const ChatConfig& config;
    ChatAnswerer& answerer;
    const Clock& clock;
    Log& log;
    // Empty means plain WebSocket; Serve picks the stream type by it.
    std::optional<asio::ssl::context> tls;

    // Declared before the acceptor and the timer, which are built on it and must be destroyed
    // before it.
    asio::io_context acceptIo;
    std::optional<tcp::acceptor> acceptor;
    asio::steady_timer retry{acceptIo};
    std::thread acceptThread;
    // Written by the thread that calls Stop, read by the accept thread and the session threads.
    std::atomic<bool> stopping{false};

    std::mutex mutex;
    std::condition_variable sessionEnded;
    // Guarded by mutex. A session is in it from its accept until its thread is about to end, so
    // the size is the number of exchanges under way, and empty means that no thread still needs
    // this object.
    std::vector<std::shared_ptr<Session>> live;

    void AcceptNext() {
        auto session = std::make_shared<Session>();
        // The new socket is bound to the session's own io_context, while this handler runs on
        // acceptIo. The captured pointer keeps that context alive until the accept completes.
        acceptor->async_accept(session->io, [this, session](beast::error_code error, tcp::socket socket) {
            if (stopping || error == asio::error::operation_aborted) return;  // closed by Stop
            if (error) {
                // Out of file descriptors, say: try again soon rather than spin or give up.
                log.Warning("chat: a connection could not be accepted: " + error.message());
                retry.expires_after(100ms);
                retry.async_wait([this](beast::error_code waited) {
                    if (!waited && !stopping) AcceptNext();
                });
                return;
            }
            std::unique_lock lock(mutex);
            if (static_cast<int>(live.size()) >= config.maxConnections) {
                lock.unlock();
                log.Warning("chat: " + std::to_string(config.maxConnections) +
                            " exchanges at once; a connection was turned away");
                beast::error_code ignored;
                socket.close(ignored);
            } else {
                // Added before the thread starts, so the thread finds its entry to erase and Stop
                // cannot miss it.
                live.push_back(session);
                lock.unlock();
                std::thread([this, session, socket = std::move(socket)]() mutable {
                    Serve(*session, std::move(socket));
                    std::lock_guard done(mutex);
                    std::erase(live, session);
                    // Notified with the mutex still held: Stop cannot wake, return and let the
                    // Impl be destroyed while this call is using it.
                    sessionEnded.notify_all();
                }).detach();
            }
            // Reached after a connection was turned away too. One accept is pending at a time, and
            // each handler starts the next.
            AcceptNext();
        });
    }

    void Serve(Session& session, tcp::socket socket) {
        beast::error_code error;
        // The peer may already be gone; the error_code form then gives an error, not an exception,
        // and the address is logged as "?".
        const tcp::endpoint peer = socket.remote_endpoint(error);
        session.address = error ? std::string("?") : peer.address().to_string();
        // The answer goes out in several small frames: without this each waits for the last one's ACK.
        socket.set_option(tcp::no_delay(true), error);
        try {
            if (tls) {
                // The stream lives on this stack frame, so it is destroyed while the session and
                // its io_context still exist.
                websocket::stream<beast::ssl_stream<tcp::socket>> ws(std::move(socket), *tls);
                Exchange(session, ws);
            } else {
                websocket::stream<tcp::socket> ws(std::move(socket));
                Exchange(session, ws);
            }
        } catch (const ConnectionLost& lost) {
            if (!lost.why.empty()) log.Info("chat: " + session.address + " " + lost.why);
        } catch (const std::exception& failure) {
            // Stops here because an exception that left the thread's function would end the whole
            // process.
            log.Error("chat: " + session.address + " failed: " + failure.what());
        }
    }

    // Runs one exchange from handshake to close, the same for plain and TLS streams. Each network
    // step starts an async operation with finish as its handler, drives it with RunFor, then
    // usually checks error through lostIf, which leaves by throwing to Serve.
    template <class Stream>
    void Exchange(Session& session, websocket::stream<Stream>& ws) {
        {
            std::lock_guard lock(mutex);
            // Closes the TCP socket beneath any TLS and WebSocket layers, without a closing
            // handshake, so it does not wait for the peer.
            session.cut = [&ws] {
                beast::error_code ignored;
                beast::get_lowest_layer(ws).close(ignored);
            };
        }
        if (stopping) return;
        beast::error_code error;
        // The defaulted second parameter lets one handler serve both the operations that report a
        // byte count and those that report just an error.
        const auto finish = [&](beast::error_code result, std::size_t = 0) { error = result; };
        const auto lostIf = [&](std::string_view step) {
            if (error) throw ConnectionLost{"left during the " + std::string(step) + ": " + error.message()};
        };

        // Must be decided at compile time: a bare tcp::socket has no async_handshake, so an
        // ordinary if would not compile for it.
        if constexpr (!std::is_same_v<Stream, tcp::socket>) {
            ws.next_layer().async_handshake(asio::ssl::stream_base::server, finish);
            session.RunFor(kUpgradeTime);
            lostIf("TLS handshake");
        }

        beast::flat_buffer buffer;
        http::request_parser<http::empty_body> parser;
        // A longer header fails the read, and the client is then dropped without an HTTP answer.
        parser.header_limit(16 * 1024);
        // Read by hand from the layer below the WebSocket, so that the path and signature can be
        // checked, and refused in plain HTTP, before the upgrade is accepted.
        http::async_read(ws.next_layer(), buffer, parser, finish);
        session.RunFor(kUpgradeTime);
        lostIf("upgrade request");
        const http::request<http::empty_body>& request = parser.get();

        // Each outcome is logged before the player can see it, so the log is whole once they have.
        const auto refuse = [&](http::status status, const std::string& why) {
            log.Info("chat: " + session.address + " refused: " + why);
            http::response<http::string_body> response{status, request.version()};
            response.set(http::field::content_type, "application/json; charset=utf-8");
            response.keep_alive(false);
            response.body() = nlohmann::json{{"message", why}}.dump();
            response.prepare_payload();
            http::async_write(ws.next_layer(), response, finish);
            session.RunFor(kWriteTime);
            // The callers below count on refuse not returning. The empty reason tells Serve that
            // the refusal is already logged.
            throw ConnectionLost{};
        };
        const std::string_view target(request.target().data(), request.target().size());
        // The query is left out of the comparison: "/v1.1/chat?a=b" compares as "/v1.1/chat".
        // Without a '?', find gives npos and substr keeps the whole target. The signature check
        // below still gets the full target.
        if (target.substr(0, target.find('?')) != ChatWebSocketServer::kPath)
            refuse(http::status::not_found, "no such path; the chat is at /v1.1/chat");
        if (!websocket::is_upgrade(request))
            refuse(http::status::upgrade_required, "this path speaks WebSocket only");
        const std::string method(request.method_string());
        // Beast holds the version as one number: 11 gives 11 / 10 = 1 and 11 % 10 = 1, so
        // "HTTP/1.1".
        const std::string version =
            "HTTP/" + std::to_string(request.version() / 10) + "." + std::to_string(request.version() % 10);
        const auto host = request[http::field::host];
        // A value is the reason for refusing; an empty optional lets the request through.
        if (const auto refusal = CheckSignedAddress(
                {method, target, version, std::string_view(host.data(), host.size())}, config, clock.Now()))
            refuse(http::status::unauthorized, *refusal);

        // A longer message makes the read fail, so it ends as a lost connection, not as an error
        // frame.
        ws.read_message_max(kMaxRequestBytes);
        ws.set_option(websocket::stream_base::decorator(
            [](websocket::response_type& response) { response.set(http::field::server, "velkie-server"); }));
        // Takes the request parsed above, as its bytes have already left the stream; an accept
        // without it would wait for a second request.
        ws.async_accept(request, finish);
        session.RunFor(kUpgradeTime);
        lostIf("WebSocket handshake");

        const std::string sid = NewSid();
        const auto send = [&](const std::string& frame) {
            // This is also how Stop interrupts an answer: the throw passes through the answerer
            // that called the sink.
            if (stopping) throw ConnectionLost{"cut: the server is stopping"};
            ws.text(true);
            // The buffer does not copy the frame. RunFor returns after the write has ended, so a
            // temporary passed by the caller lives long enough.
            ws.async_write(asio::buffer(frame), finish);
            session.RunFor(kWriteTime);
            lostIf("answer");
        };
        const auto close = [&] {
            // Waits for the peer's close frame too. The result is not checked, since nothing more
            // is to be sent.
            ws.async_close(websocket::close_code::normal, finish);
            session.RunFor(kCloseTime);
        };

        buffer.clear();
        ws.async_read(buffer, finish);
        session.RunFor(kRequestTime);
        lostIf("request");
        ChatRequest chatRequest;
        try {
            // Thrown so that a binary message takes the same path as one that does not parse.
            if (!ws.got_text()) throw ChatRequestError("the request must be a text message");
            chatRequest = ParseChatRequest(beast::buffers_to_string(buffer.data()));
        } catch (const ChatRequestError& bad) {
            log.Info("chat: " + session.address + " sent a request that was refused: " + bad.what());
            send(AnswerFrames::Error(sid, ChatErrorCode::InvalidRequest, bad.what()));
            close();
            throw ConnectionLost{};
        }
        if (chatRequest.appId != config.appId) {
            log.Info("chat: " + session.address + " refused: unknown app_id");
            send(AnswerFrames::Error(sid, ChatErrorCode::UnknownAppId, "unknown app_id"));
            close();
            throw ConnectionLost{};
        }

        AnswerFrames frames(sid, CountCodePoints(chatRequest.Question()));
        // Counts the pieces sent; the log line adds one for the closing frame, so 3 pieces are
        // logged as 4 frames.
        std::size_t sent = 0;
        try {
            answerer.Answer(
                chatRequest,
                [&](std::string_view piece) {
                    send(frames.Piece(piece));
                    ++sent;
                },
                stopping);
        } catch (const ChatAnswerError& failure) {
            log.Warning("chat: " + session.address + " got no answer: " + failure.what());
            // Pieces may already have gone out; the error frame then follows them under the same
            // sid.
            send(AnswerFrames::Error(sid, ChatErrorCode::NoAnswer, failure.what()));
            close();
            throw ConnectionLost{};
        }
        log.Info("chat: " + session.address + " answered (" + std::string(answerer.Name()) + ", " +
                 std::to_string(sent + 1) + " frames)");
        // The sink is not told which piece is the last, so the end is marked by a separate frame
        // without text.
        send(frames.Last(""));
        close();
    }
};

ChatWebSocketServer::ChatWebSocketServer(const ChatConfig& config, const std::string& tlsCertificate,
                                         const std::string& tlsPrivateKey, ChatAnswerer& answerer,
                                         const Clock& clock, Log& log)
    : m_impl(std::make_unique<Impl>(config, answerer, clock, log)) {
    if (!tlsCertificate.empty()) {
        asio::ssl::context& context = m_impl->tls.emplace(asio::ssl::context::tls_server);
        context.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                            asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                            asio::ssl::context::no_tlsv1_1);
        beast::error_code error;
        context.use_certificate_chain_file(tlsCertificate, error);
        // Loaded after the certificate, so that OpenSSL can check that the key belongs to it. A
        // failed certificate skips this, and error keeps the first cause.
        if (!error) context.use_private_key_file(tlsPrivateKey, asio::ssl::context::pem, error);
        if (error)
            throw std::runtime_error("the chat endpoint cannot use " + tlsCertificate +
                                     " and its key: " + error.message());
    }
}

// The session threads are detached and use the Impl through a raw pointer, so they must have ended
// before m_impl is destroyed.
ChatWebSocketServer::~ChatWebSocketServer() { Stop(); }

int ChatWebSocketServer::Start(const Endpoint& endpoint) {
    beast::error_code error;
    // Parses a literal address and looks up no names, so a host name is refused.
    const asio::ip::address address = asio::ip::make_address(endpoint.host, error);
    if (error) throw std::runtime_error("chat.listen: \"" + endpoint.host + "\" is not an IP address");
    tcp::acceptor& acceptor = m_impl->acceptor.emplace(m_impl->acceptIo);
    const tcp::endpoint local(address, static_cast<unsigned short>(endpoint.port));
    acceptor.open(local.protocol(), error);
    // Each step runs only if those before it succeeded, so error holds the first failure.
    if (!error) acceptor.set_option(asio::socket_base::reuse_address(true), error);
    if (!error) acceptor.bind(local, error);
    if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) throw std::runtime_error("cannot listen on " + endpoint.ToString() + ": " + error.message());
    const int port = acceptor.local_endpoint().port();
    // Must come before the thread starts: with no accept pending, run would find no work and
    // return at once.
    m_impl->AcceptNext();
    m_impl->acceptThread = std::thread([this] { m_impl->acceptIo.run(); });
    return port;
}

void ChatWebSocketServer::Stop() {
    // Not joinable means never started or already stopped; there is nothing to wait for in either
    // case.
    if (!m_impl->acceptThread.joinable()) return;
    m_impl->stopping = true;
    // An acceptor and a timer may not be used from two threads at once, so they are closed on the
    // thread that runs acceptIo. With both ended, run has no work left and returns.
    asio::post(m_impl->acceptIo, [this] {
        beast::error_code ignored;
        m_impl->acceptor->close(ignored);
        m_impl->retry.cancel();
    });
    // After the join no session can be added, so the loop below reaches each one that is still
    // live.
    m_impl->acceptThread.join();
    std::unique_lock lock(m_impl->mutex);
    for (const std::shared_ptr<Session>& session : m_impl->live) {
        // A raw pointer, because a shared one would sit in a queue owned by the session itself and
        // could keep it alive for good. If the exchange is already over, nothing runs the queue
        // and the cut is dropped uncalled.
        asio::post(session->io, [raw = session.get()] {
            if (raw->cut) raw->cut();
        });
    }
    // Waiting releases the mutex, which the session threads need to erase themselves.
    m_impl->sessionEnded.wait(lock, [this] { return m_impl->live.empty(); });
}

}  // namespace server::chat
