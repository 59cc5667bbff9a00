/*
 * Builds GET and POST requests, sends them through the engine's HttpClient and reduces each
 * response to a single text: the body or a failure text. GetAsync puts its parameters into the
 * URL, Post into the body, and both drop parameters without a value first. The failure texts
 * differ: a GET passes on the client's own error text, while a POST maps each error to a fixed
 * constant that callers can compare.
 */
#include "game/net/NetworkHelp.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/net/HttpClient.h"

namespace Common::Network {
namespace {

std::vector<engine::HttpField> PresentFields(const QueryParameters& queryParams) {
    std::vector<engine::HttpField> fields;
    for (const QueryParameter& parameter : queryParams) {
        // Only std::nullopt is dropped; a parameter holding an empty string is still passed on as
        // a field.
        if (parameter.value) fields.emplace_back(parameter.name, *parameter.value);
    }
    return fields;
}

std::string GetFailureText(const engine::HttpResponse& response) {
    using Error = engine::HttpResponse::Error;
    if (response.error == Error::TimedOut) return std::string(NetworkHelp::TimedOut);
    if (response.error != Error::None) return response.errorText;
    return "The server answered with HTTP status " + std::to_string(response.status) + ".";
}

std::string PostFailureText(const engine::HttpResponse& response) {
    using Error = engine::HttpResponse::Error;
    switch (response.error) {
        // Post comes here without a transport error only when the status is 400 or more, so this
        // case stands for an HTTP failure.
        case Error::None:
            return std::string(NetworkHelp::ProtocolError);
        case Error::TimedOut:
            return std::string(NetworkHelp::TimedOut);
        case Error::BodyProcessing:
            return std::string(NetworkHelp::DataProcessingError);
        case Error::Redirect:
            return std::string(NetworkHelp::RedirectRefused);
        default:
            return std::string(NetworkHelp::ConnectionError);
    }
}

}  // namespace

std::string NetworkHelp::WithQuery(std::string_view url, const QueryParameters& queryParams) {
    std::string result(url.substr(0, url.find_first_of("?#")));
    const std::string query = engine::HttpClient::EncodeForm(PresentFields(queryParams));
    if (!query.empty()) result += "?" + query;
    return result;
}

engine::Task<std::string> NetworkHelp::GetAsync(std::string url, std::optional<QueryParameters> queryParams,
                                                double timeoutSeconds) {
    engine::HttpRequest request;
    // No parameters and an empty list differ: std::nullopt leaves the URL's own query in place, an
    // empty list strips it.
    request.url = queryParams ? WithQuery(url, *queryParams) : std::move(url);
    request.timeoutSeconds = timeoutSeconds;
    // Has to come before Send, which is given the request by std::move.
    engine::Debug::Log(request.url);
    engine::HttpClient& client = engine::Engine::Current().Service<engine::HttpClient>();
    const engine::HttpResponse response = co_await client.Send(std::move(request));
    if (response.Succeeded()) co_return response.body;
    co_return GetFailureText(response);
}

engine::Task<std::string> NetworkHelp::Post(std::string url, QueryParameters queryParams,
                                            std::function<void()> action, double timeoutSeconds) {
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Post;
    request.url = std::move(url);
    request.timeoutSeconds = timeoutSeconds;
    request.body = engine::HttpClient::EncodeForm(PresentFields(queryParams));
    engine::HttpClient& client = engine::Engine::Current().Service<engine::HttpClient>();
    const engine::HttpResponse response = co_await client.Send(std::move(request));
    // Tested before the general failure branch, where PostFailureText would report an unusable URL
    // as ConnectionError.
    if (response.error == engine::HttpResponse::Error::InvalidUrl)
        throw engine::EngineError("Cannot send a request to this address: " + response.errorText);
    if (response.error != engine::HttpResponse::Error::None || response.status >= 400)
        co_return PostFailureText(response);
    // Runs before the task yields its result, so its effects are in place when the awaiting caller
    // goes on.
    if (action) action();
    co_return response.body;
}

}  // namespace Common::Network
