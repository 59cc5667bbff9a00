/*
 * Takes apart the text forms a signed request is made of, quoted name-value pairs and
 * percent-encoded query strings, and compares secrets. Parsing is strict: malformed quoted pairs
 * or a bad escape give nothing rather than a partial result.
 */
#include "server/util/SignedText.h"

#include <openssl/crypto.h>

namespace server {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

bool SameSecret(std::string_view given, std::string_view expected) {
    if (given.size() != expected.size()) return false;
    // Takes the same time wherever the first difference lies, so timing does not tell how much of
    // a guess was right.
    return CRYPTO_memcmp(given.data(), expected.data(), given.size()) == 0;
}

// Reads text such as `Scheme a="1", b="2"`; the scheme is optional, at least one pair is not.
std::optional<QuotedPairs> QuotedPairs::Parse(std::string_view text) {
    QuotedPairs pairs;
    std::size_t at = 0;
    const auto readName = [&] {
        const std::size_t start = at;
        while (at < text.size() && IsNameCharacter(text[at])) ++at;
        return text.substr(start, at - start);
    };
    std::string_view name = readName();
    // The first word is a scheme only if a space follows it; otherwise it is already the first
    // pair's name.
    if (at < text.size() && text[at] == ' ') {
        pairs.scheme = std::string(name);
        ++at;
        name = readName();
    }
    for (;;) {
        if (name.empty() || text.substr(at, 2) != "=\"") return std::nullopt;
        at += 2;
        // There are no escapes: a value runs to the next quote and may be empty.
        const std::size_t close = text.find('"', at);
        if (close == std::string_view::npos) return std::nullopt;
        // A repeated name refuses the whole text, so no name can carry two values.
        if (!pairs.values.emplace(std::string(name), std::string(text.substr(at, close - at))).second)
            return std::nullopt;
        at = close + 1;
        if (at == text.size()) return pairs;
        if (text.substr(at, 2) != ", ") return std::nullopt;
        at += 2;
        // After a trailing ", " the name is empty, which the top of the loop refuses.
        name = readName();
    }
}

// A missing name and an empty value look the same to the caller.
std::string QuotedPairs::Value(std::string_view name) const {
    const auto found = values.find(name);
    return found == values.end() ? std::string() : found->second;
}

std::optional<std::string> PercentDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // Two characters must follow the percent sign: "%2F" gives 2 * 16 + 15 = 47, a slash,
        // while "%2" is refused. A plus sign stays a plus sign.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

std::optional<std::string> QueryValue(std::string_view query, std::string_view name) {
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view field = query.substr(0, amp);
        const std::size_t equals = field.find('=');
        // The first field with the name decides, and names are compared without decoding. A field
        // without "=" gives an empty value; a badly encoded value gives nothing, just like a
        // missing field.
        if (field.substr(0, equals) == name)
            return equals == std::string_view::npos ? std::optional<std::string>("")
                                                    : PercentDecode(field.substr(equals + 1));
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

}  // namespace server
