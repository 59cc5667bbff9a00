#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/async/Task.h"

namespace engine {

class Engine;
class MainThreadQueue;

/// An HTTP header or form field: name and value.
using HttpField = std::pair<std::string, std::string>;

struct HttpRequest {
    enum class Method { Get, Post };

    static constexpr double DefaultTimeoutSeconds = 60;
    static constexpr double MaxTimeoutSeconds = 24 * 60 * 60;

    Method method = Method::Get;
    std::string url;
    std::vector<HttpField> headers;
    /// The body of a POST, sent as it stands (see HttpClient::EncodeForm).
    std::string body;
    /// Content-Type of a POST body.
    std::string contentType = "application/x-www-form-urlencoded";
    /// Limit on the whole exchange, redirects included. Every request has one: a reply that
    /// trickles in byte by byte still ends here. Send raises EngineError unless it is above 0
    /// and at most MaxTimeoutSeconds.
    double timeoutSeconds = DefaultTimeoutSeconds;
    /// Within the total, a connection attempt ends after this long, and an exchange ends when it
    /// moves no byte for `stallSeconds` (0: no such limit).
    double connectTimeoutSeconds = 30;
    double stallSeconds = 60;
    /// When set, the body of a 2xx reply goes here piece by piece as it arrives, on the network
    /// thread, with the size the server announced (if it did), and the response's body stays empty.
    /// Use it to act on a long download before it ends; the reply still comes back when it does.
    std::function<void(std::string_view piece, std::optional<std::uint64_t> announcedBytes)> onBodyPiece;
};

/// What came back. `error` is None when a reply was read, whatever its status.
struct HttpResponse {
    enum class Error {
        None,
        TimedOut,        ///< the total time-out, the connect time-out or a stalled exchange
        InvalidUrl,      ///< malformed, not http/https, or plain http to another computer
        Connection,      ///< name resolution, connect, TLS, send or receive failed
        BodyProcessing,  ///< the reply could not be taken in (bad encoding, too large)
        Cancelled,       ///< the client was destroyed before the reply came
        Redirect,        ///< a redirect to another origin, or too many redirects: not followed
    };

    long status = 0;
    std::string body;
    Error error = Error::None;
    /// The transfer library's code (0 without an error) and a readable message.
    int errorCode = 0;
    std::string errorText;

    /// A reply with a status in 200..299.
    bool Succeeded() const { return error == Error::None && status >= 200 && status < 300; }
};

/// HTTP and HTTPS requests over libcurl, many at once, on one network thread of its own.
/// Results come back as tasks resumed on the main thread. Certificates are always verified
/// against the system's trusted authorities plus, when given, one more CA file. Plain http:// is
/// sent only to this computer (a loopback host); any other http:// address is Error::InvalidUrl,
/// sent nowhere.
///
/// Redirects (301, 302, 303, 307, 308) are followed, at most MaxRedirects of them, only to the
/// origin the request was sent to: the same scheme, host and port. A redirect anywhere else is
/// Error::Redirect, and neither the request's headers nor its body go there. 307 and 308 repeat
/// a POST with its body; the others continue as a GET, as browsers do.
///
/// Reach the engine's client as `Engine::Current().Service<HttpClient>()`: it then takes the
/// deployment setting "tls.ca_file" (when Platform is configured) and lives as long as the
/// engine. Destroying a client ends its transfers: their tasks yield Error::Cancelled.
class HttpClient {
public:
    struct Options {
        /// An extra certificate authority (PEM) trusted besides the system's.
        std::filesystem::path extraCaFile;
        /// Replies longer than this are refused (Error::BodyProcessing).
        std::size_t maxBodyBytes = 64 * 1024 * 1024;
    };

    static constexpr int MaxRedirects = 5;

    explicit HttpClient(Engine& engine);
    HttpClient(MainThreadQueue& mainThread, Options options);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Lazy: the request is sent when the task is first awaited. Transfer failures are not
    /// exceptions: they come back in HttpResponse::error; a request without a usable time-out
    /// raises EngineError. If the awaiting task is dropped (its owner died), the transfer is
    /// aborted and nothing resumes.
    Task<HttpResponse> Send(HttpRequest request);

    /// Percent-encodes a URL query component or form value (UTF-8 bytes; space is "%20").
    static std::string Escape(std::string_view text);
    /// "name=value&name=value", names and values escaped.
    static std::string EncodeForm(const std::vector<HttpField>& fields);

    /// Requests sent and not yet answered (for tests and diagnostics). Any thread.
    std::size_t inFlight() const;

private:
    class NetworkThread;
    struct Transfer;

    MainThreadQueue& m_mainThread;
    std::shared_ptr<NetworkThread> m_network;
};

}  // namespace engine
