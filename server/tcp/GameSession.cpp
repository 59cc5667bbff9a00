/*
 * Turns one JSON message from a game client into one JSON reply, checking its shape step by step
 * so that the first unmet condition gives the failure text. Only a "Connectivity" message reaches
 * the token check; the session keeps nothing between messages.
 */
#include "server/tcp/GameSession.h"

#include <nlohmann/json.hpp>

#include "server/http/Form.h"

namespace server {
namespace {

std::string Failure(const std::string& message) {
    return nlohmann::ordered_json{{"status", "failure"}, {"message", message}}.dump();
}

}  // namespace

std::string GameSession::Answer(const std::string& message) {
    if (!IsUtf8(message)) return Failure("the message is not UTF-8 text");
    // With exceptions off, malformed JSON comes back as a discarded value, which the next line
    // turns into a failure reply.
    const auto document = nlohmann::json::parse(message, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return Failure("the message is not a JSON object");
    const auto type = document.find("type");
    if (type == document.end() || !type->is_string()) return Failure("the message has no \"type\"");
    if (*type == "Connectivity") {
        const auto token = document.find("token");
        if (token == document.end() || !token->is_string()) return Failure("the message has no \"token\"");
        if (!m_tokens.Check(token->get<std::string>())) return Failure("the sign-in is not valid");
        return R"({"status":"success"})";
    }
    return Failure("unknown message type");
}

}  // namespace server
