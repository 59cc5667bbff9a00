#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Errors.h"

namespace Common::Network {

/// A game-service reply that is not the JSON object the request expects.
class GameServiceReplyError : public engine::EngineError {
public:
    using engine::EngineError::EngineError;
};

/// The maker's game service: the four requests the app sends to GameConst::API_URL() + path, and the
/// reading of their replies. The requests yield the reply text or an error text of NetworkHelp, as
/// they stand; the Parse functions turn a reply into what the app relies on and raise
/// GameServiceReplyError for anything else (a reply nested deeper than Common::kMostJsonDepth too).
/// With no service configured, every request yields NotConfigured at once, without sending anything.
/// The GET ends after 5 s and the POSTs after 15 s, unless the deployment settings say otherwise
/// (see ServiceTimeouts); a bad time-out setting raises engine::EngineError.
class GameService {
public:
    static constexpr std::string_view NotConfigured =
        "The game service is not configured (services.game_url).";
    /// The key under which the save record is stored.
    static constexpr std::string_view UserDataKey = "GameUserJsonData";
    /// The `content` values of GetInfo.
    static constexpr std::string_view GameVersion = "gameVersion";
    static constexpr std::string_view UpdateContent = "updateContent";
    static constexpr std::string_view DownloadUrlAndroid = "downloadURL_Android";
    static constexpr std::string_view DownloadUrlWindows = "downloadURL_Windows";

    /// GET "/info/GetInfo" with the query parameter content.
    static engine::Task<std::string> GetInfo(std::string content);
    /// POST "/player/GetUserData" with token and key = "GameUserJsonData".
    static engine::Task<std::string> GetUserData(std::string token);
    /// POST "/player/SynchronizeData" with token, key = "GameUserJsonData" and value (the scrambled record).
    static engine::Task<std::string> SynchronizeData(std::string token, std::string value);
    /// POST "/ai/GetTTS" with content, the text to speak.
    static engine::Task<std::string> GetTTS(std::string content);

    /// "status" of a reply; "" when absent. Not-a-string statuses are read as their JSON text.
    struct StatusReply {
        std::string status;
        bool IsSuccess() const { return status == "success"; }
    };
    /// The reply of GetInfo: "status" and "info" ("" when absent).
    struct InfoReply : StatusReply {
        std::string info;
    };
    /// The reply of GetUserData: "status" and the stored record's JSON text, whether "value" held it
    /// as a string or as the object itself; std::nullopt when "value" is absent or null.
    struct UserDataReply : StatusReply {
        std::optional<std::string> value;
    };

    /// True for the texts a request yields when no reply was had: NetworkHelp's POST error texts
    /// (RedirectRefused among them) and NotConfigured.
    static bool IsRequestFailure(std::string_view reply);

    static StatusReply ParseStatus(std::string_view reply);
    static InfoReply ParseInfo(std::string_view reply);
    static UserDataReply ParseUserData(std::string_view reply);
    /// The WAV bytes of "Audio": Base64, possibly behind a prefix ending in a comma
    /// ("data:audio/wav;base64,...").
    static std::vector<std::uint8_t> ParseTTS(std::string_view reply);
};

}  // namespace Common::Network
