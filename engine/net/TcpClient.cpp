/*
 * Holds a request-and-reply conversation over one TCP socket, on a thread that each client owns.
 * Connect and Exchange check their arguments, then a small coroutine puts a job with its
 * CompletionSource into State's queue and awaits it; the thread takes jobs one at a time in order,
 * so exchanges do not overlap on the socket. An eventfd polled beside the socket lets a new job or
 * a shutdown end a wait. The socket and received bytes belong to the thread, while the queue, stop
 * flag and reason are shared under a mutex. A Connect must succeed before an Exchange can, and
 * Close is final.
 */
#include "engine/net/TcpClient.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>
#include <vector>

#include "engine/async/CompletionSource.h"
#include "engine/core/Engine.h"
#include "engine/net/ClientRegistry.h"

namespace engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Also keeps poll's argument in range: a day is 86,400,000 ms, well below an int's limit of about
// 2.1 billion.
constexpr double kMostSeconds = 24 * 60 * 60;
constexpr const char* kClosed = "The connection to the server was closed";

// This is the GNU form of strerror_r, which may return a fixed string and leave the buffer unused,
// so the returned pointer is what counts.
std::string ErrorText(int error) {
    char buffer[256];
    return strerror_r(error, buffer, sizeof buffer);
}

// to_string writes six decimals, so 2.5 starts as 2.500000. For 60.000000 the loop stops at the
// point, which is removed next, and the zero of 60 stays.
std::string Seconds(double seconds) {
    std::string text = std::to_string(seconds);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

SteadyClock::time_point After(double seconds) {
    return SteadyClock::now() +
           std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(seconds));
}

struct ConnectJob {
    std::string host;
    std::uint16_t port;
    double timeoutSeconds;
    CompletionSource<TcpClient::ConnectResult> done;
};

struct ExchangeJob {
    std::string request;
    std::string terminator;
    CompletionSource<std::string> done;
};

using Job = std::variant<ConnectJob, ExchangeJob>;

}  // namespace

