#pragma once

#include <cstdint>
#include <filesystem>

namespace engine {

/// What RemoveLeftoverTemporaryFiles did.
struct LeftoverCleanUp {
    int removedFiles = 0;
    std::uintmax_t removedBytes = 0;
    /// Temporary files that a live writer holds, left alone.
    int filesInUse = 0;
};

/// Removes the temporary files that an AtomicFileWriter leaves behind when its process dies mid-write,
/// from `folder` itself (not from the folders inside it). Only regular files named as
/// NewTemporaryPathFor names them are taken; one still held by a live writer, in this process or
/// another, is left alone. Never raises: a missing folder holds nothing to remove, and a file that
/// cannot be removed is written to the debug log as a warning, as is what was removed.
LeftoverCleanUp RemoveLeftoverTemporaryFiles(const std::filesystem::path& folder);

}  // namespace engine
