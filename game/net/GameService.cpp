/*
 * Sends the app's requests to the game service and turns the reply texts into typed results. Each
 * request looks up the base address first and yields NotConfigured without one; otherwise it reads
 * its time-out from the settings and passes the call to NetworkHelp. The Parse functions work
 * apart from the requests: each runs inside Reading, which turns the JSON library's exceptions
 * into GameServiceReplyError, and starts with ParseObject. No state is kept between calls.
 */
#include "game/net/GameService.h"

#include <nlohmann/json.hpp>

#include "engine/crypto/Crypto.h"
#include "game/frame/GameConst.h"
#include "game/frame/JsonDepth.h"
#include "game/net/NetworkHelp.h"
#include "game/net/ServiceTimeouts.h"

namespace Common::Network {
namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void NotAnObject(std::string_view reply) {
    // The reply may be an error text of NetworkHelp; say what it was, shortened.
    constexpr std::size_t kShown = 80;
    std::string shown(reply.substr(0, kShown));
    if (reply.size() > kShown) shown += "...";
    throw GameServiceReplyError("The game service's reply is not a JSON object: " + shown);
}

/// Runs `read` over a reply; whatever the JSON library raises meanwhile (a number beyond the range of
/// a double, say) is the reply's fault and becomes GameServiceReplyError.
template <typename Read>
auto Reading(std::string_view reply, Read read) {
    // parse_error derives from Json::exception, so its handler has to come first; after the
    // general one it would never run. A GameServiceReplyError thrown by `read` matches neither and
    // passes through unchanged.
    try {
        return read();
    } catch (const Json::parse_error&) {
        NotAnObject(reply);
    } catch (const Json::exception& error) {
        throw GameServiceReplyError(std::string("The game service's reply cannot be read: ") + error.what());
    }
}

Json ParseObject(std::string_view reply) {
    // Parsing is iterative, but copying and writing a document recurse: a reply nested millions deep
    // would overflow the stack when its "value" is written out.
    if (Common::JsonNestsDeeperThan(reply)) {
        throw GameServiceReplyError("The game service's reply is nested deeper than " +
                                    std::to_string(Common::kMostJsonDepth) + " levels");
    }
    Json document = Json::parse(reply);
    // Texts such as "[]" or "42" are valid JSON and parse without an error, so the type needs its
    // own check before members are looked up.
    if (!document.is_object()) NotAnObject(reply);
    return document;
}

// Absent and null both give "", a string gives its bare content, and anything else its JSON text:
// {"status":200} yields "200".
std::string TextOf(const Json& document, const char* name) {
    const auto found = document.find(name);
    if (found == document.end() || found->is_null()) return "";
    if (found->is_string()) return found->get<std::string>();
    return found->dump();
}

GameService::StatusReply StatusOf(const Json& document) { return {TextOf(document, "status")}; }

// An empty base URL must not turn into a request to a relative address.
bool Configured(std::string& base) {
    // Leaves the address in `base` for the caller, so the check and the request use the same
    // value.
    base = GameManager::GameConst::API_URL();
    return !base.empty();
}

}  // namespace

engine::Task<std::string> GameService::GetInfo(std::string content) {
    std::string base;
    if (!Configured(base)) co_return std::string(NotConfigured);
    // Named, not temporaries: g++ 12 mishandles braced temporaries that live across a co_await.
    QueryParameters query{{"content", std::move(content)}};
    // Read on every request, and only once an address is known: without one the caller gets
    // NotConfigured even if the time-out setting is malformed.
    const double timeout = ServiceTimeouts::FromSettings().getSeconds;
    co_return co_await NetworkHelp::GetAsync(base + "/info/GetInfo", std::move(query), timeout);
}

