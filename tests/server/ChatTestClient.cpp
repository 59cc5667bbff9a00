// The tests' WebSocket client: the one test file that includes Boost.Beast.

#include "tests/server/ChatTestClient.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace server_testing {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// Runs one WebSocket conversation step by step: connect, TLS handshake where the stream has one,
// upgrade, send, then read until the server closes. Each step starts an asynchronous operation
// whose handler stores its result in `error`, and `run` drives the io_context until that operation
// ends or the limit passes. The first failing step ends the exchange with its name in `error`,
// while frames already read are kept. The two public functions differ only in the stream they
// build.
template <class Stream>
ChatExchange Exchange(asio::io_context& io, websocket::stream<Stream>& ws, int port, const std::string& host,
                      const std::string& target, const std::string& request,
                      std::chrono::steady_clock::duration limit) {
    ChatExchange exchange;
    beast::error_code error;
    // Runs the started operation to its end; past the limit the socket is closed under it.
    const auto run = [&](const char* step) {
        // An io_context that has run out of work stays stopped, and run_for would return at once
        // without a restart.
        io.restart();
        io.run_for(limit);
        // Still not stopped means the limit passed with the operation pending.
        if (!io.stopped()) {
            beast::error_code ignored;
            // Closing the socket cancels the operation, and the run() below lets its handler
            // finish while the locals it refers to still exist.
            beast::get_lowest_layer(ws).close(ignored);
            io.restart();
            io.run();
            exchange.error = std::string(step) + ": timed out";
            return false;
        }
        if (error) {
            exchange.error = std::string(step) + ": " + error.message();
            return false;
        }
        return true;
    };
    // The defaulted second argument lets one handler serve connects and handshakes, which pass
    // only an error, as well as reads and writes, which add a byte count.
    const auto finish = [&](beast::error_code result, std::size_t = 0) { error = result; };

    const tcp::endpoint server(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port));
    beast::get_lowest_layer(ws).async_connect(server, finish);
    if (!run("connect")) return exchange;
    beast::get_lowest_layer(ws).set_option(tcp::no_delay(true), error);
    // Has to be `if constexpr`: a plain tcp::socket has no async_handshake, so the branch must not
    // be compiled for it.
    if constexpr (!std::is_same_v<Stream, tcp::socket>) {
        ws.next_layer().async_handshake(asio::ssl::stream_base::client, finish);
        if (!run("TLS handshake")) return exchange;
    }
    ws.async_handshake(host, target, finish);
    if (!run("upgrade")) return exchange;
    exchange.upgraded = true;
    ws.text(true);
    ws.async_write(asio::buffer(request), finish);
    if (!run("send")) return exchange;

    beast::flat_buffer buffer;
    for (;;) {
        // async_read appends to the buffer, so without this each frame would repeat the ones
        // before it.
        buffer.clear();
        ws.async_read(buffer, finish);
        const bool read = run("read");
        // Looked at before `read`, because run() reports the close frame as a failure although it
        // is the normal end.
        if (error == websocket::error::closed) {
            exchange.error.clear();
            exchange.closedByServer = true;
            return exchange;
        }
        if (!read) return exchange;
        if (ws.got_text()) exchange.frames.push_back(beast::buffers_to_string(buffer.data()));
    }
}

}  // namespace

ChatExchange RunChatExchange(int port, const std::string& host, const std::string& target,
                             const std::string& request, std::chrono::steady_clock::duration limit) {
    asio::io_context io;
    websocket::stream<tcp::socket> ws(io);
    return Exchange(io, ws, port, host, target, request, limit);
}

ChatExchange RunSecureChatExchange(int port, const std::string& caFile, const std::string& host,
                                   const std::string& target, const std::string& request,
                                   std::chrono::steady_clock::duration limit) {
    asio::io_context io;
    asio::ssl::context tls(asio::ssl::context::tls_client);
    tls.load_verify_file(caFile);
    tls.set_verify_mode(asio::ssl::verify_peer);
    // The certificate has to name the address connected to; the Host header plays no part in this
    // check.
    tls.set_verify_callback(asio::ssl::rfc2818_verification("127.0.0.1"));
    websocket::stream<beast::ssl_stream<tcp::socket>> ws(io, tls);
    return Exchange(io, ws, port, host, target, request, limit);
}

}  // namespace server_testing
