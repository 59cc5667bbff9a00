// The lyrics reader, over any bytes: it never fails on content, every time it keeps lies within
// the hour its tags can name, each text is valid UTF-8 without line breaks, and reading is
// repeatable.

#include <cmath>

#include "engine/text/Utf8.h"
#include "fuzz/FuzzTarget.h"
#include "game/focus/LrcCore.h"

namespace {

using ScenesScripts::FocusClock::LrcCore;

bool ValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        if (engine::NextCodepoint(text, at) == 0xFFFD && text.substr(start, 3) != "\xEF\xBF\xBD")
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsText(data, size);
    const LrcCore::LrcInfo info = LrcCore::AnalysisLrcText(bytes);
    for (const auto& [time, text] : info.LrcWord) {
        fuzz::Require(std::isfinite(time) && time >= 0 && time < 3600, "a time outside the hour");
        fuzz::Require(text.find_first_of("\r\n") == std::string::npos, "a line break inside a text");
        fuzz::Require(ValidUtf8(text), "a text that is not UTF-8");
    }
    if (info.Title) fuzz::Require(ValidUtf8(*info.Title), "a title that is not UTF-8");
    fuzz::Require(LrcCore::AnalysisLrcText(bytes).LrcWord == info.LrcWord, "reading twice differs");
    return 0;
}
