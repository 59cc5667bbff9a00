#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Errors.h"

namespace engine {

/// A TCP connection could not be made, broke, was closed, or a reply broke the exchange's limits.
class TcpError : public EngineError {
public:
    using EngineError::EngineError;
};

/// One TCP connection to a server that speaks in request/reply messages ending with a marker.
/// The socket work runs on a thread of the client's own; every task resumes on the main thread.
/// Connects and exchanges queue up and run one at a time, in the order they were asked for, so two
/// exchanges never mix their bytes. Bytes the server sends after a reply's marker are kept as the
/// start of the next reply; bytes it sends between exchanges too.
///
/// Create it on the main thread while an engine runs (Engine::Current()). When that engine stops,
/// the client is closed with it: its tasks fail with TcpError, and later calls raise TcpError.
class TcpClient {
public:
    struct Options {
        /// A reply longer than this, not counting its marker, ends the exchange as an error.
        std::size_t maxFrameBytes = 64 * 1024;
        /// An exchange whose reply is not complete this long after it started is an error: a silent
        /// or dripping server ends here.
        double replyTimeoutSeconds = 30;
    };
    enum class ConnectResult { Connected, TimedOut };

    explicit TcpClient(Options options);
    TcpClient() : TcpClient(Options{}) {}
    /// Closes the connection (see Close).
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    /// Connects to `host` (a name or an address) on `port`, replacing a connection the client had.
    /// Yields TimedOut when `timeoutSeconds` pass first (the attempt is then abandoned); raises
    /// TcpError when the connection is refused or the host is unknown.
    Task<ConnectResult> Connect(std::string host, std::uint16_t port, double timeoutSeconds);

    /// Sends `request` as it stands, then reads until `terminator` arrives; yields the bytes before
    /// it. Raises TcpError when there is no open connection, the server closes it, the reply grows
    /// past maxFrameBytes, or replyTimeoutSeconds pass first; the connection is then closed, as its
    /// framing can no longer be trusted.
    Task<std::string> Exchange(std::string request, std::string terminator);

    /// Ends the connection and the client's thread for good; waiting tasks fail with TcpError.
    /// Later calls raise TcpError. Never raises; a second call does nothing.
    void Close();

    /// A connection is established and neither side has closed it (a close by the server is
    /// noticed while the client waits between exchanges). Any thread.
    bool IsOpen() const;

    class State;

private:
    std::shared_ptr<State> m_state;
};

}  // namespace engine
