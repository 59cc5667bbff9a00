/*
 * Hands the caller a TextFileWriter of its own for the given path.
 */
#include "game/frame/FileManager.h"

namespace Common {

TextFileWriter FileManager::CreatTextFile(const std::filesystem::path& path) { return TextFileWriter(path); }

}  // namespace Common
