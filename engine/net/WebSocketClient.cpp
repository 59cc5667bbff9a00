// The WebSocket client over Boost.Beast and OpenSSL. Beast is heavy to compile: it stays in this
// one file, behind WebSocketClient.h.
#include "engine/net/WebSocketClient.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <variant>
#include <vector>

#include "engine/async/CompletionSource.h"
#include "engine/core/Engine.h"
#include "engine/net/ClientRegistry.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using ErrorCode = beast::error_code;

// Plain sockets underneath: time-outs are the client's own timer, not the stream's.
using PlainSocket = websocket::stream<tcp::socket>;
using SecureSocket = websocket::stream<ssl::stream<tcp::socket>>;

// Bounds the time-outs to 86400 s, which the steady clock's duration holds with ease when
// StartDeadline converts it.
constexpr double kMostSeconds = 24 * 60 * 60;
constexpr const char* kClosed = "The WebSocket client was closed";

// std::to_string writes six decimals, and the trailing zeros go first, then a bare point: 30 goes
// from "30.000000" through "30." to "30", and 2.5 stays "2.5". The point stops the loop, so 100
// keeps its zeros.
std::string Seconds(double seconds) {
    std::string text = std::to_string(seconds);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

std::exception_ptr Failure(const std::string& message) {
    return std::make_exception_ptr(WebSocketError(message));
}

}  // namespace

