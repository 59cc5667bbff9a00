/*
 * Builds the server's services in dependency order, then starts and stops their listeners. The
 * constructor opens storage first, since tokens, accounts and the game service take references to
 * it, and sets the weather gateway up before the HTTP front end that refers to it. Optional parts,
 * namely speech, the weather source, TCP and chat, stay null when they are not configured or
 * cannot run, and later steps test for that. No port is opened until Start; Stop closes the
 * listeners and also runs from the destructor, before the members they refer to are destroyed.
 */
#include "server/ServerApp.h"

#include <sys/stat.h>

#include <filesystem>

#include "server/account/AccountService.h"
#include "server/account/OutboxDelivery.h"
#include "server/account/SmtpDelivery.h"
#include "server/account/Tokens.h"
#include "server/chat/ChatWebSocketServer.h"
#include "server/chat/OfflineResponder.h"
#include "server/chat/UpstreamChat.h"
#include "server/game/GameService.h"
#include "server/game/SpeechSynthesizer.h"
#include "server/http/HttpFrontend.h"
#include "server/music/MusicLibrary.h"
#include "server/music/MusicRoutes.h"
#include "server/storage/OpenStorage.h"
#include "server/tcp/GameSession.h"
#include "server/tcp/GameTcpServer.h"
#include "server/weather/OpenMeteoWeather.h"
#include "server/weather/WeatherGateway.h"

namespace server {
namespace {

// Creates missing parent folders too. A folder that already exists is no error, so restarts pass
// through here and have the mode set again.
void PrepareDataFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        throw std::runtime_error("cannot create the data folder " + folder.string() + ": " + error.message());
    // It holds the database and the outbox of codes: the owner's alone.
    ::chmod(folder.c_str(), 0700);
}

}  // namespace

ServerApp::ServerApp(ServerConfig config, const Clock& clock, Log& log)
    : m_config(std::move(config)), m_clock(clock), m_log(log) {
    // Must come before the storage and the outbox, which keep their files in this folder.
    PrepareDataFolder(m_config.dataDir);
    m_storage = OpenStorage(m_config);
    m_log.Info(std::string("storage: ") +
               (m_config.databaseUrl.empty() ? m_config.SqlitePath().string() : "PostgreSQL") +
               ", schema version " + std::to_string(m_storage->SchemaVersion()));
    m_tokens = std::make_unique<Tokens>(*m_storage, m_clock, m_config.tokenLifetime);
    // The outbox is built in both cases: without SMTP it is the delivery itself, and with SMTP it
    // is handed over to SmtpDelivery, which then owns it and uses it for phone codes.
    auto outbox = std::make_unique<OutboxDelivery>(m_config.OutboxPath(), m_clock);
    if (m_config.smtp) {
        m_delivery = std::make_unique<SmtpDelivery>(*m_config.smtp, std::move(outbox));
        m_log.Info("verification codes: e-mail by SMTP, phone codes to " + m_config.OutboxPath().string());
    } else {
        m_delivery = std::move(outbox);
        m_log.Info("verification codes: to the outbox " + m_config.OutboxPath().string());
    }
    // Speech is optional: a SpeechError resets the pointer to null and the server carries on, with
    // GameService receiving that null. Other exceptions still end the construction.
    try {
        m_speech = &SpeechSynthesizer::Shared();
        // A voice that is missing shows now, not at the first request.
        m_speech->Speak("", m_config.speechVoice);
        // Some espeak-ng builds' "cmn" reads each character as pinyin with its tone number spoken
        // in English ("ni three hao three").
        if (m_speech->Phonemes("你好", m_config.speechVoice).find("(en)") != std::string::npos)
            m_log.Warning("speech: the voice \"" + m_config.speechVoice +
                          "\" reads Chinese with English words; try speech.voice = cmn-latn-pinyin");
    } catch (const SpeechError& error) {
        m_speech = nullptr;
        m_log.Warning(std::string("speech is off: ") + error.what());
    }
    if (!m_config.scramblerK) m_log.Warning("uploads are off: set upload.scrambler_k and upload.scrambler_p");
    // From here on the services receive references to the objects made above, so those must exist
    // already and must outlive them; the order of the members in the class sees to the second
    // part.
    m_accounts =
        std::make_unique<AccountService>(m_config, *m_storage, *m_tokens, *m_delivery, m_clock, m_log);
    m_game = std::make_unique<GameService>(m_config, *m_storage, *m_tokens, m_speech, m_clock, m_log);
    m_session = std::make_unique<GameSession>(*m_tokens);
    SetUpWeather();
    m_http = std::make_unique<HttpFrontend>(m_config, *m_accounts, *m_game, *m_weather, *m_storage, m_log);
    // The library is scanned once, at construction. The lambda captures the shared pointer by
    // value, so the library stays alive for as long as the lambda is kept, after this block has
    // ended.
    if (!m_config.musicLibrary.empty()) {
        auto music = std::make_shared<const MusicLibrary>(MusicLibrary::Scan(m_config.musicLibrary, m_log));
        const bool tls = !m_config.tlsCertificate.empty();
        m_http->Extend(
            [this, music, tls](httplib::Server& http) { RegisterMusicRoutes(http, music, tls, m_log); });
    }
    // The callback reaches m_session through this, so the session is created earlier and the
    // ServerApp must stay at its address; its copy operations are deleted.
    if (m_config.tcpListen)
        m_tcp = std::make_unique<GameTcpServer>(
            [this](const std::string& message) { return m_session->Answer(message); }, m_clock,
            m_config.tcpIdleTimeout, m_config.tcpMaxConnections, m_log);
    SetUpChat();
}

