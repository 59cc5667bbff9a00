// velkie-crashcheck: kills a writer of the save file and of a settings store at random moments and
// checks that both files always hold their old or their new content (see CrashCheck.h).
//
//   velkie-crashcheck [--runs N] [--in FOLDER] [--max-delay-us N] [--seed N]
//   velkie-crashcheck --writer DATA SAVE_GENERATION STORE_GENERATION   (the child; started by the check)
#include <cstdio>
#include <exception>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tests/crash/CrashCheck.h"
#include "tests/crash/CrashWriter.h"

namespace {

int Number(std::string_view option, const char* text) {
    std::size_t end = 0;
    const long value = std::stol(text, &end);
    if (text[end] != '\0' || value < 0 || value > 1000000000) {
        throw std::invalid_argument(std::string(option) + " takes a number from 0 to 1000000000");
    }
    return static_cast<int>(value);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 5 && std::string_view(argv[1]) == "--writer") {
            return crash_check::RunWriter(argv[2], Number("--writer", argv[3]), Number("--writer", argv[4]));
        }
        crash_check::CrashCheckOptions options;
        options.seed = std::random_device{}();
        options.writerProgram = std::filesystem::read_symlink("/proc/self/exe");
        for (int i = 1; i < argc; ++i) {
            const std::string_view option = argv[i];
            if (i + 1 == argc)
                throw std::invalid_argument("unknown option or missing value: " + std::string(option));
            const char* value = argv[++i];
            if (option == "--runs") {
                options.runs = Number(option, value);
            } else if (option == "--in") {
                options.parentFolder = value;
            } else if (option == "--max-delay-us") {
                options.maxDelayMicroseconds = Number(option, value);
            } else if (option == "--seed") {
                options.seed = static_cast<std::uint32_t>(std::stoul(value));
            } else {
                throw std::invalid_argument("unknown option " + std::string(option));
            }
        }
        return crash_check::RunCrashCheck(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velkie-crashcheck: %s\n", error.what());
        return 2;
    }
}
