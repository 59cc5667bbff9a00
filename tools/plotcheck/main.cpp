// velkie-plotcheck: checks the story content (plot catalogue, plot scripts, character tables and
// the pictures and music they name) and prints one line per finding.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <tuple>
#include <vector>

#include "tools/plotcheck/ContentCheck.h"

namespace {

constexpr const char* kUsage =
    "usage: velkie-plotcheck [--resources DIR]...\n"
    "Checks the story content in the resource folders, searched in the given order\n"
    "(default: the source resources/ and the build's generated resources).\n"
    "Prints file:line: error|warning: message; exits 1 when there is an error.\n";

}  // namespace

// Returns 0 when the content has no errors, 1 when it has some, and 2 when the arguments or
// folders are unusable, so a calling script can tell bad content from a bad call.
int main(int argc, char** argv) {
    std::vector<std::filesystem::path> roots;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument == "--resources") {
            // Must be tested before the increment below, which would otherwise reach the null
            // pointer at argv[argc].
            if (index + 1 == argc) {
                std::cerr << "velkie-plotcheck: --resources needs a folder\n" << kUsage;
                return 2;
            }
            roots.emplace_back(argv[++index]);
        } else if (argument == "--help" || argument == "-h") {
            // Help ends the run at once: later arguments are not looked at and no folder is
            // checked.
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "velkie-plotcheck: unexpected argument '" << argument << "'\n" << kUsage;
            return 2;
        }
    }
    // The two built-in folders apply only when none was given; a single --resources replaces both.
    if (roots.empty()) roots = {VELKIE_SOURCE_RESOURCES, VELKIE_GENERATED_RESOURCES};
    for (const auto& root : roots) {
        // With an error_code the call returns false instead of throwing, so a path that cannot be
        // queried ends in the same message as a missing one.
        std::error_code error;
        if (!std::filesystem::is_directory(root, error)) {
            std::cerr << "velkie-plotcheck: resource folder '" << root.string() << "' does not exist\n";
            return 2;
        }
    }

    const plotcheck::DiagnosticList diagnostics = plotcheck::CheckContent(plotcheck::ContentFiles(roots));
    std::vector<plotcheck::Diagnostic> sorted = diagnostics.All();
    // Orders by file, then line. The stable sort keeps findings on the same line in the order in
    // which the list holds them.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    for (const plotcheck::Diagnostic& diagnostic : sorted) {
        std::cout << plotcheck::FormatDiagnostic(diagnostic) << '\n';
    }
    const int errors = diagnostics.Count(plotcheck::Severity::Error);
    const int warnings = diagnostics.Count(plotcheck::Severity::Warning);
    std::cout << "velkie-plotcheck: " << errors << (errors == 1 ? " error, " : " errors, ") << warnings
              << (warnings == 1 ? " warning" : " warnings") << '\n';
    // Warnings alone leave the exit status at 0.
    return errors > 0 ? 1 : 0;
}
