#pragma once

#include <csignal>
#include <string>

namespace velkie {

/// A request to stop the app, which a signal handler may make: Request() only sets a flag and writes
/// one byte to a pipe, both async-signal-safe. The main thread polls Requested() between frames, or
/// waits for input and a request at once (InputLines), and then quits the ordinary way.
class StopRequest {
public:
    StopRequest();
    ~StopRequest();
    StopRequest(const StopRequest&) = delete;
    StopRequest& operator=(const StopRequest&) = delete;

    /// Async-signal-safe.
    void Request() noexcept;
    bool Requested() const noexcept { return m_requested != 0; }
    /// Becomes readable once a stop is requested.
    int WakeDescriptor() const { return m_wake[0]; }

private:
    volatile std::sig_atomic_t m_requested = 0;
    int m_wake[2] = {-1, -1};
};

/// From now on SIGINT, SIGTERM and SIGHUP request `stop` (a signal the process was started to
/// ignore stays ignored, as under nohup). `stop` must outlive the handlers: give it static storage.
void RequestStopOnSignals(StopRequest& stop);

/// The lines of a file descriptor (the driver's standard input), read as they come. A stop request
/// ends the wait for the next line.
class InputLines {
public:
    InputLines(int descriptor, const StopRequest& stop) : m_descriptor(descriptor), m_stop(stop) {}

    /// The next line without its end; false at the end of the input, on a read error, or once a stop
    /// was requested.
    bool Next(std::string& line);

private:
    int m_descriptor;
    const StopRequest& m_stop;
    std::string m_buffer;
    bool m_ended = false;
};

}  // namespace velkie