// The connection and the thread that works on it. Everything below `m_io` belongs to that thread,
// except during Shutdown, which runs after the thread has ended.
class WebSocketClient::State {
public:
    static constexpr const char* kEngineStopped = "The engine stopped; the WebSocket was closed";
    State(MainThreadQueue& mainThread, Options options)
        : mainThread(mainThread),
          m_options(std::move(options)),
          m_work(asio::make_work_guard(m_io)),
          m_resolver(m_io),
          m_timer(m_io) {
        // Started in the body, when all members exist, because the handlers it runs use them. The
        // work guard keeps run() from returning while there is nothing to do.
        m_thread = std::thread([this] { m_io.run(); });
    }
    ~State() { Shutdown(kClosed); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    MainThreadQueue& mainThread;

    bool Stopped() const {
        std::lock_guard lock(m_mutex);
        return m_stopping;
    }
    bool IsOpen() const { return m_open; }

    /// Main thread. Runs `start` on the client's thread after the operations asked for before it;
    /// `fail` ends it from outside when the client shuts down first.
    void Submit(std::function<void()> start, std::function<void(std::exception_ptr)> fail) {
        {
            // Shutdown also belongs to the main thread, so it cannot begin between this check and
            // the post below.
            std::lock_guard lock(m_mutex);
            if (m_stopping) throw WebSocketError(m_why);
        }
        // The queue, m_busy and m_current have no lock: they are changed on the client's thread,
        // which is why even the queueing is posted there. When an operation is under way, the
        // Succeed or Fail that ends it starts the next.
        asio::post(m_io, [this, start = std::move(start), fail = std::move(fail)]() mutable {
            m_queue.push_back({std::move(start), std::move(fail)});
            if (!m_busy) RunNext();
        });
    }

    /// Main thread. Stops the thread; the operation under way and those waiting fail with `why`.
    void Shutdown(const std::string& why) {
        {
            // The first caller's reason stays; a later call, such as the one from ~State, returns
            // here.
            std::lock_guard lock(m_mutex);
            if (m_stopping) return;
            m_stopping = true;
            m_why = why;
        }
        m_work.reset();
        // stop() lets the running handler finish and leaves the others unrun; join() then waits
        // for the thread. Only after that may this thread touch the members below without a lock.
        // Calling this on the client's own thread would make it join itself.
        m_io.stop();
        if (m_thread.joinable()) m_thread.join();
        m_open = false;
        // The callbacks are collected first and called last, when the queue and sockets are
        // already cleared.
        std::vector<std::function<void(std::exception_ptr)>> failing;
        m_retired.clear();
        if (m_current) failing.push_back(std::move(m_current));
        for (Operation& waiting : m_queue) failing.push_back(std::move(waiting.fail));
        m_queue.clear();
        m_socket = std::monostate{};
        for (auto& fail : failing) fail(Failure(why));
    }

    // ---- operations, on the client's thread ----

    void StartConnect(const WebSocketAddress& address, CompletionSource<void> done) {
        // The old connection goes first, even if the new one then fails. One deadline covers the
        // whole chain: name lookup, TCP connect, TLS handshake for wss, and Upgrade. Each step
        // starts the next from its handler.
        DropSocket();
        m_address = address;
        StartDeadline(m_options.connectTimeoutSeconds);
        m_resolver.async_resolve(
            m_address.host, std::to_string(m_address.port),
            [this, done](const ErrorCode& error, const tcp::resolver::results_type& found) mutable {
                if (error)
                    return Fail(done, "Cannot find the server " + m_address.host + ": " + error.message());
                // An exception that left this handler would leave m_io.run() too and terminate the
                // program. MakeTlsContext and NameTheServer both throw, so their errors are turned
                // into a failed connect here.
                try {
                    if (m_address.secure) {
                        // Made for the first wss connection and reused by later ones. If making it
                        // throws, m_tls stays empty and the next connect tries again.
                        if (!m_tls) m_tls = MakeTlsContext();
                        auto& socket = m_socket.emplace<std::unique_ptr<SecureSocket>>(
                            std::make_unique<SecureSocket>(m_io, *m_tls));
                        NameTheServer(*socket);
                        ConnectTcp(*socket, found, done);
                    } else {
                        auto& socket = m_socket.emplace<std::unique_ptr<PlainSocket>>(
                            std::make_unique<PlainSocket>(m_io));
                        ConnectTcp(*socket, found, done);
                    }
                } catch (const std::exception& failure) {
                    Fail(done, failure.what());
                }
            });
    }

    void StartSend(std::shared_ptr<const std::string> text, CompletionSource<void> done) {
        if (!m_open) return Fail(done, "There is no open WebSocket connection to send on");
        StartDeadline(m_options.exchangeTimeoutSeconds);
        // m_open is true only while m_socket holds a socket, so Visit does call the lambda; were
        // the slot empty, nothing would end the operation and the queue would stand still.
        Visit([&](auto& socket) {
            socket.text(true);
            // asio::buffer only points at the text; the handler's copy of the shared pointer keeps
            // it alive until the write is done.
            socket.async_write(
                asio::buffer(*text), [this, text, done](const ErrorCode& error, std::size_t) mutable {
                    if (error) return FailAndDrop(done, "Sending to the server failed: " + Describe(error));
                    Succeed(done);
                });
        });
    }

    void StartReceive(CompletionSource<WebSocketMessage> done) {
        if (!m_open) return Fail(done, "There is no open WebSocket connection to receive on");
        StartDeadline(m_options.exchangeTimeoutSeconds);
        // async_read appends to the buffer, so bytes left by a read that broke off must not
        // precede the next message.
        m_buffer.clear();
        Visit([&](auto& socket) {
            socket.async_read(m_buffer, [this, &socket, done](const ErrorCode& error, std::size_t) mutable {
                // A close by the server is a result, not an error: the task yields a Close message
                // with the server's reason. The socket stays in its slot until the next connect or
                // close drops it.
                if (error == websocket::error::closed) {
                    WebSocketMessage message{
                        WebSocketMessage::Kind::Close,
                        std::string(socket.reason().reason.data(), socket.reason().reason.size()),
                        {}};
                    // A close frame may carry no status code; closeStatus then stays as
                    // initialised instead of showing a code that was not sent.
                    if (socket.reason().code != websocket::close_code::none)
                        message.closeStatus = static_cast<int>(socket.reason().code);
                    m_open = false;
                    return Succeed(done, std::move(message));
                }
                // Beast raises this from the limit that Upgrade sets with read_message_max; it is
                // told apart to name the limit in the error.
                if (error == websocket::error::message_too_big)
                    return FailAndDrop(done, "The server sent a message larger than " +
                                                 std::to_string(m_options.maxMessageBytes) + " bytes");
                if (error) return FailAndDrop(done, "Receiving from the server failed: " + Describe(error));
                WebSocketMessage message;
                message.kind =
                    socket.got_text() ? WebSocketMessage::Kind::Text : WebSocketMessage::Kind::Binary;
                // Copied out before the buffer is cleared for the next read.
                message.data = beast::buffers_to_string(m_buffer.data());
                m_buffer.clear();
                Succeed(done, std::move(message));
            });
        });
    }

    // Ends in success whether there was no connection, the handshake failed or the deadline
    // passed. Only a shutdown makes the task fail, through m_current.
    void StartClose(CompletionSource<void> done) {
        if (!m_open) {
            DropSocket();
            return Succeed(done);
        }
        // Cleared before the closing handshake, so IsOpen is already false while the server's
        // answer is awaited.
        m_open = false;
        StartDeadline(m_options.closeTimeoutSeconds);
        Visit([&](auto& socket) {
            socket.async_close(websocket::close_code::normal, [this, done](const ErrorCode&) mutable {
                // Whatever the peer did, the connection is over.
                DropSocket();
                Succeed(done);
            });
        });
    }

private:
    // The two ends of one request: `start` begins it on the client's thread, and `fail` lets
    // Shutdown end its task from outside.
    struct Operation {
        std::function<void()> start;
        std::function<void(std::exception_ptr)> fail;
    };

    // Runs one operation at a time. `start` returns as soon as its asynchronous work is under way,
    // so m_busy stays true until Succeed or Fail comes back here and finds the queue empty.
    void RunNext() {
        if (m_queue.empty()) {
            m_busy = false;
            return;
        }
        m_busy = true;
        Operation next = std::move(m_queue.front());
        m_queue.pop_front();
        // Set before start(), because an operation can end inside it, as a send without a
        // connection does, and Succeed or Fail then clears m_current.
        m_current = std::move(next.fail);
        next.start();
    }

    // An operation must reach Succeed or Fail exactly once: without it the queue stops, and a
    // second call would start another operation too early. m_current is cleared before the result
    // is set, so Shutdown leaves a finished task alone.
    template <class T, class... Value>
    void Succeed(CompletionSource<T>& done, Value&&... value) {
        EndDeadline();
        m_current = nullptr;
        done.TrySetResult(std::forward<Value>(value)...);
        RunNext();
    }
    template <class T>
    void Fail(CompletionSource<T>& done, const std::string& message) {
        EndDeadline();
        m_current = nullptr;
        // After a time-out the handler sees only a cancelled or closed socket, so the flag
        // replaces that message with one that names the wait.
        done.TrySetException(Failure(m_timedOut ? TimedOutText() : message));
        RunNext();
    }
    // A connection whose exchange broke cannot be trusted with another.
    template <class T>
    void FailAndDrop(CompletionSource<T>& done, const std::string& message) {
        // The text is settled before the flag is cleared; Fail then passes it on unchanged.
        const std::string text = m_timedOut ? TimedOutText() : message;
        DropSocket();
        m_timedOut = false;
        Fail(done, text);
    }

    std::string TimedOutText() const {
        return "The server " + m_address.HostHeader() + " did not answer within " +
               Seconds(m_deadlineSeconds) + " s";
    }
    static std::string Describe(const ErrorCode& error) { return error.message(); }

    void StartDeadline(double seconds) {
        // Cancelling a timer cannot recall a handler that is already queued. Say this deadline is
        // number 7: EndDeadline moves the count to 8, so a late handler still holding 7 returns
        // without closing the next operation's connection.
        const std::uint64_t generation = ++m_generation;
        m_timedOut = false;
        m_deadlineSeconds = seconds;
        m_timer.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(seconds)));
        m_timer.async_wait([this, generation](const ErrorCode& error) {
            if (error || generation != m_generation) return;
            m_timedOut = true;
            // The timer does not end the task itself. It breaks whatever is pending, and that
            // step's own handler, called with an error, reports the time-out; so the operation
            // still ends in one place.
            m_resolver.cancel();
            CloseTcp();
        });
    }
    void EndDeadline() {
        ++m_generation;
        m_timer.cancel();
    }

    // Calls `use` with whichever socket type is held, so the callable must compile for both. An
    // empty slot is skipped, which lets CloseTcp run without a connection.
    template <class F>
    void Visit(F&& use) {
        if (auto* plain = std::get_if<std::unique_ptr<PlainSocket>>(&m_socket)) {
            use(**plain);
        } else if (auto* secure = std::get_if<std::unique_ptr<SecureSocket>>(&m_socket)) {
            use(**secure);
        }
    }

    // Ends the TCP connection under the socket: what waits on it completes with an error.
    void CloseTcp() {
        // Closes at the TCP level, with no WebSocket close frame or TLS shutdown. The error is
        // ignored because the socket may be closed already.
        Visit([](auto& socket) {
            ErrorCode ignored;
            beast::get_lowest_layer(socket).close(ignored);
        });
        m_open = false;
    }
    void DropSocket() {
        // Closed first, so that pending work on the socket ends with an error. Moving the
        // unique_ptr to m_retired leaves the socket at its address, so the references its handlers
        // hold stay valid.
        CloseTcp();
        // Handlers of the old socket may still be queued and hold it by reference: it is kept
        // until the client shuts down (one per connection made).
        if (!std::holds_alternative<std::monostate>(m_socket)) m_retired.push_back(std::move(m_socket));
        // A moved-from slot still holds its pointer type, now null, and Visit would dereference
        // it; monostate marks it empty.
        m_socket = std::monostate{};
    }

    std::unique_ptr<ssl::context> MakeTlsContext() const {
        auto context = std::make_unique<ssl::context>(ssl::context::tls_client);
        // The system's authorities are loaded first, and the extra file adds to them rather than
        // replacing them.
        context->set_default_verify_paths();
        if (!m_options.extraCaFile.empty()) {
            ErrorCode error;
            context->load_verify_file(m_options.extraCaFile.string(), error);
            if (error)
                throw WebSocketError("The certificate authority file " + m_options.extraCaFile.string() +
                                     " cannot be used: " + error.message());
        }
        // Without verify_peer a client handshake would go on even when the certificate does not
        // check out.
        context->set_verify_mode(ssl::verify_peer);
        return context;
    }

    // Server name indication and the name the certificate must carry: a DNS name, or an IP address.
    void NameTheServer(SecureSocket& socket) const {
        SSL* native = socket.next_layer().native_handle();
        ErrorCode notAnAddress;
        asio::ip::make_address(m_address.host, notAnAddress);
        const bool named = notAnAddress.failed();
        // A valid chain alone proves only that some known authority signed the certificate; this
        // ties it to the host asked for. It must be set before the TLS handshake, which does the
        // checking.
        const bool set =
            named ? SSL_set_tlsext_host_name(native, m_address.host.c_str()) == 1 &&
                        SSL_set1_host(native, m_address.host.c_str()) == 1
                  : X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(native), m_address.host.c_str()) == 1;
        if (!set) throw WebSocketError("The server name " + m_address.host + " cannot be checked");
    }

    template <class Socket>
    void ConnectTcp(Socket& socket, const tcp::resolver::results_type& found, CompletionSource<void> done) {
        // Tries the endpoints found one after another until one accepts. The handlers below hold
        // `socket` by reference, which relies on DropSocket retiring sockets instead of destroying
        // them.
        asio::async_connect(
            beast::get_lowest_layer(socket), found,
            [this, &socket, done](const ErrorCode& error, const tcp::endpoint&) mutable {
                if (error)
                    return FailAndDrop(
                        done, "Cannot connect to " + m_address.HostHeader() + ": " + Describe(error));
                // Chosen at compile time, because a plain socket has no TLS layer to call. For
                // wss, Upgrade waits for the TLS handshake, so no HTTP request leaves before the
                // certificate is verified.
                if constexpr (std::is_same_v<Socket, SecureSocket>) {
                    socket.next_layer().async_handshake(
                        ssl::stream_base::client, [this, &socket, done](const ErrorCode& error) mutable {
                            if (error)
                                return FailAndDrop(done, "The secure connection to " +
                                                             m_address.HostHeader() +
                                                             " failed: " + Describe(error));
                            Upgrade(socket, done);
                        });
                } else {
                    Upgrade(socket, done);
                }
            });
    }

    template <class Socket>
    void Upgrade(Socket& socket, CompletionSource<void> done) {
        // Both settings must precede the handshake: the decorator adds its header to the upgrade
        // request, and the limit then holds from the first message.
        socket.read_message_max(m_options.maxMessageBytes);
        socket.set_option(websocket::stream_base::decorator(
            [](websocket::request_type& request) { request.set(beast::http::field::user_agent, "Velkie"); }));
        socket.async_handshake(
            m_address.HostHeader(), m_address.target, [this, done](const ErrorCode& error) mutable {
                if (error) return FailAndDrop(done, "The WebSocket upgrade was refused: " + Describe(error));
                // The one place where m_open becomes true: TCP, TLS if used, and the upgrade have
                // all succeeded.
                m_open = true;
                Succeed(done);
            });
    }

    using SocketSlot =
        std::variant<std::monostate, std::unique_ptr<PlainSocket>, std::unique_ptr<SecureSocket>>;

    const Options m_options;
    mutable std::mutex m_mutex;
    bool m_stopping = false;  // guarded by m_mutex
    std::string m_why;        // guarded by m_mutex
    // Atomic because IsOpen reads it without the mutex while the client's thread changes it.
    std::atomic<bool> m_open = false;

    // Declared before the resolver, timer and sockets, which refer to it, so that it is destroyed
    // after them. The 1 tells asio that a single thread runs it.
    asio::io_context m_io{1};
    asio::executor_work_guard<asio::io_context::executor_type> m_work;
    tcp::resolver m_resolver;
    asio::steady_timer m_timer;
    std::uint64_t m_generation = 0;
    bool m_timedOut = false;
    double m_deadlineSeconds = 0;
    WebSocketAddress m_address;
    std::unique_ptr<ssl::context> m_tls;
    SocketSlot m_socket;
    std::vector<SocketSlot> m_retired;
    beast::flat_buffer m_buffer;
    std::deque<Operation> m_queue;
    // The `fail` end of the operation under way; empty when none is.
    std::function<void(std::exception_ptr)> m_current;
    bool m_busy = false;
    std::thread m_thread;
};

