#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ScenesScripts::FocusClock {

/// Reads lyrics in the LRC format: header tags ("[ti:Song]") and lines of text behind time tags
/// ("[00:12.50][01:40.00]Hello"). Stateless.
class LrcCore {
public:
    struct LrcInfo {
        std::optional<std::string> Title;   ///< [ti:
        std::optional<std::string> Artist;  ///< [ar:
        std::optional<std::string> Album;   ///< [al:
        std::optional<std::string> LrcBy;   ///< [by:
        /// [offset: as written; it shifts no time.
        std::optional<std::string> Offset;
        /// Seconds → the line shown from then on, in ascending order of time.
        std::map<double, std::string> LrcWord;
    };

    /// Reads the lyrics file at `LrcString` (UTF-8, or what a byte-order mark names). Raises
    /// engine::NotFoundError or engine::EngineError, naming the file, when it cannot be read.
    static LrcInfo AnalysisLrc(const std::filesystem::path& LrcString);
    /// The same over lyrics already in memory (a download), decoded as a file is.
    static LrcInfo AnalysisLrcText(std::string_view bytes);

    /// A header line's value: what follows its first ':', without the ']' at its end
    /// ("[ar:A:B]" gives "A:B").
    static std::string SplitInfo(std::string_view line);
};

}  // namespace ScenesScripts::FocusClock
