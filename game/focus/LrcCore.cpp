#include "game/focus/LrcCore.h"

#include "engine/io/AtomicFileWriter.h"
#include "engine/text/ByteOrderMark.h"
#include "game/focus/LrcTimeTag.h"

namespace ScenesScripts::FocusClock {

namespace {

// The next line of `text` from `at`: it ends at "\r", "\n" or "\r\n"; a last line without an
// ending counts, an ending at the very end starts no further line.
bool NextLine(std::string_view text, std::size_t& at, std::string_view& line) {
    if (at >= text.size()) return false;
    const std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) {
        line = text.substr(at);
        at = text.size();
        return true;
    }
    line = text.substr(at, end - at);
    at = end + 1;
    if (text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
    return true;
}

void ReadLyricLine(std::string_view line, std::map<double, std::string>& words) {
    const std::size_t lastBracket = line.rfind(']');
    const std::string_view text =
        lastBracket == std::string_view::npos ? std::string_view() : line.substr(lastBracket + 1);
    for (std::string_view tag : TimeTagContents(line)) {
        const std::optional<double> time = ReadTagTime(tag);
        // An unreadable or repeated time drops the rest of its line; what came before stays.
        if (!time || words.contains(*time)) return;
        words.emplace(*time, std::string(text));
    }
}

}  // namespace

LrcCore::LrcInfo LrcCore::AnalysisLrc(const std::filesystem::path& LrcString) {
    return AnalysisLrcText(engine::ReadWholeFile(LrcString));
}

LrcCore::LrcInfo LrcCore::AnalysisLrcText(std::string_view bytes) {
    const std::string text = engine::DecodeByByteOrderMark(bytes);
    LrcInfo info;
    std::size_t at = 0;
    std::string_view line;
    while (NextLine(text, at, line)) {
        if (line.starts_with("[ti:")) {
            info.Title = SplitInfo(line);
        } else if (line.starts_with("[ar:")) {
            info.Artist = SplitInfo(line);
        } else if (line.starts_with("[al:")) {
            info.Album = SplitInfo(line);
        } else if (line.starts_with("[by:")) {
            info.LrcBy = SplitInfo(line);
        } else if (line.starts_with("[offset:")) {
            info.Offset = SplitInfo(line);
        } else {
            ReadLyricLine(line, info.LrcWord);
        }
    }
    return info;
}

std::string LrcCore::SplitInfo(std::string_view line) {
    const std::size_t colon = line.find(':');
    std::string_view value = colon == std::string_view::npos ? line : line.substr(colon + 1);
    while (value.ends_with(']')) value.remove_suffix(1);
    return std::string(value);
}

}  // namespace ScenesScripts::FocusClock
