/*
 * Turns stop signals into a flag and a byte in a pipe, and reads lines of input in a way that a
 * stop can interrupt. The handler finds its target through one global pointer, so
 * RequestStopOnSignals stores that pointer before it installs the first handler. Request() sets
 * the flag before it writes the byte, and Next() sleeps in poll() on the input and the pipe
 * together, so a request that lands between the check of the flag and the sleep still ends the
 * wait.
 */
#include "app/StopRequest.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace velkie {
namespace {

// The one request the signal handlers make; an atomic pointer is safe to read in a handler.
std::atomic<StopRequest*> g_signalTarget{nullptr};

void OnStopSignal(int) {
    if (StopRequest* stop = g_signalTarget.load()) stop->Request();
}

}  // namespace

StopRequest::StopRequest() {
    // Non-blocking, so that a write from a handler cannot hang on a full pipe; close-on-exec keeps
    // both ends out of programs the process starts.
    if (::pipe2(m_wake, O_NONBLOCK | O_CLOEXEC) != 0) {
        throw std::system_error(errno, std::generic_category(), "creating the stop pipe");
    }
}

StopRequest::~StopRequest() {
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

void StopRequest::Request() noexcept {
    const int saved = errno;  // a handler must leave errno as it found it
    m_requested = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wake[1], &byte, 1);
    errno = saved;
}

void RequestStopOnSignals(StopRequest& stop) {
    g_signalTarget.store(&stop);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction previous {};
        ::sigaction(signal, nullptr, &previous);
        if (previous.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        ::sigemptyset(&action.sa_mask);
        // Blocking calls restart; the loops that wait look at the request themselves.
        action.sa_flags = SA_RESTART;
        ::sigaction(signal, &action, nullptr);
    }
}

bool InputLines::Next(std::string& line) {
    for (;;) {
        if (m_stop.Requested()) return false;
        // One read may bring several lines: "a\nb\n" gives "a" now and "b" on the next call,
        // before any further poll().
        if (const std::size_t end = m_buffer.find('\n'); end != std::string::npos) {
            line.assign(m_buffer, 0, end);
            m_buffer.erase(0, end + 1);
            return true;
        }
        // Input that ends without a newline still yields its last piece once; the call after that
        // finds the buffer empty and returns false.
        if (m_ended) {
            if (m_buffer.empty()) return false;
            line = std::move(m_buffer);
            m_buffer.clear();
            return true;
        }
        pollfd waits[2] = {{m_descriptor, POLLIN, 0}, {m_stop.WakeDescriptor(), POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (waits[1].revents != 0) continue;  // the request is seen at the top
        if (waits[0].revents == 0) continue;
        char chunk[4096];
        const ssize_t count = ::read(m_descriptor, chunk, sizeof chunk);
        if (count < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            m_ended = true;
        } else if (count == 0) {
            m_ended = true;
        } else {
            m_buffer.append(chunk, static_cast<std::size_t>(count));
        }
    }
}

}  // namespace velkie
