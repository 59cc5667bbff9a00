/*
 * Answers the app's game requests by turning form fields into JSON replies. Requests for a save
 * record pass the same gates in order: required fields, token to account, the one accepted key,
 * and only then storage. An upload also goes through m_unscrambler and CheckSaveRecord before
 * PutRecord, so a text that fails either is not stored. Speech asks for no token and is limited by
 * client address instead.
 */
#include "server/game/GameService.h"

#include <nlohmann/json.hpp>

#include "engine/crypto/Crypto.h"
#include "server/game/SaveRecordCheck.h"

namespace server {
namespace {

using Json = nlohmann::ordered_json;

ServiceReply Reply(const Json& body) { return {200, body.dump()}; }
// The HTTP status stays 200, so a caller has to read "status" in the body to notice the refusal.
ServiceReply Failure(const std::string& message) {
    return Reply(Json{{"status", "failure"}, {"message", message}});
}
// Unlike Failure this answers 400. A field that is present but empty does not count as missing,
// because Form::Get returns "" for it rather than nothing.
ServiceReply MissingFields() {
    return {400,
            Json{{"status", "failure"}, {"message", "the form lacks a field this request needs"}}.dump()};
}

// The app's new record: what a player starts with.
constexpr const char* kNewRecord =
    R"({"DataTime":"0001-01-01T00:00:00","Name":"","LoveLevel":0.0,"Money":0,"PlotData":[],)"
    R"("UserPetInfo":{"PetName":"","PetSelect":""}})";

}  // namespace

// The references and the speech pointer are kept, not owned, so what they point to must outlive
// the service.
GameService::GameService(const ServerConfig& config, Storage& storage, Tokens& tokens,
                         SpeechSynthesizer* speech, const Clock& clock, Log& log)
    : m_config(config),
      m_storage(storage),
      m_tokens(tokens),
      m_speech(speech),
      m_clock(clock),
      m_log(log),
      m_limiter(storage, clock, config.limits.window) {
    // Both constants must be configured. With either absent the optional stays empty and
    // SynchronizeData refuses uploads, while the other requests keep working.
    if (config.scramblerK && config.scramblerP) m_unscrambler.emplace(*config.scramblerK, *config.scramblerP);
}

ServiceReply GameService::GetInfo(const std::string& content) {
    const GameInfoConfig& info = m_config.info;
    // The pointer stays null for an unrecognised name. That keeps it apart from a known setting
    // whose text is empty, which still succeeds with an empty "info".
    const std::string* value = content == "gameVersion"           ? &info.gameVersion
                               : content == "updateContent"       ? &info.updateContent
                               : content == "downloadURL_Android" ? &info.downloadUrlAndroid
                               : content == "downloadURL_Windows" ? &info.downloadUrlWindows
                                                                  : nullptr;
    if (value == nullptr)
        return Failure(
            "unknown content; ask for gameVersion, updateContent, "
            "downloadURL_Android or downloadURL_Windows");
    return Reply(Json{{"status", "success"}, {"info", *value}});
}

ServiceReply GameService::GetUserData(const Form& form) {
    const auto token = form.Get("token");
    const auto key = form.Get("key");
    if (!token || !key) return MissingFields();
    const std::optional<AccountId> account = m_tokens.Check(*token);
    if (!account) return Failure("the sign-in is not valid (expired, revoked or unknown)");
    if (*key != UserDataKey) return Failure("unknown key");
    const std::optional<RecordRow> record = m_storage.FindRecord(*account, *key);
    // "stored" tells a saved copy from the new-player record. The record goes in as a JSON string,
    // not as an object, so its quotes are escaped and it has to be parsed a second time.
    return Reply(Json{{"status", "success"},
                      {"value", record ? record->value : kNewRecord},
                      {"stored", record.has_value()}});
}

ServiceReply GameService::SynchronizeData(const Form& form) {
    const auto token = form.Get("token");
    const auto key = form.Get("key");
    const auto value = form.Get("value");
    if (!token || !key || !value) return MissingFields();
    const std::optional<AccountId> account = m_tokens.Check(*token);
    if (!account) return Failure("the sign-in is not valid (expired, revoked or unknown)");
    if (*key != UserDataKey) return Failure("unknown key");
    if (!m_unscrambler) {
        m_log.Error("an upload was refused: upload.scrambler_k and upload.scrambler_p are not set");
        return Failure("the server cannot take uploads: its upload scrambler is not configured");
    }
    RecordRow record;
    try {
        // The order matters: the unscrambler compares check characters derived from the token, and
        // CheckSaveRecord needs the plain text it returns. The resulting ticks are kept beside the
        // text, so copies can be compared without parsing JSON again.
        record.value = m_unscrambler->Unscramble(*value, *token);
        record.dataTime = CheckSaveRecord(record.value);
    } catch (const UnscrambleError& error) {
        m_log.Warning("upload of account " + std::to_string(*account) + " refused: " + error.what());
        return Failure(error.what());
    } catch (const RecordError& error) {
        m_log.Warning("upload of account " + std::to_string(*account) + " refused: " + error.what());
        return Failure(error.what());
    }
    // storedAt is the server's own time, whereas dataTime comes from the uploaded record.
    record.storedAt = ToMillis(m_clock.Now());
    const bool stored = m_storage.PutRecord(*account, *key, record);
    return Reply(Json{{"status", "success"}, {"stored", stored}});
}

ServiceReply GameService::GetTTS(const Form& form, const std::string& address) {
    const auto content = form.Get("content");
    if (!content) return MissingFields();
    if (content->empty()) return Failure("nothing to speak");
    // The limit counts bytes, not characters: a common Chinese character takes 3 bytes in UTF-8,
    // so 300 bytes hold 100 of them.
    if (content->size() > m_config.speechMaxBytes)
        return Failure("the text is longer than " + std::to_string(m_config.speechMaxBytes) + " bytes");
    if (m_speech == nullptr) return Failure("this server has no speech synthesis (espeak-ng is missing)");
    // Counted only after the checks above, so an empty or overlong text, or a server without
    // speech, does not use up the address's allowance.
    if (!m_limiter.Count("speech/address", address, m_config.limits.speechPerAddress))
        return Failure("too many requests; try again later");
    try {
        const std::vector<std::uint8_t> wav = m_speech->Speak(*content, m_config.speechVoice);
        // The WAV travels inside the JSON as a data URI. Base64 makes it a third larger: 300 bytes
        // become 400 characters.
        return Reply(Json{{"status", "success"},
                          {"Audio", "data:audio/wav;base64," + engine::crypto::Base64Encode(wav)}});
    } catch (const SpeechError& error) {
        // The detail goes to the log and the client gets a general message. A voice that espeak-ng
        // does not have ends here too.
        m_log.Error(std::string("speech failed: ") + error.what());
        return Failure("the text could not be spoken");
    }
}

}  // namespace server
