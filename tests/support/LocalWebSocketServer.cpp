/*
 * Runs a Beast WebSocket server on a thread of its own that takes one connection at a time:
 * accept, TLS handshake when certificate files were given, HTTP upgrade, then the test's script to
 * its end. The script sees the connection only through WebSocketPeer, which one template
 * implements for plain and TLS streams alike. An exception from the upgrade or the script ends
 * that connection alone, and its text is kept under a mutex for the test's thread. The stop flag
 * and the upgrade count are atomics shared by the two threads. Shutdown sets the flag, wakes the
 * accept with a connection and joins.
 */
#include "tests/support/LocalWebSocketServer.h"

#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace testing_support {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

// Both stream types share this code because only the constructor arguments and the layer under the
// WebSocket differ. A peer lives on Serve's stack, so a script must not keep the reference it is
// given.
template <class Stream>
class Peer final : public WebSocketPeer {
public:
    template <class... Args>
    explicit Peer(Args&&... args) : m_socket(std::forward<Args>(args)...) {}

    Stream& socket() { return m_socket; }
    void SetTarget(std::string target) { m_target = std::move(target); }

    const std::string& Target() const override { return m_target; }
    std::string ReadText() override {
        beast::flat_buffer buffer;
        m_socket.read(buffer);
        if (!m_socket.got_text()) throw std::runtime_error("the client sent a binary message");
        return beast::buffers_to_string(buffer.data());
    }
    void SendText(std::string_view text, std::size_t frameBytes) override {
        m_socket.text(true);
        if (frameBytes == 0 || text.size() <= frameBytes) {
            m_socket.write(asio::buffer(text.data(), text.size()));
            return;
        }
        // With automatic fragmenting off, each write_some sends exactly one frame, and its first
        // argument marks the last. Ten bytes with frameBytes 4 go out as 4, 4 and 2, and only the
        // third, where at + size is 10, ends the message. A cut may fall inside a UTF-8 character,
        // since only the whole message has to be valid text.
        m_socket.auto_fragment(false);
        for (std::size_t at = 0; at < text.size(); at += frameBytes) {
            const std::size_t size = std::min(frameBytes, text.size() - at);
            m_socket.write_some(at + size == text.size(), asio::buffer(text.data() + at, size));
        }
    }
    void SendBinary(std::string_view bytes) override {
        m_socket.binary(true);
        m_socket.write(asio::buffer(bytes.data(), bytes.size()));
        m_socket.text(true);
    }
    // Beast sends the close frame and then reads on until the client's own arrives, so the call
    // returns after the closing handshake and not right after sending.
    void Close(std::optional<std::uint16_t> status) override {
        m_socket.close(status ? websocket::close_reason(*status) : websocket::close_reason());
    }
    bool WaitForClientClose() override {
        beast::flat_buffer buffer;
        beast::error_code error;
        for (;;) {
            m_socket.read(buffer, error);
            // Beast reports `closed` only after a close frame has come in; a dropped connection
            // gives another error, hence false.
            if (error == websocket::error::closed) return true;
            if (error) return false;
            buffer.clear();
        }
    }

private:
    Stream m_socket;
    std::string m_target;
};

void LimitWaits(tcp::socket& socket) {
    timeval tenSeconds{10, 0};
    ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tenSeconds, sizeof tenSeconds);
    ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_SNDTIMEO, &tenSeconds, sizeof tenSeconds);
}

}  // namespace