// Missing credentials and a missing upstream are reported but are not errors. One warning is
// logged at most, with the credentials taking precedence, since without them every query is
// refused anyway.
void ServerApp::SetUpWeather() {
    const WeatherConfig& weather = m_config.weather;
    if (!weather.Enabled())
        m_log.Warning(
            "the weather gateway refuses every query: set weather.secret_id and weather.secret_key");
    else if (weather.forecastUrl.empty())
        m_log.Warning(
            "weather: no upstream (weather.forecast_url); every query is answered with a failure code");
    // Depends on the URL alone, so the source is also made when the credentials are missing.
    if (!weather.forecastUrl.empty()) {
        m_weatherSource = std::make_unique<OpenMeteoWeather>(weather, m_log);
        m_log.Info("weather: reports from " + weather.forecastUrl);
    }
    // Built in every configuration because HttpFrontend takes it by reference. Without an upstream
    // it gets a null source.
    m_weather = std::make_unique<WeatherGateway>(weather, m_weatherSource.get(), m_clock, m_log);
}

// Leaves m_chat null when chat is not enabled, and Start and Stop then skip it. Otherwise one
// answerer is chosen: the upstream if it has a URL, else the offline answers, from a file when one
// is named.
void ServerApp::SetUpChat() {
    const ChatConfig& chat = m_config.chat;
    if (!chat.Enabled()) {
        if (chat.listen) m_log.Warning("chat is off: set chat.app_id, chat.api_key and chat.api_secret");
        return;
    }
    if (!chat.upstreamUrl.empty()) {
        m_chatAnswerer = std::make_unique<chat::UpstreamChat>(chat.upstreamUrl, chat.upstreamModel,
                                                              chat.upstreamKey, chat.upstreamTimeout, m_log);
        m_log.Info("chat: answers from " + chat.upstreamUrl);
    } else {
        chat::OfflineAnswers answers = chat.answersFile.empty()
                                           ? chat::OfflineAnswers::BuiltIn()
                                           : chat::OfflineAnswers::Load(chat.answersFile);
        // Logged before the answers are moved into the responder, since the count is read from
        // them here.
        m_log.Info("chat: offline answers (" + std::to_string(answers.AnswerCount()) + " lines from " +
                   (chat.answersFile.empty() ? std::string("the built-in set") : chat.answersFile) + ")");
        m_chatAnswerer = std::make_unique<chat::OfflineResponder>(std::move(answers), m_clock);
    }
    // Takes the answerer by reference, so m_chatAnswerer is filled first. It is also declared
    // before m_chat, which makes it the later of the two to be destroyed.
    m_chat = std::make_unique<chat::ChatWebSocketServer>(
        chat, m_config.tlsCertificate, m_config.tlsPrivateKey, *m_chatAnswerer, m_clock, m_log);
}

// Stops the listeners while all members still exist, because their callbacks use this and the
// services.
ServerApp::~ServerApp() { Stop(); }

// Opens HTTP, then TCP, then chat. The ports of listeners that were not set up stay empty.
ServerApp::Ports ServerApp::Start() {
    Ports ports;
    ports.http = m_http->Start(m_config.listen);
    const std::string scheme = m_config.tlsCertificate.empty() ? "http" : "https";
    // Logs the port that Start returned, not the configured one: with port 0 the system picks the
    // number.
    m_log.Info("listening on " + scheme + "://" + Endpoint{m_config.listen.host, ports.http}.ToString());
    if (m_tcp) {
        ports.tcp = m_tcp->Start(*m_config.tcpListen);
        m_log.Info("game server on tcp " + Endpoint{m_config.tcpListen->host, *ports.tcp}.ToString());
    }
    if (m_chat) {
        ports.chat = m_chat->Start(*m_config.chat.listen);
        const std::string chatScheme = m_config.tlsCertificate.empty() ? "ws" : "wss";
        m_log.Info("chat on " + chatScheme + "://" +
                   Endpoint{m_config.chat.listen->host, *ports.chat}.ToString() +
                   chat::ChatWebSocketServer::kPath);
    }
    return ports;
}

// Closes in the reverse order of Start. The null checks cover the optional listeners.
void ServerApp::Stop() {
    if (m_chat) m_chat->Stop();
    if (m_tcp) m_tcp->Stop();
    if (m_http) m_http->Stop();
}

}  // namespace server
