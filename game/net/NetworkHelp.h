#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "game/net/QueryParameters.h"

namespace Common::Network {

/// Plain HTTP requests to the outside services. Network failures never raise: the result is the
/// reply body or one of the error texts below, so a caller parses it as JSON and treats a parse
/// failure as its own error. Started and resumed on the main thread, on the engine's HttpClient;
/// any number may be in flight.
class NetworkHelp {
public:
    static constexpr std::string_view TimedOut = "Request timed out.";
    static constexpr std::string_view ConnectionError = "ConnectionError";
    static constexpr std::string_view ProtocolError = "ProtocolError";
    static constexpr std::string_view DataProcessingError = "DataProcessingError";
    static constexpr std::string_view RedirectRefused =
        "Redirect refused: the service sent the request to another server.";

    /// The total time-outs, redirects included, unless a caller gives its own.
    static constexpr double DefaultGetTimeoutSeconds = 5;
    static constexpr double DefaultPostTimeoutSeconds = 15;

    /// GET with the parameters (when given) as the URL's query, replacing any query it had; the
    /// complete URL goes to the debug log. The body of a 2xx reply, "Request timed out." when the
    /// time-out passed first, or a readable message for any other failure (no connection, an
    /// unusable URL, a redirect to another server, a status outside 200..299).
    static engine::Task<std::string> GetAsync(std::string url,
                                              std::optional<QueryParameters> queryParams = std::nullopt,
                                              double timeoutSeconds = DefaultGetTimeoutSeconds);
    template <ParameterRecord Params>
    static engine::Task<std::string> GetAsync(std::string url, const Params& queryParams,
                                              double timeoutSeconds = DefaultGetTimeoutSeconds) {
        return GetAsync(std::move(url), std::optional<QueryParameters>(queryParams.Fields()), timeoutSeconds);
    }

    /// POST of the parameters as an URL-encoded form. On a reply below 400, runs `action` (when given)
    /// and yields the body; otherwise "Request timed out." (the whole exchange took longer than
    /// `timeoutSeconds`), "ConnectionError", "ProtocolError" (status 400 or more),
    /// "DataProcessingError" (the body could not be taken in) or RedirectRefused (the reply sent the
    /// request to another scheme, host or port; the form was not sent there).
    /// A URL that is not an http or https address raises engine::EngineError.
    static engine::Task<std::string> Post(std::string url, QueryParameters queryParams,
                                          std::function<void()> action = nullptr,
                                          double timeoutSeconds = DefaultPostTimeoutSeconds);
    template <ParameterRecord Params>
    static engine::Task<std::string> Post(std::string url, const Params& queryParams,
                                          std::function<void()> action = nullptr,
                                          double timeoutSeconds = DefaultPostTimeoutSeconds) {
        return Post(std::move(url), QueryParameters(queryParams.Fields()), std::move(action), timeoutSeconds);
    }

    /// `url` with its query (and fragment) replaced by "name=value&..." of the parameters that have
    /// a value, percent-encoded as UTF-8; no "?" when none has.
    static std::string WithQuery(std::string_view url, const QueryParameters& queryParams);
};

}  // namespace Common::Network