engine::Task<std::string> GameService::GetUserData(std::string token) {
    std::string base;
    if (!Configured(base)) co_return std::string(NotConfigured);
    QueryParameters form{{"token", std::move(token)}, {"key", std::string(UserDataKey)}};
    const double timeout = ServiceTimeouts::FromSettings().postSeconds;
    co_return co_await NetworkHelp::Post(base + "/player/GetUserData", std::move(form), nullptr, timeout);
}

engine::Task<std::string> GameService::SynchronizeData(std::string token, std::string value) {
    std::string base;
    if (!Configured(base)) co_return std::string(NotConfigured);
    QueryParameters form{
        {"token", std::move(token)}, {"key", std::string(UserDataKey)}, {"value", std::move(value)}};
    const double timeout = ServiceTimeouts::FromSettings().postSeconds;
    co_return co_await NetworkHelp::Post(base + "/player/SynchronizeData", std::move(form), nullptr, timeout);
}

engine::Task<std::string> GameService::GetTTS(std::string content) {
    std::string base;
    if (!Configured(base)) co_return std::string(NotConfigured);
    QueryParameters form{{"content", std::move(content)}};
    const double timeout = ServiceTimeouts::FromSettings().postSeconds;
    co_return co_await NetworkHelp::Post(base + "/ai/GetTTS", std::move(form), nullptr, timeout);
}

bool GameService::IsRequestFailure(std::string_view reply) {
    // Compares whole texts, so a GET's other failure messages, such as "The server answered with
    // HTTP status 404.", give false here; they surface as a GameServiceReplyError when parsed.
    return reply == NotConfigured || reply == NetworkHelp::TimedOut ||
           reply == NetworkHelp::ConnectionError || reply == NetworkHelp::ProtocolError ||
           reply == NetworkHelp::DataProcessingError || reply == NetworkHelp::RedirectRefused;
}

GameService::StatusReply GameService::ParseStatus(std::string_view reply) {
    return Reading(reply, [&] { return StatusOf(ParseObject(reply)); });
}

GameService::InfoReply GameService::ParseInfo(std::string_view reply) {
    return Reading(reply, [&] {
        const Json document = ParseObject(reply);
        InfoReply parsed;
        parsed.status = StatusOf(document).status;
        parsed.info = TextOf(document, "info");
        return parsed;
    });
}

GameService::UserDataReply GameService::ParseUserData(std::string_view reply) {
    return Reading(reply, [&] {
        const Json document = ParseObject(reply);
        UserDataReply parsed;
        parsed.status = StatusOf(document).status;
        // Not read through TextOf, because a stored empty string must stay distinct from no
        // record: "value":"" gives an engaged optional holding "", while null or no member leaves
        // std::nullopt.
        const auto value = document.find("value");
        if (value != document.end() && !value->is_null())
            parsed.value = value->is_string() ? value->get<std::string>() : value->dump();
        return parsed;
    });
}

std::vector<std::uint8_t> GameService::ParseTTS(std::string_view reply) {
    return Reading(reply, [&] {
        const Json document = ParseObject(reply);
        const auto audio = document.find("Audio");
        if (audio == document.end() || !audio->is_string())
            throw GameServiceReplyError("The game service's speech reply has no \"Audio\" text");
        // A view into the string held by `document`, not a copy; it stays valid because `document`
        // lives until the lambda returns, after decoding.
        std::string_view base64 = audio->get_ref<const std::string&>();
        // A comma is not in the Base64 alphabet, so the first one can only end a prefix:
        // "data:audio/wav;base64,UklG" leaves "UklG", and text without a comma is decoded whole.
        if (const std::size_t comma = base64.find(','); comma != std::string_view::npos)
            base64.remove_prefix(comma + 1);
        // Reading converts only the JSON library's exceptions, so a decoding error has to be
        // turned into GameServiceReplyError here.
        try {
            return engine::crypto::Base64Decode(base64);
        } catch (const engine::EngineError& error) {
            throw GameServiceReplyError(std::string("The game service's speech audio is not Base64: ") +
                                        error.what());
        }
    });
}

}  // namespace Common::Network
