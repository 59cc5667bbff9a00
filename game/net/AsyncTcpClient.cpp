/*
 * Keeps one TCP session with the game server: connecting, a single check of the sign-in, and
 * messages answered one at a time. Connection and exchange failures end in the log and an empty
 * result rather than an exception. The session number ties it together: it rises with each new
 * connection and each disconnect, and a coroutine that remembered it before waiting can tell
 * whether its answer still concerns the current session.
 */
#include "game/net/AsyncTcpClient.h"

#include <nlohmann/json.hpp>

#include "engine/async/EngineTasks.h"
#include "engine/core/Debug.h"
#include "engine/net/TcpClient.h"
#include "engine/text/Utf8.h"
#include "game/frame/JsonDepth.h"
#include "game/frame/ServerManager.h"
#include "game/frame/popup/PopupManager.h"

namespace Common::Network {
namespace {

std::string UserInfo(std::string_view key) {
    const auto& store = GameManager::ServerManager::Config::GameCommonConfig;
    // No store and a missing key both read as empty, so the player then counts as not signed in.
    if (!store) return "";
    return store->GetValue("UserInfo", key).value_or("");
}

void AppendUtf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+4E2D becomes E4 B8 AD.
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

engine::Task<std::optional<std::string>> NotConnected() {
    engine::Debug::LogError("Not connected to server.");
    co_return std::nullopt;
}

// Turns an exception from the exchange into a log line and nullopt, so callers test the optional.
// The task is taken by value and lives in this coroutine.
engine::Task<std::optional<std::string>> AwaitReply(engine::Task<std::string> exchange) {
    std::string failure;
    try {
        // The reply is decoded only once it is whole: a character split between two reads stays intact.
        co_return AsyncTcpClient::DecodeUtf8(co_await exchange);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    engine::Debug::LogError("Failed to send/receive message: " + failure);
    co_return std::nullopt;
}

// "status" of a reply; std::nullopt when the reply is not a JSON object.
std::optional<std::string> StatusOf(const std::string& reply) {
    if (Common::JsonNestsDeeperThan(reply)) return std::nullopt;
    const auto document = nlohmann::json::parse(reply, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    const auto status = document.find("status");
    // An object without a status gives "", not nullopt: UnicomThread treats it as a refusal, not
    // as an unreadable reply.
    if (status == document.end() || status->is_null()) return "";
    return status->is_string() ? status->get<std::string>() : status->dump();
}

}  // namespace

AsyncTcpClient::~AsyncTcpClient() {
    if (client) client->Close();
}

engine::Task<void> AsyncTcpClient::ConnectAsync(std::string ipAddress, int port, int timeoutInMs,
                                                std::function<void()> onTimeout) {
    // Keeps this object alive across the wait below and is passed on to the heartbeat. It is null
    // when no shared_ptr owns the client, which is reported as a failure.
    std::shared_ptr<AsyncTcpClient> self = weak_from_this().lock();
    std::string failure;
    try {
        if (!self) throw engine::EngineError("the session client must be held by a std::shared_ptr");
        // Checked before the cast to 16 bits, where 65536 would turn into 0.
        if (port < 1 || port > 65535)
            throw engine::EngineError("the port " + std::to_string(port) + " is not 1..65535");
        if (timeoutInMs <= 0) throw engine::EngineError("the time-out must be above 0 ms");
        if (client) client->Close();
        client = std::make_shared<engine::TcpClient>(engine::TcpClient::Options{
            .maxFrameBytes = MostReplyBytes, .replyTimeoutSeconds = m_replyTimeoutSeconds});
        // From here on, a heartbeat still waiting on the old connection finds another number and
        // keeps quiet.
        ++m_session;
        // A copy of its own, because another ConnectAsync may replace the member during the wait.
        const std::shared_ptr<engine::TcpClient> connection = client;
        // Dividing by 1000.0 keeps fractions: 1500 ms is 1.5 s, where whole numbers would give 1.
        const auto result = co_await connection->Connect(
            std::move(ipAddress), static_cast<std::uint16_t>(port), timeoutInMs / 1000.0);
        if (result == engine::TcpClient::ConnectResult::TimedOut) {
            // A time-out goes to the callback alone, with no log line and no heartbeat.
            if (onTimeout) onTimeout();
            co_return;
        }
        // Started without waiting, so connecting is finished before the server has judged the
        // token.
        if (UserInfo("IsLogin") == "True") engine::StartTask(Heartbeat(self));
        engine::Debug::Log("Connected to server.");
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!failure.empty()) engine::Debug::LogError("Failed to connect to server: " + failure);
}

engine::Task<std::optional<std::string>> AsyncTcpClient::SendMessage_TCP(std::string message) {
    if (!IsConnected()) return NotConnected();
    // The same marker ends the message sent and tells Exchange where the reply stops.
    message += EndOfMessage;
    return AwaitReply(client->Exchange(std::move(message), std::string(EndOfMessage)));
}

engine::Task<bool> AsyncTcpClient::UnicomThread() {
    const unsigned session = m_session;
    std::optional<std::string> reply = co_await SendMessage_TCP(HeartbeatMessage(UserInfo("Token")));
    // A later bootstrap replaced this session meanwhile: its answer is about a sign-in that is gone.
    if (session != m_session || !reply) co_return false;
    const std::optional<std::string> status = StatusOf(*reply);
    if (!status) {
        engine::Debug::LogError("The game server's heartbeat reply is not a JSON object");
        co_return false;
    }
    // Any other status, even an empty one, clears the stored sign-in. A lost or unreadable reply
    // has returned earlier and leaves it as it was.
    if (*status == "success") co_return true;
    if (const auto& store = GameManager::ServerManager::Config::GameCommonConfig) {
        store->SetValue("UserInfo", "IsLogin", "False");
        store->SetValue("UserInfo", "UID", "-1");
        store->SetValue("UserInfo", "Token", "-1");
    }
    co_return false;
}

// Asks once, without repeating. Holding self by value keeps the client alive until the answer
// arrives.
engine::Task<void> AsyncTcpClient::Heartbeat(std::shared_ptr<AsyncTcpClient> self) {
    const unsigned session = self->m_session;
    const bool accepted = co_await self->UnicomThread();
    // Silent when the session has moved on, for example from 3 to 4 by a Disconnect during the
    // wait.
    if (!accepted && session == self->m_session)
        Common::PopupManager::PopMessage("网络错误", "与服务器丢失连接！");
}

void AsyncTcpClient::Disconnect() {
    // Raised before closing, so an exchange that the closing ends already belongs to an old
    // session.
    ++m_session;
    if (!client) return;
    client->Close();
    engine::Debug::Log("Disconnected from server.");
}

bool AsyncTcpClient::IsConnected() const { return client && client->IsOpen(); }

void AsyncTcpClient::SetReplyTimeout(double seconds) {
    // Written as a negated range so that NaN, which fails each comparison, is refused too.
    if (!(seconds > 0 && seconds <= 24 * 60 * 60))
        throw engine::EngineError("A reply time-out is above 0 seconds and at most a day, not " +
                                  std::to_string(seconds));
    // Takes effect with the next ConnectAsync, which copies it into the new connection's options.
    m_replyTimeoutSeconds = seconds;
}

std::string AsyncTcpClient::HeartbeatMessage(std::string_view token) {
    // The ordered type keeps "type" ahead of "token"; the default one would sort the keys and swap
    // them.
    nlohmann::ordered_json message;
    message["type"] = "Connectivity";
    message["token"] = std::string(token);
    return message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string AsyncTcpClient::DecodeUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    // The loop has no step of its own: NextCodepoint moves the position past the bytes it read.
    for (std::size_t at = 0; at < bytes.size();) AppendUtf8(text, engine::NextCodepoint(bytes, at));
    return text;
}

}  // namespace Common::Network
