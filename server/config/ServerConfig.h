#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "server/config/Endpoint.h"
#include "server/config/ServerSettings.h"
#include "server/util/UsableCores.h"

namespace server {

/// The cost of argon2id: memory in KiB and passes. The defaults are the floor for real use.
struct PasswordCost {
    std::uint64_t memoryKiB = 19 * 1024;
    std::uint64_t iterations = 2;
};

/// Attempts allowed per fixed window, per account and per client address.
struct AttemptLimits {
    std::chrono::seconds window{15 * 60};
    int signInFailuresPerAccount = 5;
    int signInFailuresPerAddress = 20;
    int codeSendsPerAccount = 5;
    int codeSendsPerAddress = 10;
    int codeChecksPerAddress = 20;
    int registrationsPerAddress = 10;
    int speechPerAddress = 300;
};

struct VerificationCodePolicy {
    std::chrono::seconds lifetime{10 * 60};
    std::chrono::seconds resendAfter{60};
    int attempts = 5;
};

/// SMTP delivery of e-mail codes; absent when smtp.url is not set (codes go to the outbox).
struct SmtpConfig {
    std::string url;  ///< smtp://host:port or smtps://host:port
    std::string user;
    std::string password;
    std::string from;
    std::string caFile;
};

/// What /info/GetInfo answers.
struct GameInfoConfig {
    std::string gameVersion;
    std::string updateContent;
    std::string downloadUrlAndroid;
    std::string downloadUrlWindows;
};

/// The chat endpoint (/v1.1/chat over WebSocket). It listens only when its three credentials are
/// set; the app signs with the same ones.
struct ChatConfig {
    std::optional<Endpoint> listen = Endpoint{"127.0.0.1", 8482};
    std::string appId;
    std::string apiKey;
    std::string apiSecret;  ///< its UTF-8 bytes, as written, are the HMAC-SHA256 key
    std::chrono::seconds dateTolerance{300};
    /// An OpenAI-compatible chat-completions URL; empty: the offline responder answers.
    std::string upstreamUrl;
    std::string upstreamModel;
    std::string upstreamKey;  ///< sent as a bearer token when set
    std::chrono::seconds upstreamTimeout{120};
    /// The offline responder's lines; empty: the ones built into the server.
    std::string answersFile;
    int maxConnections = 64;

    bool Enabled() const { return listen && !appId.empty() && !apiKey.empty() && !apiSecret.empty(); }
};

/// The weather gateway path (/release/lundear/weather1d) on the HTTP listener.
struct WeatherConfig {
    std::string secretId;
    std::string secretKey;  ///< the HMAC-SHA1 key
    std::chrono::seconds dateTolerance{300};
    /// Base URLs of an Open-Meteo-compatible forecast and geocoding service; without a forecast
    /// URL every query is answered with a failure code.
    std::string forecastUrl;
    std::string geocodingUrl;
    /// The app's province and city table ("Config/city"), to name a city by its area code.
    std::string cityTable;
    std::chrono::seconds upstreamTimeout{10};

    bool Enabled() const { return !secretId.empty() && !secretKey.empty(); }
};

/// Everything the server reads from its settings, checked once at start-up.
struct ServerConfig {
    Endpoint listen{"127.0.0.1", 8480};
    std::optional<Endpoint> tcpListen = Endpoint{"127.0.0.1", 8481};
    std::filesystem::path dataDir;
    int httpThreads = 64;

    std::string tlsCertificate;  ///< PEM files; both set, or neither (plain HTTP)
    std::string tlsPrivateKey;

    std::string databaseUrl;  ///< empty: SQLite in the data folder
    int databaseConnections = 4;

    std::optional<std::uint8_t> scramblerK;  ///< shared with the app; uploads fail without them
    std::optional<std::size_t> scramblerP;

    GameInfoConfig info;
    std::optional<SmtpConfig> smtp;
    PasswordCost passwordCost;
    /// argon2id runs at once; more sign-ins wait (each run holds PasswordCost::memoryKiB).
    int passwordHashesAtOnce = UsableCores();
    AttemptLimits limits;
    VerificationCodePolicy codes;
    std::chrono::seconds tokenLifetime{30LL * 24 * 60 * 60};

    std::chrono::seconds tcpIdleTimeout{300};
    int tcpMaxConnections = 20000;

    // Mandarin from Chinese characters; Debian 12's "cmn" speaks the tone numbers in English.
    std::string speechVoice = "cmn-latn-pinyin";
    std::size_t speechMaxBytes = 1500;

    /// The operator's music folder for the music service; empty: no music service.
    std::filesystem::path musicLibrary;
    ChatConfig chat;
    WeatherConfig weather;

    /// Reads and checks every setting; raises SettingsError for the first bad one. `version`
    /// is what GetInfo reports when info.game_version is not set.
    static ServerConfig FromSettings(const ServerSettings& settings, const std::string& version);

    /// The SQLite file used when no database URL is given.
    std::filesystem::path SqlitePath() const { return dataDir / "velkie-server.sqlite3"; }
    /// Where codes go when there is no SMTP (and every phone code).
    std::filesystem::path OutboxPath() const { return dataDir / "outbox.txt"; }
};

}  // namespace server
