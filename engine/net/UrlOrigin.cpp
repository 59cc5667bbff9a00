/*
 * Reads a URL through libcurl's URL parser and joins its scheme, host and port into one string
 * that can be compared. A part that is missing or unreadable turns the whole result into
 * std::nullopt, and the two deleters return what libcurl allocated.
 */
#include "engine/net/UrlOrigin.h"

#include <curl/curl.h>

#include <memory>

namespace engine {
namespace {

struct UrlFree {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct PartFree {
    void operator()(char* part) const { curl_free(part); }
};
using Part = std::unique_ptr<char, PartFree>;

std::optional<std::string> PartOf(CURLU* url, CURLUPart which, unsigned int flags = 0) {
    char* text = nullptr;
    if (curl_url_get(url, which, &text, flags) != CURLUE_OK || !text) return std::nullopt;
    // The temporary Part frees libcurl's text only after std::string has copied it.
    return std::string(Part(text).get());
}

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

std::optional<std::string> UrlOrigin(const std::string& url) {
    const std::unique_ptr<CURLU, UrlFree> parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    const std::optional<std::string> scheme = PartOf(parsed.get(), CURLUPART_SCHEME);
    const std::optional<std::string> host = PartOf(parsed.get(), CURLUPART_HOST);
    // The flag fills in the scheme's port: http without a port gives 80.
    const std::optional<std::string> port = PartOf(parsed.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!scheme || !host || host->empty() || !port) return std::nullopt;
    return Lower(*scheme) + "://" + Lower(*host) + ":" + *port;
}

}  // namespace engine
