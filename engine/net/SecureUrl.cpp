/*
 * Judges from a URL's text whether plain http would leave this computer. PlainHttpRefusal lets
 * libcurl split the address and, for the http scheme, asks IsLoopbackHost about the host, which
 * compares names and numeric addresses without a name lookup.
 */
#include "engine/net/SecureUrl.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <memory>

namespace engine {
namespace {

struct UrlFree {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// Changes ASCII letters alone, so the result does not depend on the locale.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// libcurl allocates the text, so it is copied and then freed here.
std::string PartOf(CURLU* url, CURLUPart which) {
    char* text = nullptr;
    if (curl_url_get(url, which, &text, 0) != CURLUE_OK || !text) return "";
    std::string part(text);
    curl_free(text);
    return part;
}

}  // namespace

bool IsLoopbackHost(std::string_view host) {
    std::string name = Lower(host);
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
    if (name == "localhost" || name.ends_with(".localhost")) return true;
    in_addr v4{};
    if (inet_pton(AF_INET, name.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, name.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

std::string PlainHttpRefusal(const std::string& url) {
    const std::unique_ptr<CURLU, UrlFree> parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return "";
    if (Lower(PartOf(parsed.get(), CURLUPART_SCHEME)) != "http") return "";
    const std::string host = PartOf(parsed.get(), CURLUPART_HOST);
    if (IsLoopbackHost(host)) return "";
    return "Plain http:// is used only on this computer (such as http://127.0.0.1); " + host +
           " needs an https:// address, whose certificate is verified";
}

}  // namespace engine
