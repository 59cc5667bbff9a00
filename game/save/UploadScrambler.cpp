/*
 * Turns two setting texts into a checked pair of numbers, or throws. Both texts must be present
 * before either is parsed, and the messages name the setting but never its value.
 */
#include "game/save/UploadScrambler.h"

#include <charconv>
#include <optional>

#include "engine/platform/Platform.h"

namespace GameManager {
namespace {

// The whole text must be a number: "12a", " 12" and "-1" give nullopt. "0x" alone is too short for
// the hex branch, so it is read as decimal and fails at the x.
std::optional<unsigned> ParseNumber(std::string_view text) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

UploadScrambler UploadScrambler::Parse(std::string_view k, std::string_view p) {
    if (k.empty() || p.empty())
        throw UploadScramblerError(
            "The upload scrambler is not configured (upload.scrambler_k and upload.scrambler_p): "
            "the record is not sent");
    const std::optional<unsigned> key = ParseNumber(k);
    if (!key || *key > 255)
        throw UploadScramblerError("upload.scrambler_k must be a byte, 0..255 (decimal or 0x hex)");
    const std::optional<unsigned> offset = ParseNumber(p);
    // An MD5 hex text has 32 digits, so 9 characters starting at 23 end exactly at its last one.
    if (!offset || *offset > 23) throw UploadScramblerError("upload.scrambler_p must be an offset, 0..23");
    return {static_cast<std::uint8_t>(*key), *offset};
}

UploadScrambler UploadScrambler::FromSettings() {
    const auto settings = engine::Platform::DeploymentSettings();
    return Parse(settings->Get("upload.scrambler_k"), settings->Get("upload.scrambler_p"));
}

}  // namespace GameManager
