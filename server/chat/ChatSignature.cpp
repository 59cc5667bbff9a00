/*
 * Decides whether the address of a chat request was signed with the configured API secret.
 * CheckSignedAddress tests the presence of the query values, then the date, the host and the
 * authorization text, and last the signature, returning the reason at the first failure. An empty
 * optional means success, so a caller must read a value as a refusal. No state is kept between
 * calls, and the caller supplies the time.
 */
#include "server/chat/ChatSignature.h"

#include "engine/crypto/Crypto.h"
#include "server/util/HttpDate.h"
#include "server/util/SignedText.h"

namespace server::chat {
namespace {

// Changes ASCII letters only, whatever the locale.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// "127.0.0.1:8482" -> "127.0.0.1", "[::1]:8482" -> "[::1]"; a header without a port as it stands.
std::string_view WithoutPort(std::string_view host) {
    const std::size_t colon = host.rfind(':');
    if (colon == std::string_view::npos) return host;
    // A last colon inside the brackets belongs to an IPv6 address: in "[::1]" it is at 2 and the
    // bracket at 4, so nothing is cut.
    if (host.starts_with('[') && host.find(']') > colon) return host;
    return host.substr(0, colon);
}

}  // namespace

std::optional<std::string> CheckSignedAddress(const SignedRequest& request, const ChatConfig& config,
                                              std::chrono::system_clock::time_point now) {
    const std::size_t question = request.target.find('?');
    // Without a '?', `question` is npos and the path is the whole target.
    const std::string_view path = request.target.substr(0, question);
    const std::string_view query =
        question == std::string_view::npos ? std::string_view() : request.target.substr(question + 1);
    const auto authorization = QueryValue(query, "authorization");
    const auto date = QueryValue(query, "date");
    const auto host = QueryValue(query, "host");
    if (!authorization || !date || !host || authorization->empty() || date->empty() || host->empty())
        return "the address must carry authorization, date and host";

    const auto signedAt = ParseHttpDate(*date);
    if (!signedAt) return "the date is not in the form \"Tue, 05 Mar 2024 09:07:03 GMT\"";
    // The date is part of the signed text, so it cannot be moved without a new signature, and a
    // signed address stops working once the tolerance has passed.
    if (!WithinTolerance(*signedAt, now, config.dateTolerance))
        return "the date is more than " + std::to_string(config.dateTolerance.count()) +
               " s away from the server's clock";

    const std::string hostHeader = Lower(request.hostHeader);
    const std::string signedHost = Lower(*host);
    // The signed host may leave the port out, but a port it does carry must match: for the header
    // "example.org:8482", both "example.org" and "example.org:8482" pass and "example.org:9000"
    // does not.
    if (signedHost != hostHeader && signedHost != WithoutPort(hostHeader))
        return "the signed host is not the host the request was sent to";

    std::string authorizationText;
    try {
        const engine::crypto::Bytes bytes = engine::crypto::Base64Decode(*authorization);
        authorizationText.assign(bytes.begin(), bytes.end());
    } catch (const std::exception&) {
        return "the authorization is not Base64";
    }
    const auto pairs = QuotedPairs::Parse(authorizationText);
    if (!pairs || !pairs->scheme.empty())
        return "the authorization is not api_key=\"…\", algorithm=\"…\", headers=\"…\", signature=\"…\"";
    if (!SameSecret(pairs->Value("api_key"), config.apiKey)) return "unknown api_key";
    // Compared exactly, as the code below computes this one algorithm whatever the request names.
    if (pairs->Value("algorithm") != "hmac-sha256") return "the algorithm must be hmac-sha256";
    if (pairs->Value("headers") != "host date request-line")
        return "the signed headers must be \"host date request-line\"";

    // Host and date go in as the query gave them, not lower-cased, since the client signed that
    // text. The path leaves out the query, which carries the signature itself, and no newline
    // follows the version.
    const std::string signedText = "host: " + *host + "\ndate: " + *date + "\n" +
                                   std::string(request.method) + " " + std::string(path) + " " +
                                   std::string(request.version);
    // The digests are compared in their Base64 form, so the client must send the same encoding,
    // padding included.
    const std::string expected =
        engine::crypto::Base64Encode(engine::crypto::HmacSha256(config.apiSecret, signedText));
    if (!SameSecret(pairs->Value("signature"), expected)) return "the signature does not match";
    return std::nullopt;
}

}  // namespace server::chat