namespace {

// Builds the `fail` end from a copy of the source that the `start` end completes.
template <class T>
std::function<void(std::exception_ptr)> Failer(CompletionSource<T> source) {
    return [source](std::exception_ptr error) mutable { source.TrySetException(std::move(error)); };
}

using State = WebSocketClient::State;

// Coroutines of their own that hold the state: a task outliving its client still finds it.
Task<void> ConnectOn(std::shared_ptr<State> state, WebSocketAddress address) {
    CompletionSource<void> source(state->mainThread);
    Task<void> result = source.task();
    // The posted work gets a raw pointer on purpose. If a handler owned the State and dropped the
    // last reference, ~State would run on the client's thread and join itself. The pointer stays
    // good because ~State ends that thread before the members go.
    State* raw = state.get();
    state->Submit([raw, address, source] { raw->StartConnect(address, source); }, Failer(source));
    co_await std::move(result);
}

// The text is shared, not copied, on its way from SendText to the write handler.
Task<void> SendOn(std::shared_ptr<State> state, std::shared_ptr<const std::string> text) {
    CompletionSource<void> source(state->mainThread);
    Task<void> result = source.task();
    State* raw = state.get();
    state->Submit([raw, text, source] { raw->StartSend(text, source); }, Failer(source));
    co_await std::move(result);
}

Task<WebSocketMessage> ReceiveOn(std::shared_ptr<State> state) {
    CompletionSource<WebSocketMessage> source(state->mainThread);
    Task<WebSocketMessage> result = source.task();
    State* raw = state.get();
    state->Submit([raw, source] { raw->StartReceive(source); }, Failer(source));
    co_return co_await std::move(result);
}

Task<void> CloseOn(std::shared_ptr<State> state) {
    // Submit would throw on a stopped client; returning early makes closing it again succeed.
    // Otherwise the close waits its turn behind the operations asked for earlier and does not
    // interrupt them.
    if (state->Stopped()) co_return;
    CompletionSource<void> source(state->mainThread);
    Task<void> result = source.task();
    State* raw = state.get();
    state->Submit([raw, source] { raw->StartClose(source); }, Failer(source));
    try {
        co_await std::move(result);
    } catch (const WebSocketError&) {
        // Shut down meanwhile: closed all the same.
    }
}

// The co_return is not reached, but it makes this a coroutine, so the exception ends up in the
// returned task instead of leaving Connect.
Task<void> FailedConnect(std::exception_ptr error) {
    std::rethrow_exception(error);
    co_return;
}

// Written as a negated condition so that NaN is refused too: each comparison with NaN is false.
void CheckSeconds(double seconds, const char* what) {
    if (!(seconds > 0 && seconds <= kMostSeconds))
        throw EngineError(std::string("A WebSocket client needs a ") + what +
                          " above 0 seconds and at most a day, not " + Seconds(seconds));
}

}  // namespace

