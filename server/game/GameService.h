#pragma once

#include <optional>
#include <string>

#include "server/account/AttemptLimiter.h"
#include "server/account/Tokens.h"
#include "server/config/ServerConfig.h"
#include "server/game/SpeechSynthesizer.h"
#include "server/game/UploadUnscrambler.h"
#include "server/http/Form.h"
#include "server/storage/Storage.h"
#include "server/util/Clock.h"
#include "server/util/Log.h"
#include "server/util/ServiceReply.h"

namespace server {

/// The game service: version information, the player's save record (load and upload) and
/// speech. Replies are JSON objects whose "status" is "success" or "failure" (with "message").
class GameService {
public:
    /// The one key the app stores its record under.
    static constexpr const char* UserDataKey = "GameUserJsonData";

    /// `speech` may be null (espeak-ng missing): speech requests then fail with a message.
    GameService(const ServerConfig& config, Storage& storage, Tokens& tokens, SpeechSynthesizer* speech,
                const Clock& clock, Log& log);

    /// "gameVersion", "updateContent", "downloadURL_Android" or "downloadURL_Windows".
    ServiceReply GetInfo(const std::string& content);
    /// The stored record as a JSON string in "value". An account that has not uploaded yet gets a
    /// new record (the zero date loses to any saved copy), so a first sign-in is no error.
    ServiceReply GetUserData(const Form& form);
    /// Unscrambles, checks and stores the record; answered only once it is durable. A copy older
    /// than the stored one (by its DataTime) is accepted and dropped, "stored": false.
    ServiceReply SynchronizeData(const Form& form);
    ServiceReply GetTTS(const Form& form, const std::string& address);

private:
    const ServerConfig& m_config;
    Storage& m_storage;
    Tokens& m_tokens;
    SpeechSynthesizer* m_speech;
    const Clock& m_clock;
    Log& m_log;
    std::optional<UploadUnscrambler> m_unscrambler;
    AttemptLimiter m_limiter;
};

}  // namespace server