class LocalWebSocketServer::Impl {
public:
    // Runs on the test's thread, so an unreadable certificate or key raises here, before any
    // thread exists. The socket listens and `port` is set before Serve starts: a client may
    // connect as soon as the constructor returns, and `port` needs no lock because it doesn't
    // change afterwards.
    Impl(Script script, std::optional<Tls> tls) : m_script(std::move(script)), m_acceptor(m_io) {
        if (tls) {
            m_tls.emplace(ssl::context::tls_server);
            m_tls->use_certificate_chain_file(tls->certificateFile.string());
            m_tls->use_private_key_file(tls->keyFile.string(), ssl::context::pem);
        }
        const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
        m_acceptor.open(endpoint.protocol());
        m_acceptor.set_option(asio::socket_base::reuse_address(true));
        m_acceptor.bind(endpoint);
        m_acceptor.listen();
        port = m_acceptor.local_endpoint().port();
        m_thread = std::thread([this] { Serve(); });
    }
    ~Impl() {
        // Must come before the connect: Serve tests the flag as soon as accept returns and so
        // doesn't take the wake-up for a client. A running script isn't interrupted; the join
        // waits for it.
        m_stopping = true;
        // Wakes the blocked accept.
        try {
            asio::io_context io;
            tcp::socket wake(io);
            wake.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
        } catch (const std::exception&) {
        }
        m_thread.join();
    }

    std::uint16_t port = 0;

    int Upgraded() const { return m_upgraded; }
    std::vector<std::string> Failures() const {
        std::lock_guard lock(m_mutex);
        return m_failures;
    }

private:
    void Serve() {
        while (!m_stopping) {
            tcp::socket socket(m_io);
            beast::error_code error;
            m_acceptor.accept(socket, error);
            if (m_stopping) break;
            if (error) continue;
            LimitWaits(socket);
            try {
                if (m_tls) {
                    Peer<websocket::stream<ssl::stream<tcp::socket>>> peer(std::move(socket), *m_tls);
                    beast::error_code handshake;
                    // The error_code overload keeps a refused certificate out of Failures(), as
                    // tests may provoke one on purpose.
                    peer.socket().next_layer().handshake(ssl::stream_base::server, handshake);
                    // A client that refused the certificate: nothing more comes on this connection.
                    if (handshake) continue;
                    Run(peer);
                } else {
                    Peer<websocket::stream<tcp::socket>> peer(std::move(socket));
                    Run(peer);
                }
            } catch (const std::exception& failure) {
                std::lock_guard lock(m_mutex);
                m_failures.emplace_back(failure.what());
            }
        }
    }

    template <class Stream>
    void Run(Peer<Stream>& peer) {
        beast::flat_buffer buffer;
        http::request<http::string_body> request;
        // The request is read by hand to learn its target, so accept() must be given it; without
        // the argument it would wait for a second request.
        http::read(peer.socket().next_layer(), buffer, request);
        peer.SetTarget(std::string(request.target()));
        peer.socket().read_message_max(64 * 1024 * 1024);
        peer.socket().accept(request);
        ++m_upgraded;
        m_script(peer);
    }

    Script m_script;
    asio::io_context m_io;
    std::optional<ssl::context> m_tls;
    tcp::acceptor m_acceptor;
    std::atomic<bool> m_stopping = false;
    std::atomic<int> m_upgraded = 0;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_failures;
    std::thread m_thread;
};

// Moving from an optional leaves it engaged, so has_value() still tells whether TLS was asked for.
// m_port reads m_impl and relies on being declared after it.
LocalWebSocketServer::LocalWebSocketServer(Script script, std::optional<Tls> tls)
    : m_impl(std::make_unique<Impl>(std::move(script), std::move(tls))),
      m_port(m_impl->port),
      m_secure(tls.has_value()) {}

LocalWebSocketServer::~LocalWebSocketServer() = default;

std::string LocalWebSocketServer::Url(std::string_view target) const {
    return std::string(m_secure ? "wss" : "ws") + "://127.0.0.1:" + std::to_string(m_port) +
           std::string(target);
}

std::string LocalWebSocketServer::HttpUrl(std::string_view target) const {
    return std::string(m_secure ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) +
           std::string(target);
}

int LocalWebSocketServer::Upgraded() const { return m_impl->Upgraded(); }

std::vector<std::string> LocalWebSocketServer::Failures() const { return m_impl->Failures(); }

}  // namespace testing_support
