/*
 * Runs one question through the chat service as a chain of coroutines. Tasker signs the URL, opens
 * a WebSocket, sends the request as JSON and hands the socket to ReadAnswer, which joins the
 * pieces of the answer until the last frame. Failures inside the chain travel as exceptions up to
 * Tasker, which turns them into the returned text. The socket of the exchange under way is shared
 * through webSocket0, which ExchangeSlot clears at the end.
 */
#include "game/ai/SparkDeskAPIManager.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/crypto/Crypto.h"
#include "engine/net/WebSocketClient.h"
#include "engine/platform/Platform.h"
#include "game/ai/ChatServiceAddress.h"
#include "game/ai/Rfc1123Date.h"
#include "game/frame/AppLogger.h"
#include "game/frame/GameAPI.h"
#include "game/frame/JsonDepth.h"

namespace AI {
namespace {

constexpr const char* kRequestPrefix = "请求报错： ";
constexpr const char* kClosedWithStatus = "错误";
constexpr const char* kClosedWithoutStatus = "已关闭WebSocket连接";

struct ChatSettings {
    std::string x_appid;
    std::string api_key;
    std::string api_secret;
    std::string hostUrl;
};

// Read afresh for every exchange, so a new settings file is seen; a missing one is named.
ChatSettings ReadSettings() {
    const auto settings = engine::Platform::DeploymentSettings();
    ChatSettings chat{settings->Get("ai.app_id"), settings->Get("ai.api_key"), settings->Get("ai.api_secret"),
                      settings->Get("ai.url")};
    // Gathers the names of all empty settings before raising, so one message reports them
    // together: with app_id and url empty it ends in "app_id、url".
    std::string missing;
    for (const auto& [name, value] :
         {std::pair{"app_id", &chat.x_appid}, std::pair{"api_key", &chat.api_key},
          std::pair{"api_secret", &chat.api_secret}, std::pair{"url", &chat.hostUrl}}) {
        if (value->empty()) missing += std::string(missing.empty() ? "" : "、") + name;
    }
    if (!missing.empty()) throw engine::EngineError("AI聊天服务未配置：设置文件的 [ai] 缺少 " + missing);
    return chat;
}

// Encodes just the three characters of an HTTP date that need it in the query: "Tue, 05 Mar"
// becomes "Tue%2C%2005%20Mar". It is not a general URL encoder.
std::string QueryDate(std::string date) {
    std::string encoded;
    for (char c : date) {
        if (c == ' ') {
            encoded += "%20";
        } else if (c == ':') {
            encoded += "%3A";
        } else if (c == ',') {
            encoded += "%2C";
        } else {
            encoded += c;
        }
    }
    return encoded;
}

std::string WebSocketScheme(std::string url) {
    if (url.starts_with("http://")) url.replace(0, 7, "ws://");
    if (url.starts_with("https://")) url.replace(0, 8, "wss://");
    return url;
}

// Releases the shared slot when the exchange ends, also when its task is dropped midway.
struct ExchangeSlot {
    std::shared_ptr<engine::WebSocketClient> client;
    ~ExchangeSlot() {
        // The comparison matters when another exchange has since put its own client in webSocket0:
        // that one must stay.
        if (client && SparkDeskAPIManager::webSocket0 == client) SparkDeskAPIManager::webSocket0.reset();
    }
};

}  // namespace

std::string SparkDeskAPIManager::HMACsha256(std::string_view apiSecretIsKey, std::string_view buider) {
    return engine::crypto::Base64Encode(engine::crypto::HmacSha256(apiSecretIsKey, buider));
}

std::string SparkDeskAPIManager::GetAuthUrl() { return GetAuthUrl(std::chrono::system_clock::now()); }

std::string SparkDeskAPIManager::GetAuthUrl(std::chrono::system_clock::time_point now) {
    const ChatSettings settings = ReadSettings();
    const ChatServiceAddress address = ChatServiceAddress::Parse(settings.hostUrl);
    // Formatted once and used both in the signed text and in the query, so the two cannot differ
    // by a second.
    const std::string date = Rfc1123Date(now);
    // The signed text is three lines joined by "\n" with none at the end, in the order that the
    // headers field below announces: host, date, request line. Changing a space or the order
    // changes the signature.
    const std::string signatureText =
        "host: " + address.host + "\n" + "date: " + date + "\n" + "GET " + address.path + " HTTP/1.1";
    const std::string signature = HMACsha256(settings.api_secret, signatureText);
    // The signature is already Base64 here; the whole authorization text is encoded once more for
    // the URL.
    const std::string authorization = "api_key=\"" + settings.api_key + "\", algorithm=\"hmac-sha256\", " +
                                      "headers=\"host date request-line\", signature=\"" + signature + "\"";
    return address.scheme + "://" + address.authority + address.path +
           "?authorization=" + engine::crypto::Base64Encode(authorization) + "&date=" + QueryDate(date) +
           "&host=" + address.host;
}

JsonRequest SparkDeskAPIManager::MakeRequest(std::string_view question) {
    JsonRequest request;
    request.header.app_id = ReadSettings().x_appid;
    request.header.uid = std::to_string(Common::GameAPI::GetRandomInAB(0, 999999));
    try {
        nlohmann::ordered_json line;
        // The logged line holds the type and the uid, not the question.
        line["type"] = "AIChat";
        line["id"] = request.header.uid;
        Common::AppLogger::Log(line.dump(), "msg");
    } catch (const std::exception& error) {
        // The log is a record of the exchange, not a condition of it.
        engine::Debug::LogWarning(std::string("The chat exchange was not logged: ") + error.what());
    }
    request.parameter.chat = {.domain = "general", .temperature = 1.0, .max_tokens = 1024};
    request.payload.message.text.push_back({.role = "user", .content = std::string(question)});
    return request;
}

// Holds `client` by reference across its waits, so the caller must keep the client alive until
// this task ends; Tasker does so through its slot.
engine::Task<std::string> SparkDeskAPIManager::ReadAnswer(engine::WebSocketClient& client) {
    using Kind = engine::WebSocketMessage::Kind;
    std::string answer;
    engine::WebSocketMessage received = co_await client.Receive();
    for (;;) {
        if (received.kind == Kind::Close && received.closeStatus) co_return kClosedWithStatus;
        if (received.kind == Kind::Text) {
            const std::string& frame = received.data;
            // Checked on the raw text, before the parser builds a document from it.
            if (Common::JsonNestsDeeperThan(frame))
                throw engine::EngineError("The chat service sent a frame nested too deep");
            const nlohmann::json document = nlohmann::json::parse(frame);
            // Any code but 0 ends the exchange with the whole frame as its text; pieces gathered
            // before it are dropped.
            if (document.at("header").at("code").get<long long>() != 0) co_return kRequestPrefix + frame;
            const nlohmann::json& choices = document.at("payload").at("choices");
            const long long status = choices.at("status").get<long long>();
            // Added before the status is looked at, because the last frame carries text too: "你"
            // with status 0, then "好" with status 2, yields "你好".
            answer += choices.at("text").at(0).at("content").get<std::string>();
            if (status == 2) {
                // The value is not used, but at() and get() raise if it is absent or no number, so
                // a last frame without its token count ends as an error text.
                [[maybe_unused]] const long long tokens =
                    document.at("payload").at("usage").at("text").at("total_tokens").get<long long>();
                co_return answer;
            }
            // Standard output carries the driver's answers: the pieces go to the debug log.
            engine::Debug::Log("已接收到数据： " + frame);
        } else if (received.kind == Kind::Close) {
            co_return kClosedWithoutStatus;
        }
        // Messages that are neither text nor a close also come here and are skipped.
        received = co_await client.Receive();
    }
}

// Takes the text by value, since the coroutine goes on after the caller's argument may be gone.
// The slot is declared outside the try block so that the client is still there to be closed after
// a failure.
engine::Task<std::string> SparkDeskAPIManager::Tasker(std::string requestText) {
    std::string result;
    ExchangeSlot slot;
    try {
        const std::string url = WebSocketScheme(GetAuthUrl());
        engine::WebSocketClient::Options options = engine::WebSocketClient::OptionsFromSettings();
        options.maxMessageBytes = kMostFrameBytes;
        slot.client = std::make_shared<engine::WebSocketClient>(std::move(options));
        // Published before connecting, so webSocket0 also covers the time of the handshake.
        webSocket0 = slot.client;
        co_await slot.client->Connect(url);
        // Built once the connection stands, so a failed connection logs no uid.
        const JsonRequest request = MakeRequest(requestText);
        co_await slot.client->SendText(request.ToJson());
        result = co_await ReadAnswer(*slot.client);
    } catch (const std::exception& error) {
        result = error.what();
    }
    // Placed after the handler because co_await is not allowed inside a catch block. The client is
    // empty when signing the URL already failed.
    if (slot.client) co_await slot.client->Close();
    co_return result;
}

}  // namespace AI
