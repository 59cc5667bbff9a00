/*
 * Checks which addresses may be handed to a browser: CheckBrowserUrl returns quietly for a good
 * one and throws EngineError for the rest. Both tests run through a list and print the address
 * that failed.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/platform/BrowserUrl.h"

namespace engine {
namespace {

TEST(CheckBrowserUrl, AcceptsWebAndMailAddresses) {
    for (const char* url :
         {"https://velkie.test/download?platform=linux&v=1.2#notes", "http://10.0.0.1:8080/",
          "HTTPS://Velkie.Test", "https://user@velkie.test/path", "https://velkie.test/%E4%BD%A0%E5%A5%BD",
          "mailto:help@velkie.test?subject=Hi%20there"})
        EXPECT_NO_THROW(CheckBrowserUrl(url)) << url;
}

TEST(CheckBrowserUrl, RejectsOtherSchemesMissingHostsAndUnencodedCharacters) {
    // All its characters are allowed, so the 9020 bytes of length are the one reason to refuse it.
    const std::string tooLong = "https://velkie.test/" + std::string(9000, 'a');
    // The raw bytes \xE4\xBD\xA0 are refused here, while the same character written as %E4%BD%A0
    // is accepted above.
    for (const std::string& url : std::vector<std::string>{
             "", "file:///etc/passwd", "javascript:alert(1)", "ftp://velkie.test/", "velkie.test",
             "-https://velkie.test", "https:velkie.test", "https://", "https:///path", "https://user@/",
             "https://:443/", "mailto:", "https://velkie.test/a b", "https://velkie.test/\"q\"",
             "https://velkie.test/`id`", "https://velkie.test/\x01", "https://velkie.test/\xE4\xBD\xA0",
             "https://velkie.test/a\\b", tooLong})
        EXPECT_THROW(CheckBrowserUrl(url), EngineError) << url;
}

}  // namespace
}  // namespace engine
