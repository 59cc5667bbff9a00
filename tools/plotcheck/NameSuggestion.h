#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plotcheck {

/// The known name that `written` was most likely meant to be: one that differs only in letter case,
/// else the closest within two edits. Nothing when no name is that close.
std::optional<std::string> SuggestName(std::string_view written, const std::vector<std::string_view>& known);

/// " (did you mean X?)" for a suggestion, else "".
std::string DidYouMean(std::string_view written, const std::vector<std::string_view>& known);

/// "A, B, C" for listing the names a message accepts.
std::string JoinNames(const std::vector<std::string_view>& names);

}  // namespace plotcheck
