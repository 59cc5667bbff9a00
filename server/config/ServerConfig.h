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

    std::string speechVoice = "cmn";
    std::size_t speechMaxBytes = 1500;

    /// Reads and checks every setting; raises SettingsError for the first bad one. `version`
    /// is what GetInfo reports when info.game_version is not set.
    static ServerConfig FromSettings(const ServerSettings& settings, const std::string& version);

    /// The SQLite file used when no database URL is given.
    std::filesystem::path SqlitePath() const { return dataDir / "velkie-server.sqlite3"; }
    /// Where codes go when there is no SMTP (and every phone code).
    std::filesystem::path OutboxPath() const { return dataDir / "outbox.txt"; }
};

}  // namespace server