// The socket, the bytes received and not yet handed out, and the thread that works on them.
class TcpClient::State {
public:
    static constexpr const char* kEngineStopped = "The engine stopped; the connection was closed";
    State(MainThreadQueue& mainThread, Options options) : mainThread(mainThread), m_options(options) {
        // Non-blocking, so that DrainWake returns at once when the counter is already zero.
        m_wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (m_wake < 0) throw TcpError("The TCP client could not be set up: " + ErrorText(errno));
        m_thread = std::thread([this] { Run(); });
    }
    ~State() {
        // The thread polls m_wake, so it must have ended before the descriptor is closed.
        Shutdown(kClosed);
        ::close(m_wake);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    /// Main thread. Raises TcpError once the client is closed.
    void Submit(Job job) {
        {
            std::lock_guard lock(m_mutex);
            // Tested under the same lock as the push, so a job cannot slip in after Run has
            // emptied the queue for the last time.
            if (m_stopping) throw TcpError(m_why);
            m_jobs.push_back(std::move(job));
        }
        Wake();
    }

    /// Main thread. Stops the thread; what waits fails with `why`.
    void Shutdown(const std::string& why) {
        {
            std::lock_guard lock(m_mutex);
            // The first reason stays; a later Close or the destructor does not replace it.
            if (!m_stopping) {
                m_stopping = true;
                m_why = why;
            }
        }
        Wake();
        // The lock is free by now, as the thread needs it to see the flag. A second call finds
        // nothing to join.
        if (m_thread.joinable()) m_thread.join();
    }

    bool Stopped() const {
        std::lock_guard lock(m_mutex);
        return m_stopping;
    }
    // Tells what the thread last noticed: a close by the server shows once the thread has read it
    // from the socket.
    bool IsOpen() const { return m_open; }

    const Options& options() const { return m_options; }

    MainThreadQueue& mainThread;

private:
    enum class Ready { Socket, Stopping, TimedOut };

    void Wake() {
        const std::uint64_t one = 1;
        // Only fails when the counter is full, and then the thread is awake anyway.
        [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof one);
    }
    // One read takes the counter back to zero however many wakes had added to it. Left unread, it
    // would make later polls return at once.
    void DrainWake() {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t read = ::read(m_wake, &count, sizeof count);
    }

    void Run() {
        for (;;) {
            std::optional<Job> job;
            {
                std::lock_guard lock(m_mutex);
                // Checked before the queue, so jobs still waiting at a shutdown are not begun but
                // failed after the loop.
                if (m_stopping) break;
                if (!m_jobs.empty()) {
                    job.emplace(std::move(m_jobs.front()));
                    m_jobs.pop_front();
                }
            }
            if (!job) {
                // A job added since the lock was released is not missed: its wake stays in the
                // eventfd and ends the poll at once.
                WaitIdle();
                continue;
            }
            if (auto* connect = std::get_if<ConnectJob>(&*job)) {
                RunConnect(*connect);
            } else {
                RunExchange(std::get<ExchangeJob>(*job));
            }
        }
        CloseSocket();
        std::deque<Job> left;
        std::string why;
        {
            std::lock_guard lock(m_mutex);
            left.swap(m_jobs);
            why = m_why;
        }
        for (Job& job : left) {
            std::visit(
                [&](auto& pending) { pending.done.TrySetException(std::make_exception_ptr(TcpError(why))); },
                job);
        }
    }

    std::string Why() const {
        std::lock_guard lock(m_mutex);
        return m_why;
    }

    void CloseSocket() {
        m_open = false;
        if (m_socket >= 0) ::close(m_socket);
        m_socket = -1;
        // Leftover bytes belong to the old connection and would otherwise be taken for the start
        // of the next one's reply.
        m_pending.clear();
    }

    // Between exchanges: notices a close by the server, and keeps what it sends (bounded).
    void WaitIdle() {
        pollfd fds[2] = {{m_wake, POLLIN, 0}, {m_socket, POLLIN, 0}};
        const nfds_t count = m_socket >= 0 ? 2 : 1;
        if (::poll(fds, count, -1) < 0) return;
        if (fds[0].revents) DrainWake();
        if (count == 2 && fds[1].revents) {
            char buffer[4096];
            const ssize_t received = ::recv(m_socket, buffer, sizeof buffer, 0);
            if (received > 0) {
                // What arrives here stays in front, where the next ReadUntil looks first. With a
                // largest frame of 1000 bytes, holding more than 5160 closes the connection.
                m_pending.append(buffer, static_cast<std::size_t>(received));
                if (m_pending.size() > m_options.maxFrameBytes + kSlack) CloseSocket();
            } else if (received == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                CloseSocket();
            }
        }
    }

    // Waits until `fd` is ready for `events`, the client is being closed, or the deadline passes.
    Ready WaitFor(int fd, short events, SteadyClock::time_point deadline) {
        for (;;) {
            // Worked out again in each turn, so interruptions and wakes for other jobs do not
            // extend the deadline.
            const auto left =
                std::chrono::duration<double, std::milli>(deadline - SteadyClock::now()).count();
            if (left <= 0) return Ready::TimedOut;
            pollfd fds[2] = {{fd, events, 0}, {m_wake, POLLIN, 0}};
            // Rounded up, since 0.3 ms cut to 0 would make the loop spin until the deadline; the
            // cap keeps the value inside an int.
            const int ready = ::poll(fds, 2, static_cast<int>(std::min(std::ceil(left), 1e9)));
            if (ready < 0) {
                if (errno == EINTR) continue;
                throw TcpError("Waiting for the server failed: " + ErrorText(errno));
            }
            if (fds[1].revents) {
                DrainWake();
                // A wake without a stop means a newly queued job. It can be drained here because
                // Run looks at the queue before it waits again.
                if (Stopped()) return Ready::Stopping;
            }
            // Errors and hang-ups also set revents, so this result means that the caller's next
            // socket call will tell, not that it will succeed.
            if (fds[0].revents) return Ready::Socket;
        }
    }

    void RunConnect(ConnectJob& job) {
        // An existing connection is given up first, so a failed attempt leaves the client
        // unconnected.
        CloseSocket();
        // One deadline shared by the addresses tried, so that the waits for several slow ones do
        // not add up.
        const auto deadline = After(job.timeoutSeconds);
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const std::string port = std::to_string(job.port);
        if (const int failed = ::getaddrinfo(job.host.c_str(), port.c_str(), &hints, &found); failed != 0) {
            job.done.TrySetException(std::make_exception_ptr(
                TcpError("Cannot find the server " + job.host + ": " + ::gai_strerror(failed))));
            return;
        }
        std::unique_ptr<addrinfo, void (*)(addrinfo*)> addresses(found, ::freeaddrinfo);
        std::string lastError = "no address";
        for (const addrinfo* address = found; address; address = address->ai_next) {
            // Non-blocking, so connect can return EINPROGRESS and WaitFor can end the attempt on
            // the deadline or a shutdown.
            const int fd = ::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                    address->ai_protocol);
            if (fd < 0) {
                lastError = ErrorText(errno);
                continue;
            }
            int error = 0;
            if (::connect(fd, address->ai_addr, address->ai_addrlen) != 0) {
                if (errno != EINPROGRESS) {
                    lastError = ErrorText(errno);
                    ::close(fd);
                    continue;
                }
                Ready ready = Ready::TimedOut;
                try {
                    ready = WaitFor(fd, POLLOUT, deadline);
                } catch (const TcpError& failure) {
                    lastError = failure.what();
                    ::close(fd);
                    continue;
                }
                if (ready != Ready::Socket) {
                    ::close(fd);
                    // A time-out is an ordinary result, while other failures raise TcpError. No
                    // further address is tried, as the shared deadline has passed.
                    if (ready == Ready::TimedOut) {
                        job.done.TrySetResult(ConnectResult::TimedOut);
                    } else {
                        job.done.TrySetException(std::make_exception_ptr(TcpError(Why())));
                    }
                    return;
                }
                // Writable means that the attempt has ended, not that it worked; SO_ERROR holds
                // the outcome, 0 for a connection.
                socklen_t length = sizeof error;
                if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
            }
            if (error != 0) {
                lastError = ErrorText(error);
                ::close(fd);
                continue;
            }
            // Sends small requests at once instead of holding them back to be merged with later
            // ones.
            const int on = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            // The socket and flag are set before the job completes, so a task that resumes on the
            // result finds them in place.
            m_socket = fd;
            m_open = true;
            job.done.TrySetResult(ConnectResult::Connected);
            return;
        }
        job.done.TrySetException(std::make_exception_ptr(
            TcpError("Cannot connect to " + job.host + ":" + port + ": " + lastError)));
    }

