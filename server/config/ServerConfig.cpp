/*
 * Builds the server's whole configuration from named settings and refuses bad or half-given ones
 * before anything uses them. FromSettings starts from the defaults in the structs, overwrites what
 * the settings give and passes the chat and weather parts to their own readers. Small helpers
 * share the number ranges and the URL check. Settings that only work together are tested as a
 * group, and the first problem raises SettingsError, so a caller never receives a partly filled
 * configuration.
 */
#include "server/config/ServerConfig.h"

#include <charconv>

#include "engine/net/SecureUrl.h"

namespace server {
namespace {

// Accepts decimal or hex: "0x1F" drops its prefix and is read in base 16 as 31. A bare "0x" stays
// decimal and fails, because parsing stops at the x.
std::uint8_t ParseScramblerK(const std::string& text) {
    std::string_view digits = text;
    int base = 10;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits.remove_prefix(2);
        base = 16;
    }
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value > 255)
        throw SettingsError("upload.scrambler_k must be a byte, 0..255 (decimal or 0x hex)");
    return static_cast<std::uint8_t>(value);
}

// The upper bound fits an int, so the cast loses nothing. Zero is refused, so no limit read
// through here can be switched off with 0.
int Count(const ServerSettings& settings, std::string_view key, int fallback) {
    return static_cast<int>(settings.GetInteger(key, fallback, 1, 1'000'000));
}

// Accepts one second up to ten years of 365 days (315,360,000 s); zero is refused.
std::chrono::seconds Seconds(const ServerSettings& settings, std::string_view key,
                             std::chrono::seconds fallback) {
    return std::chrono::seconds(settings.GetInteger(key, fallback.count(), 1, 10LL * 365 * 24 * 60 * 60));
}

// An upstream the server itself calls: https://, or plain http:// on this computer only.
std::string UpstreamUrl(const ServerSettings& settings, std::string_view key) {
    std::string url = settings.Get(key);
    // An empty URL means the upstream is not configured, which is valid, so it skips the checks.
    if (url.empty()) return url;
    if (!url.starts_with("https://") && !url.starts_with("http://"))
        throw SettingsError(std::string(key) + " must be an https:// (or loopback http://) URL");
    // PlainHttpRefusal returns its reason as text, and an empty text lets the URL through.
    if (const std::string refusal = engine::PlainHttpRefusal(url); !refusal.empty())
        throw SettingsError(std::string(key) + ": " + refusal);
    return url;
}

ChatConfig ReadChat(const ServerSettings& settings) {
    ChatConfig chat;
    // Three cases: "off" removes the listener, an empty value keeps the default address, and
    // anything else must parse as an endpoint.
    const std::string listen = settings.Get("chat.listen");
    if (listen == "off")
        chat.listen.reset();
    else if (!listen.empty())
        chat.listen = Endpoint::Parse(listen, "chat.listen");
    chat.appId = settings.Get("chat.app_id");
    chat.apiKey = settings.Get("chat.api_key");
    chat.apiSecret = settings.Get("chat.api_secret");
    // Each test adds 0 or 1, so the sum counts the credentials given. None leaves the endpoint
    // disabled and three enable it; an id and a key without the secret give 2 and are refused.
    const int given = !chat.appId.empty() + !chat.apiKey.empty() + !chat.apiSecret.empty();
    if (given != 0 && given != 3)
        throw SettingsError("the chat endpoint needs all of chat.app_id, chat.api_key and chat.api_secret");
    // The struct's own default is passed as the fallback, so it is written in one place only, the
    // header.
    chat.dateTolerance = Seconds(settings, "chat.date_tolerance", chat.dateTolerance);
    chat.upstreamUrl = UpstreamUrl(settings, "chat.upstream_url");
    chat.upstreamModel = settings.Get("chat.upstream_model");
    chat.upstreamKey = settings.Get("chat.upstream_key");
    chat.upstreamTimeout = Seconds(settings, "chat.upstream_timeout", chat.upstreamTimeout);
    chat.answersFile = settings.Get("chat.answers_file");
    chat.maxConnections = Count(settings, "chat.max_connections", chat.maxConnections);
    return chat;
}

