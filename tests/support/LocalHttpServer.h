#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace testing_support {

/// A real HTTP server on 127.0.0.1 (a free port) for the length of a test. Routes are added to
/// server() before the first request. Handlers that hold a reply back wait at Hold(), which
/// Release() (or the server's end) lets go, so a test never waits for a slow handler longer
/// than it means to.
class LocalHttpServer {
public:
    LocalHttpServer() : LocalHttpServer(std::make_unique<httplib::Server>(), "http") {}
    /// An HTTPS server (an httplib::SSLServer) whose URLs start with "https".
    LocalHttpServer(std::unique_ptr<httplib::Server> server, std::string scheme)
        : m_owned(std::move(server)), m_server(*m_owned), m_scheme(std::move(scheme)) {
        if (!m_server.is_valid()) throw std::runtime_error("the test server could not be set up");
        m_port = m_server.bind_to_any_port("127.0.0.1");
        if (m_port <= 0) throw std::runtime_error("no free port on 127.0.0.1");
        // The socket already listens: connections made before the loop starts just queue.
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // stop() before the loop runs would be lost and the join would hang: wait for it (bounded).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!m_server.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
    }
    ~LocalHttpServer() {
        Release();
        m_server.stop();
        m_thread.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& server() { return m_server; }
    int port() const { return m_port; }
    /// "http://127.0.0.1:<port>" + path.
    std::string Url(const std::string& path = "") const {
        return m_scheme + "://127.0.0.1:" + std::to_string(m_port) + path;
    }

    /// In a handler: waits until Release() or until `longest` has passed; true after Release().
    bool Hold(std::chrono::milliseconds longest) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, longest, [&] { return m_released; });
    }
    /// In a handler: answers 200 with a body that never ends, one space every `interval`, until
    /// the client goes away or Release(). A drip counts as progress to any stalled-transfer rule.
    void Drip(httplib::Response& response, std::chrono::milliseconds interval) {
        response.set_chunked_content_provider("application/json",
                                              [this, interval](std::size_t, httplib::DataSink& sink) {
                                                  if (Hold(interval)) return false;
                                                  return sink.write(" ", 1);
                                              });
    }
    void Release() {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    std::unique_ptr<httplib::Server> m_owned;
    httplib::Server& m_server;
    std::string m_scheme;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_released = false;
};

}  // namespace testing_support
