// The tests' WebSocket client: the one test file that includes Boost.Beast.

#include "tests/server/ChatTestClient.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

namespace server_testing {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

}  // namespace

ChatExchange RunChatExchange(int port, const std::string& host, const std::string& target,
                             const std::string& request, std::chrono::steady_clock::duration limit) {
    ChatExchange exchange;
    asio::io_context io;
    websocket::stream<tcp::socket> ws(io);
    beast::error_code error;
    // Runs the started operation to its end; past the limit the socket is closed under it.
    const auto run = [&](const char* step) {
        io.restart();
        io.run_for(limit);
        if (!io.stopped()) {
            beast::error_code ignored;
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
    const auto finish = [&](beast::error_code result, std::size_t = 0) { error = result; };

    const tcp::endpoint server(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port));
    beast::get_lowest_layer(ws).async_connect(server, finish);
    if (!run("connect")) return exchange;
    beast::get_lowest_layer(ws).set_option(tcp::no_delay(true), error);
    ws.async_handshake(host, target, finish);
    if (!run("upgrade")) return exchange;
    exchange.upgraded = true;
    ws.text(true);
    ws.async_write(asio::buffer(request), finish);
    if (!run("send")) return exchange;

    beast::flat_buffer buffer;
    for (;;) {
        buffer.clear();
        ws.async_read(buffer, finish);
        io.restart();
        io.run_for(limit);
        if (!io.stopped()) {
            beast::error_code ignored;
            beast::get_lowest_layer(ws).close(ignored);
            io.restart();
            io.run();
            exchange.error = "read: timed out";
            return exchange;
        }
        if (error == websocket::error::closed) {
            exchange.closedByServer = true;
            return exchange;
        }
        if (error) {
            exchange.error = "read: " + error.message();
            return exchange;
        }
        if (ws.got_text()) exchange.frames.push_back(beast::buffers_to_string(buffer.data()));
    }
}

}  // namespace server_testing
