/*
 * Computes the signatures a client attaches to its requests: a chat address with the signature in
 * its query, and an Authorization value for the weather gateway. Both build a short text from the
 * request, run it through HMAC and Base64, and wrap the result in a list of named fields. The date
 * is passed in as a string, and the same string has to be signed and sent, or the two won't match.
 */
#pragma once

// Signed addresses and headers computed here with OpenSSL and the C library alone, apart from
// the server's own code, so that a mistake shared by both sides cannot pass unseen.

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <chrono>
#include <ctime>
#include <string>

namespace server_testing {

inline std::string Base64(const unsigned char* data, std::size_t size) {
    // Base64 makes four characters of every three bytes begun, and EVP_EncodeBlock adds a null
    // byte. A 32-byte digest needs 44 + 1.
    std::string out(4 * ((size + 2) / 3) + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
    // The returned length leaves out the null byte, so this trims it; empty input ends as an empty
    // string.
    out.resize(static_cast<std::size_t>(written));
    return out;
}

inline std::string Base64(const std::string& text) {
    return Base64(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// Encodes the raw digest bytes, not their hex form: SHA-1 gives 28 characters, SHA-256 gives 44.
inline std::string HmacBase64(const EVP_MD* digest, const std::string& key, const std::string& text) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    HMAC(digest, key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(text.data()), text.size(), out, &size);
    return Base64(out, size);
}

/// "Thu, 01 Jan 2026 00:00:00 GMT" by strftime in the C locale.
inline std::string RfcDate(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    // Splits the time in UTC, which is what allows the format below to end in a literal GMT.
    // Fractions of a second are dropped.
    gmtime_r(&seconds, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

// Every field has a default, so a test can change one and keep the rest.
struct ChatCredentials {
    std::string appId = "5f3c2a1b";
    std::string apiKey = "0123456789abcdef0123456789abcdef";
    std::string apiSecret = "Zm4qTlAgSkP6gOA9G3OaS7AgbZ3hPrE=";
};

/// The request target of a signed chat address: /v1.1/chat?authorization=…&date=…&host=…
inline std::string SignedChatTarget(const std::string& host, const std::string& date,
                                    const std::string& apiKey, const std::string& apiSecret,
                                    const std::string& path = "/v1.1/chat") {
    // The lines follow the order named in the headers field: host, date, request line, with no
    // newline after the last. The date is signed in its plain form, before percent-encoding.
    const std::string signature = HmacBase64(
        EVP_sha256(), apiSecret, "host: " + host + "\ndate: " + date + "\nGET " + path + " HTTP/1.1");
    // The whole field list is encoded once more, so the signature inside it has been through
    // Base64 twice.
    const std::string authorization =
        Base64("api_key=\"" + apiKey +
               "\", algorithm=\"hmac-sha256\", headers=\"host date request-line\", "
               "signature=\"" +
               signature + "\"");
    std::string encodedDate;
    // Escapes the characters RfcDate puts between letters and digits: "Thu, 01 Jan" becomes
    // "Thu%2C%2001%20Jan".
    for (char c : date) {
        if (c == ' ')
            encodedDate += "%20";
        else if (c == ':')
            encodedDate += "%3A";
        else if (c == ',')
            encodedDate += "%2C";
        else
            encodedDate += c;
    }
    return path + "?authorization=" + authorization + "&date=" + encodedDate + "&host=" + host;
}

/// The Authorization value a weather gateway client sends.
inline std::string WeatherAuthorization(const std::string& secretId, const std::string& secretKey,
                                        const std::string& date) {
    // The signature also covers the source, so the request has to carry x-source: market and this
    // same x-date.
    const std::string signature = HmacBase64(EVP_sha1(), secretKey, "x-date: " + date + "\nx-source: market");
    return "hmac id=\"" + secretId +
           "\", algorithm=\"hmac-sha1\", headers=\"x-date x-source\", signature=\"" + signature + "\"";
}

}  // namespace server_testing
