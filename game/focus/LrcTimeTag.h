#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace ScenesScripts::FocusClock {

/// The contents of a line's time tags, left to right: every "[" followed by a run of digits, dots
/// and colons (possibly empty) and a "]". Other brackets are passed over.
std::vector<std::string_view> TimeTagContents(std::string_view line);

/// A tag's content read as minutes[:seconds[.fraction]] under an hour of "00:", so "03:25.50"
/// is 205.5 s, "03:25" 205 s and "03" 180 s: minutes and seconds 0 … 59 in one or two digits, a
/// fraction of 1 to 7 digits. Anything else (empty, a third field, a second dot, 60 minutes) has
/// no time.
std::optional<double> ReadTagTime(std::string_view content);

}  // namespace ScenesScripts::FocusClock
