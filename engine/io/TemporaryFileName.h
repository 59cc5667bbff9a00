#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

/// A fresh name for AtomicFileWriter's temporary file: hidden, in the target's folder (so that the
/// final rename stays on one file system), "." + the target's name + ".tmp-" + 12 random lower-case
/// hex digits.
std::filesystem::path NewTemporaryPathFor(const std::filesystem::path& target);

/// True for a file name that NewTemporaryPathFor can give, and for no other.
bool IsTemporaryFileName(std::string_view fileName);

}  // namespace engine
