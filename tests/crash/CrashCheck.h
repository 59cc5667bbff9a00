#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace crash_check {

struct CrashCheckOptions {
    int runs = 50;
    /// The files are written in a fresh folder made inside this one (the system's temporary folder when
    /// none), removed when all went well and kept otherwise.
    std::optional<std::filesystem::path> parentFolder;
    /// Each kill comes this long at most after the writer reported ready.
    int maxDelayMicroseconds = 60000;
    std::uint32_t seed = 0;
    /// The program that runs the writer (this one, with --writer).
    std::filesystem::path writerProgram;
};

/// Starts the writer `runs` times and kills each one (SIGKILL) at a random moment; after every kill,
/// checks that the save file and the settings store each parse and hold the generation last reported
/// or the next one, and that no more than the one temporary file of the interrupted write is left.
/// Prints a summary; returns 0 when every check held, 1 otherwise.
int RunCrashCheck(const CrashCheckOptions& options);

}  // namespace crash_check
