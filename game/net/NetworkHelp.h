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

    /// GET with the parameters (when given) as the URL's query, replacing any query it had; the
    /// complete URL goes to the debug log. The body of a 2xx reply, "Request timed out." when the
    /// time-out passed first, or a readable message for any other failure (no connection, an
    /// unusable URL, a status outside 200..299).
    static engine::Task<std::string> GetAsync(std::string url,
                                              std::optional<QueryParameters> queryParams = std::nullopt,
                                              int timeoutSeconds = 5);
    template <ParameterRecord Params>
    static engine::Task<std::string> GetAsync(std::string url, const Params& queryParams,
                                              int timeoutSeconds = 5) {
        return GetAsync(std::move(url), std::optional<QueryParameters>(queryParams.Fields()), timeoutSeconds);
    }

    /// POST of the parameters as an URL-encoded form. On a reply below 400, runs `action` (when given)
    /// and yields the body; otherwise "Request timed out.", "ConnectionError", "ProtocolError" (status
    /// 400 or more) or "DataProcessingError" (the body could not be taken in). There is no total
    /// time-out; a connection that cannot be made or stalls still ends (see engine::HttpRequest).
    /// A URL that is not an http or https address raises engine::EngineError.
    static engine::Task<std::string> Post(std::string url, QueryParameters queryParams,
                                          std::function<void()> action = nullptr);
    template <ParameterRecord Params>
    static engine::Task<std::string> Post(std::string url, const Params& queryParams,
                                          std::function<void()> action = nullptr) {
        return Post(std::move(url), QueryParameters(queryParams.Fields()), std::move(action));
    }

    /// `url` with its query (and fragment) replaced by "name=value&..." of the parameters that have
    /// a value, percent-encoded as UTF-8; no "?" when none has.
    static std::string WithQuery(std::string_view url, const QueryParameters& queryParams);
};

}  // namespace Common::Network