    void RunExchange(ExchangeJob& job) {
        if (m_socket < 0) {
            job.done.TrySetException(std::make_exception_ptr(TcpError("Not connected to the server")));
            return;
        }
        // Sending the request and reading the reply share this one limit.
        const auto deadline = After(m_options.replyTimeoutSeconds);
        try {
            SendAll(job.request, deadline);
            job.done.TrySetResult(ReadUntil(job.terminator, deadline));
        } catch (const TcpError&) {
            // After a failure a late reply could still arrive and be taken for the answer to the
            // next request, so the connection is dropped and the caller has to connect again.
            CloseSocket();
            job.done.TrySetException(std::current_exception());
        }
    }

    [[noreturn]] void ThrowWaitEnded(Ready ready) const {
        if (ready == Ready::Stopping) throw TcpError(Why());
        throw TcpError("The server did not answer within " + Seconds(m_options.replyTimeoutSeconds) + " s");
    }

    void SendAll(const std::string& bytes, SteadyClock::time_point deadline) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error instead of a
            // SIGPIPE, which by default ends the process. send may take just part of the bytes, so
            // the loop goes on from `sent`.
            const ssize_t written = ::send(m_socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (written > 0) {
                sent += static_cast<std::size_t>(written);
            } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
                if (const Ready ready = WaitFor(m_socket, POLLOUT, deadline); ready != Ready::Socket)
                    ThrowWaitEnded(ready);
            } else if (errno != EINTR) {
                throw TcpError("Sending to the server failed: " + ErrorText(errno));
            }
        }
    }

    std::string ReadUntil(const std::string& terminator, SteadyClock::time_point deadline) {
        const std::size_t most = m_options.maxFrameBytes;
        std::size_t searchFrom = 0;
        for (;;) {
            // Searched before waiting, since the reply may already be here. With the marker "\r\n"
            // and "OK\r" received, the next search starts at 2; once "\n" arrives the marker is
            // found there and "OK" is returned.
            const std::size_t at = m_pending.find(terminator, searchFrom);
            if (at != std::string::npos) {
                if (at > most) ThrowTooLarge();
                std::string reply = m_pending.substr(0, at);
                // The marker is removed with the reply; bytes after it stay for the next exchange.
                m_pending.erase(0, at + terminator.size());
                return reply;
            }
            // The earliest a marker could still start is where a partial one at the end begins.
            const std::size_t partial = PartialMarkerAtEnd(m_pending, terminator);
            // A possible partial marker is not counted, so a reply of exactly the largest size
            // still passes while its marker is arriving.
            if (m_pending.size() - partial > most) ThrowTooLarge();
            searchFrom = m_pending.size() - partial;

            if (const Ready ready = WaitFor(m_socket, POLLIN, deadline); ready != Ready::Socket)
                ThrowWaitEnded(ready);
            char buffer[4096];
            const ssize_t received = ::recv(m_socket, buffer, sizeof buffer, 0);
            if (received > 0) {
                m_pending.append(buffer, static_cast<std::size_t>(received));
            } else if (received == 0) {
                throw TcpError("The server closed the connection");
            } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                throw TcpError("Receiving from the server failed: " + ErrorText(errno));
            }
        }
    }

    // The length of the longest end of `bytes` that begins `marker` (shorter than the marker).
    static std::size_t PartialMarkerAtEnd(const std::string& bytes, const std::string& marker) {
        // Longest first: for "xaa" and the marker "aab" the answer must be 2, as settling for 1
        // would skip the place where the marker starts. An empty marker would make size() - 1
        // wrap; Exchange refuses one.
        for (std::size_t length = std::min(bytes.size(), marker.size() - 1); length > 0; --length) {
            if (bytes.compare(bytes.size() - length, length, marker, 0, length) == 0) return length;
        }
        return 0;
    }

    [[noreturn]] void ThrowTooLarge() const {
        throw TcpError("The server's reply is larger than " + std::to_string(m_options.maxFrameBytes) +
                       " bytes");
    }

    // Room for a marker and one read beyond the largest frame before idle bytes count as too many.
    static constexpr std::size_t kSlack = 4096 + 64;

    const Options m_options;
    mutable std::mutex m_mutex;
    std::deque<Job> m_jobs;   // guarded by m_mutex
    bool m_stopping = false;  // guarded by m_mutex
    std::string m_why;        // guarded by m_mutex
    // Atomic because the thread writes it while IsOpen reads it without the mutex.
    std::atomic<bool> m_open = false;
    int m_wake = -1;
    // The thread's own.
    int m_socket = -1;
    std::string m_pending;
    std::thread m_thread;
};

