#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace Common {

/// Keeps what a file held when it could not be taken (a save record or settings file that does not
/// read), for the player or support to recover it later.
class DamagedFileCopy {
public:
    /// Writes `content` beside `file` as "<name>.corrupt-<UTC time>" (atomically, so the copy is whole
    /// once this returns) and returns the copy's path. One copy per content: when an earlier copy of
    /// this file already holds exactly these bytes, that copy's path is returned and nothing is
    /// written, so a file that stays damaged is not copied again at every start. Raises
    /// engine::EngineError naming the copy when it cannot be written.
    static std::filesystem::path Keep(const std::filesystem::path& file, std::string_view content);

    /// For a file that cannot even be read: moves it to "<name>.corrupt-<UTC time>", so that nothing
    /// written in its place later replaces it. Returns the new path; raises engine::EngineError when
    /// it cannot be moved.
    static std::filesystem::path MoveAside(const std::filesystem::path& file);

    /// The copies kept of `file`, in no particular order.
    static std::vector<std::filesystem::path> CopiesOf(const std::filesystem::path& file);
};

}  // namespace Common