WebSocketClient::Options WebSocketClient::OptionsFromSettings() {
    Options options;
    try {
        options.extraCaFile = Platform::DeploymentSettings()->Get("tls.ca_file");
    } catch (const EngineError&) {
        // Platform not configured (a bare test engine): only the system's authorities.
    }
    return options;
}

WebSocketClient::WebSocketClient(Options options) {
    // All options are checked before the State exists, so refused ones start no thread.
    if (options.maxMessageBytes == 0)
        throw EngineError("A WebSocket client needs a largest message above 0 bytes");
    CheckSeconds(options.connectTimeoutSeconds, "connection time-out");
    CheckSeconds(options.exchangeTimeoutSeconds, "send and receive time-out");
    CheckSeconds(options.closeTimeoutSeconds, "close time-out");
    Engine& engine = Engine::Current();
    m_state = std::make_shared<State>(engine.mainThread(), std::move(options));
    engine.Service<ClientRegistry<WebSocketClient::State>>().Add(m_state);
}

// Shuts down explicitly, because a task still waiting may hold the State and put off its
// destructor.
WebSocketClient::~WebSocketClient() { m_state->Shutdown(kClosed); }

Task<void> WebSocketClient::Connect(std::string url) {
    // A refused address fails the task, as every other connection failure does.
    WebSocketAddress address;
    // Parsed before anything is submitted, so an unusable address leaves the present connection as
    // it was.
    try {
        address = WebSocketAddress::Parse(url);
    } catch (const WebSocketError&) {
        return FailedConnect(std::current_exception());
    }
    return ConnectOn(m_state, std::move(address));
}

Task<void> WebSocketClient::SendText(std::string text) {
    return SendOn(m_state, std::make_shared<const std::string>(std::move(text)));
}

// Takes its turn like the rest: a SendText asked for while this one waits goes out only after it
// has ended. A wait that reaches the exchange time-out also drops the connection.
Task<WebSocketMessage> WebSocketClient::Receive() { return ReceiveOn(m_state); }

Task<void> WebSocketClient::Close() { return CloseOn(m_state); }

bool WebSocketClient::IsOpen() const { return m_state->IsOpen(); }

}  // namespace engine