WeatherConfig ReadWeather(const ServerSettings& settings) {
    WeatherConfig weather;
    weather.secretId = settings.Get("weather.secret_id");
    weather.secretKey = settings.Get("weather.secret_key");
    // The two tests differ exactly when one of the pair is set and the other is not.
    if (weather.secretId.empty() != weather.secretKey.empty())
        throw SettingsError("the weather gateway needs both weather.secret_id and weather.secret_key");
    weather.dateTolerance = Seconds(settings, "weather.date_tolerance", weather.dateTolerance);
    weather.forecastUrl = UpstreamUrl(settings, "weather.forecast_url");
    weather.geocodingUrl = UpstreamUrl(settings, "weather.geocoding_url");
    // A forecast URL needs both the geocoding URL and the city table. The reverse is not required:
    // either may be set without a forecast URL.
    if (!weather.forecastUrl.empty() && weather.geocodingUrl.empty())
        throw SettingsError("weather.forecast_url needs weather.geocoding_url to find a city");
    weather.cityTable = settings.Get("weather.city_table");
    if (!weather.forecastUrl.empty() && weather.cityTable.empty())
        throw SettingsError("weather.forecast_url needs weather.city_table to name a city by its area code");
    weather.upstreamTimeout = Seconds(settings, "weather.upstream_timeout", weather.upstreamTimeout);
    return weather;
}

}  // namespace

