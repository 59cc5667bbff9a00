#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/core/ProcessState.h"
#include "game/ai/JsonRequest.h"

namespace engine {
class WebSocketClient;
}

namespace AI {

/// The client of the AI chat service: one question in, one answer text out, over a secure WebSocket
/// opened per question and signed by HMAC-SHA256 over host, date and request line.
///
/// The four settings come from the deployment settings, section [ai]: app_id (x_appid), api_key,
/// api_secret and url (hostUrl, "https://HOST/v1.1/chat"; plain "http://" only to this computer,
/// for a local service, whose port is then kept).
class SparkDeskAPIManager {
public:
    /// What an answer frame may hold at most; a longer one ends the exchange as an error text.
    static constexpr std::size_t kMostFrameBytes = 1024 * 1024;

    /// Sends `requestText` as the user's message and yields the assembled answer, or, whatever
    /// goes wrong, a text saying what: "请求报错： " + the frame (the service's error), "错误"
    /// (closed with a status), "已关闭WebSocket连接" (closed without one), or the message of the
    /// failure (settings missing, connection, certificate, a frame that is not the expected JSON,
    /// a frame over kMostFrameBytes). Never raises. Main thread; one exchange at a time.
    static engine::Task<std::string> Tasker(std::string requestText);

    /// The signed URL of the service for now (see the overload).
    static std::string GetAuthUrl();
    /// The signed URL for the moment `now`: the service's address + "?authorization=" + Base64 of
    /// the authorization text + "&date=" + the date with ' ', ':' and ',' percent-encoded +
    /// "&host=" + host. Raises engine::EngineError when a setting is missing or the url unusable.
    static std::string GetAuthUrl(std::chrono::system_clock::time_point now);

    /// Base64 of the HMAC-SHA256 of the UTF-8 bytes of `buider`, keyed with the UTF-8 bytes of
    /// `apiSecretIsKey` as written.
    static std::string HMACsha256(std::string_view apiSecretIsKey, std::string_view buider);

    /// The request for one question, with a fresh uid (0 … 999998), which goes to the app log.
    static JsonRequest MakeRequest(std::string_view question);

    /// The WebSocket of the exchange under way; empty between exchanges.
    static inline std::shared_ptr<engine::WebSocketClient> webSocket0{};
    static inline engine::ProcessStateReset webSocket0Reset{webSocket0};

private:
    static engine::Task<std::string> ReadAnswer(engine::WebSocketClient& client);
};

}  // namespace AI
