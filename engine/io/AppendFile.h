#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

/// Appends `text` to the end of the file at `path`, creating the file when missing (0666 less the
/// umask); a file that is new or empty gets `headerOfNewFile` first (a byte-order mark, say). The text
/// goes to the system in one write, continued if the system takes only part of it. The header check and
/// the write are two steps: callers that append to the same file serialise their calls.
///
/// Raises engine::EngineError naming the file when it cannot be opened or written; a missing folder is
/// not created.
void AppendToFile(const std::filesystem::path& path, std::string_view text,
                  std::string_view headerOfNewFile = {});

}  // namespace engine