ServerConfig ServerConfig::FromSettings(const ServerSettings& settings, const std::string& version) {
    ServerConfig config;
    if (settings.Has("server.listen"))
        config.listen = Endpoint::Parse(settings.Get("server.listen"), "server.listen");
    // Follows the same three cases as chat.listen: "off", empty for the default, or an address.
    const std::string tcp = settings.Get("server.tcp_listen");
    if (tcp == "off")
        config.tcpListen.reset();
    else if (!tcp.empty())
        config.tcpListen = Endpoint::Parse(tcp, "server.tcp_listen");
    config.dataDir = settings.Get("server.data_dir");
    // There is no default folder, since the SQLite file and the outbox are both placed under it.
    if (config.dataDir.empty())
        throw SettingsError("no data folder: give --data-dir DIR (or server.data_dir)");
    config.httpThreads = static_cast<int>(settings.GetInteger("server.threads", config.httpThreads, 1, 1024));

    config.tlsCertificate = settings.Get("tls.certificate");
    config.tlsPrivateKey = settings.Get("tls.private_key");
    if (config.tlsCertificate.empty() != config.tlsPrivateKey.empty())
        throw SettingsError("TLS needs both tls.certificate and tls.private_key");

    config.databaseUrl = settings.Get("database.url");
    config.databaseConnections =
        static_cast<int>(settings.GetInteger("database.connections", config.databaseConnections, 1, 256));

    const std::string k = settings.Get("upload.scrambler_k");
    const std::string p = settings.Get("upload.scrambler_p");
    // Both values or neither: with neither, the two optionals stay empty.
    if (!k.empty() || !p.empty()) {
        if (k.empty() || p.empty())
            throw SettingsError("the upload scrambler needs both upload.scrambler_k and upload.scrambler_p");
        config.scramblerK = ParseScramblerK(k);
        // The fallback of 0 is never used, as p is known to be non-empty here.
        config.scramblerP = static_cast<std::size_t>(settings.GetInteger("upload.scrambler_p", 0, 0, 23));
    }

    config.info.gameVersion = settings.Has("info.game_version") ? settings.Get("info.game_version") : version;
    config.info.updateContent = settings.Get("info.update_content");
    config.info.downloadUrlAndroid = settings.Get("info.download_url_android");
    config.info.downloadUrlWindows = settings.Get("info.download_url_windows");

    if (settings.Has("smtp.url")) {
        // The values are matched by position, so their order must stay that of SmtpConfig's
        // fields.
        SmtpConfig smtp{settings.Get("smtp.url"), settings.Get("smtp.user"), settings.Get("smtp.password"),
                        settings.Get("smtp.from"), settings.Get("smtp.ca_file")};
        if (!smtp.url.starts_with("smtp://") && !smtp.url.starts_with("smtps://"))
            throw SettingsError("smtp.url must start with smtp:// or smtps://");
        // Checked only when a URL is given; without one, config.smtp stays empty and the other
        // SMTP settings are ignored.
        if (smtp.from.empty())
            throw SettingsError("smtp.from (the sender's address) is needed with smtp.url");
        config.smtp = std::move(smtp);
    }

    // The floor is libsodium's; real deployments keep the defaults or more.
    config.passwordCost.memoryKiB =
        static_cast<std::uint64_t>(settings.GetInteger("password.memory_kib", 19 * 1024, 8, 4 * 1024 * 1024));
    // The fallbacks for memory and iterations repeat PasswordCost's defaults, so a change to one
    // must be made in both places.
    config.passwordCost.iterations =
        static_cast<std::uint64_t>(settings.GetInteger("password.iterations", 2, 1, 64));
    // Multiplies the memory above: 8 runs at the default 19 MiB hold 152 MiB together.
    config.passwordHashesAtOnce = static_cast<int>(
        settings.GetInteger("password.hashes_at_once", config.passwordHashesAtOnce, 1, 1024));

    // A reference into config, so the assignments below change the result directly. Each limit
    // falls back to its own default.
    AttemptLimits& limits = config.limits;
    limits.window = Seconds(settings, "limits.window", limits.window);
    limits.signInFailuresPerAccount =
        Count(settings, "limits.sign_in_failures_per_account", limits.signInFailuresPerAccount);
    limits.signInFailuresPerAddress =
        Count(settings, "limits.sign_in_failures_per_address", limits.signInFailuresPerAddress);
    limits.codeSendsPerAccount = Count(settings, "limits.code_sends_per_account", limits.codeSendsPerAccount);
    limits.codeSendsPerAddress = Count(settings, "limits.code_sends_per_address", limits.codeSendsPerAddress);
    limits.codeChecksPerAddress =
        Count(settings, "limits.code_checks_per_address", limits.codeChecksPerAddress);
    limits.registrationsPerAddress =
        Count(settings, "limits.registrations_per_address", limits.registrationsPerAddress);
    limits.speechPerAddress = Count(settings, "limits.speech_per_address", limits.speechPerAddress);

    // Given in days and kept in seconds: the default of 30 becomes 2,592,000 s, the same as the
    // field's own default.
    config.tokenLifetime =
        std::chrono::seconds(settings.GetInteger("tokens.lifetime_days", 30, 1, 3650) * 24 * 60 * 60);

    config.tcpIdleTimeout = Seconds(settings, "tcp.idle_timeout", config.tcpIdleTimeout);
    config.tcpMaxConnections = Count(settings, "tcp.max_connections", config.tcpMaxConnections);

    if (settings.Has("speech.voice")) config.speechVoice = settings.Get("speech.voice");
    // GetInteger works in signed 64-bit numbers, so the default is converted on the way in and the
    // result on the way out; the lower bound of 1 rules out a negative size.
    config.speechMaxBytes = static_cast<std::size_t>(settings.GetInteger(
        "speech.max_bytes", static_cast<std::int64_t>(config.speechMaxBytes), 1, 100'000));

    config.chat = ReadChat(settings);
    config.weather = ReadWeather(settings);
    if (settings.Has("music.library")) config.musicLibrary = settings.Get("music.library");
    return config;
}

}  // namespace server