namespace {

// Coroutines of their own that hold the state: a task outliving its client still finds it.
Task<TcpClient::ConnectResult> ConnectOn(std::shared_ptr<TcpClient::State> state, std::string host,
                                         std::uint16_t port, double timeoutSeconds) {
    if (state->Stopped()) throw TcpError(kClosed);
    CompletionSource<TcpClient::ConnectResult> source(state->mainThread);
    // The task is taken before the source moves into the job.
    Task<TcpClient::ConnectResult> result = source.task();
    state->Submit(ConnectJob{std::move(host), port, timeoutSeconds, std::move(source)});
    co_return co_await std::move(result);
}

Task<std::string> ExchangeOn(std::shared_ptr<TcpClient::State> state, std::string request,
                             std::string terminator) {
    if (state->Stopped()) throw TcpError(kClosed);
    CompletionSource<std::string> source(state->mainThread);
    Task<std::string> result = source.task();
    state->Submit(ExchangeJob{std::move(request), std::move(terminator), std::move(source)});
    co_return co_await std::move(result);
}

}  // namespace

TcpClient::TcpClient(Options options) {
    if (options.maxFrameBytes == 0) throw EngineError("A TCP client needs a largest frame above 0 bytes");
    // The negated form refuses NaN as well.
    if (!(options.replyTimeoutSeconds > 0 && options.replyTimeoutSeconds <= kMostSeconds))
        throw EngineError("A TCP client needs a reply time-out above 0 seconds and at most a day, not " +
                          Seconds(options.replyTimeoutSeconds));
    Engine& engine = Engine::Current();
    m_state = std::make_shared<State>(engine.mainThread(), options);
    engine.Service<ClientRegistry<TcpClient::State>>().Add(m_state);
}

// Tasks may still hold the State and delay its destructor, so the thread is ended here explicitly.
TcpClient::~TcpClient() { Close(); }

Task<TcpClient::ConnectResult> TcpClient::Connect(std::string host, std::uint16_t port,
                                                  double timeoutSeconds) {
    // Connect is not a coroutine itself, so a bad time-out raises at the call and not when the
    // task is awaited.
    if (!(timeoutSeconds > 0 && timeoutSeconds <= kMostSeconds))
        throw EngineError(
            "A TCP connection attempt needs a time-out above 0 seconds and at most a day, not " +
            Seconds(timeoutSeconds));
    return ConnectOn(m_state, std::move(host), port, timeoutSeconds);
}

Task<std::string> TcpClient::Exchange(std::string request, std::string terminator) {
    if (terminator.empty()) throw EngineError("A TCP exchange needs a marker that ends the reply");
    return ExchangeOn(m_state, std::move(request), std::move(terminator));
}

// Returns once the thread has ended. An exchange waiting on the socket is cut short, and it and
// the queued jobs fail with the recorded reason.
void TcpClient::Close() { m_state->Shutdown(kClosed); }

bool TcpClient::IsOpen() const { return m_state->IsOpen(); }

}  // namespace engine
