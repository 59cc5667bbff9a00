/*
 * Vets an address before it reaches the system browser and throws at the first rule it breaks.
 * Length and character set are checked over the whole string first, so the later steps split plain
 * ASCII only. The scheme then decides the path: mailto needs just something after the colon, while
 * http and https must also name a host.
 */
#include "engine/platform/BrowserUrl.h"

#include <algorithm>
#include <string>

#include "engine/core/Errors.h"

namespace engine {
namespace {

constexpr std::size_t kMaximumLength = 8192;

bool IsUrlCharacter(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return lower;
}

[[noreturn]] void Reject(std::string_view reason) {
    throw EngineError("cannot open this address in the browser: " + std::string(reason));
}

}  // namespace

void CheckBrowserUrl(std::string_view url) {
    if (url.empty()) Reject("it is empty");
    if (url.size() > kMaximumLength)
        Reject("it is longer than " + std::to_string(kMaximumLength) + " characters");
    if (!std::all_of(url.begin(), url.end(), IsUrlCharacter))
        Reject("it holds a character that a URL must percent-encode (spaces, quotes, control or non-ASCII)");

    const std::size_t colon = url.find(':');
    // Without a colon the scheme comes out empty and is refused below, so the later uses of colon
    // + 1 always have a real position.
    const std::string scheme = Lower(url.substr(0, colon == std::string_view::npos ? 0 : colon));
    if (scheme == "mailto") {
        if (url.size() == colon + 1) Reject("the mailto address is empty");
        return;
    }
    if (scheme != "http" && scheme != "https") Reject("only http, https and mailto addresses are opened");
    const std::string_view rest = url.substr(colon + 1);
    if (!rest.starts_with("//")) Reject("an http address starts with \"//\" after the scheme");
    // When no '/', '?' or '#' follows, the huge count is clamped by substr to the end of the text.
    const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    // For "user@host:80" this leaves "host:80"; without an '@', npos + 1 wraps to 0 and keeps the
    // whole authority.
    const std::string_view host = authority.substr(authority.rfind('@') + 1);
    if (host.empty() || host.front() == ':') Reject("the address has no host");
}

}  // namespace engine
