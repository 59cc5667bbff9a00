#pragma once

#include <filesystem>

#include "game/frame/TextFileWriter.h"

namespace Common {

class FileManager {
public:
    /// A writer that will replace the text file at `path`, creating its folder when missing. The caller
    /// writes and then calls Close(); nothing reaches the file before that.
    static TextFileWriter CreatTextFile(const std::filesystem::path& path);
};

}  // namespace Common
