/*
 * Turns command-line options and environment variables into the absolute paths the program runs
 * with. FromCommandLine only records what was typed; ResolvePaths then applies the precedence:
 * option, program-specific variable, XDG variable, home folder. Nothing is created here, but
 * resource folders that were named must exist. Bad input raises EngineError naming the option or
 * variable it came from.
 */
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads "--name VALUE" or "--name=VALUE" at arguments[index]; advances index past the value.
std::optional<std::string> OptionValue(std::string_view name, int argc, const char* const* argv, int& index) {
    const std::string_view argument(argv[index]);
    // In the two-argument form the value is the next argument, and stepping index onto it keeps
    // the caller's loop from reading it as an option.
    if (argument == name) {
        if (index + 1 >= argc) throw EngineError(std::string(name) + " needs a value");
        ++index;
        const std::string value(argv[index]);
        if (value.empty()) throw EngineError(std::string(name) + " needs a non-empty value");
        // "--data-dir --config x" is a forgotten value, not a folder named "--config".
        if (value.starts_with("--"))
            throw EngineError(std::string(name) + " needs a value, not the option " + value + " (write " +
                              std::string(name) + "=" + value + " for such a name)");
        return value;
    }
    // The size test comes first so that the character after the name can be read. That character
    // must be '=', so "--configs=x" does not count as "--config".
    if (argument.size() > name.size() && argument.starts_with(name) && argument[name.size()] == '=') {
        const std::string value(argument.substr(name.size() + 1));
        if (value.empty()) throw EngineError(std::string(name) + " needs a non-empty value");
        return value;
    }
    // Not this option; index is untouched, so the caller can try the next name on the same
    // argument.
    return std::nullopt;
}

fs::path Absolute(const fs::path& path, std::string_view origin) {
    if (path.empty()) throw EngineError(std::string(origin) + " is empty");
    // A relative path is taken from the current working directory, and "." and ".." are folded by
    // text alone, without following links.
    return fs::absolute(path).lexically_normal();
}

// The XDG base-directory rules ignore a relative value.
std::optional<fs::path> XdgFolder(const Environment& environment, std::string_view name) {
    const auto value = EnvironmentValue(environment, name);
    if (!value || !fs::path(*value).is_absolute()) return std::nullopt;
    return fs::path(*value);
}

fs::path ResourceFolder(const fs::path& folder, std::string_view origin) {
    const fs::path absolute = Absolute(folder, origin);
    // The error-code overloads make an unreadable path count as missing rather than throw a
    // filesystem exception.
    std::error_code error;
    if (!fs::is_directory(absolute, error))
        throw EngineError("the resource folder " + absolute.string() + " (" + std::string(origin) + ") " +
                          (fs::exists(absolute, error) ? "is not a folder" : "does not exist"));
    return absolute;
}

// An empty entry of the list ("a::b", a trailing ':') names nothing.
std::vector<std::string> ColonList(std::string_view list) {
    std::vector<std::string> entries;
    // For "a::b" start moves 0, 2, 3 and then 5, which ends the loop; the entry at 2 is empty and
    // is dropped. When no ':' is left, find returns npos and min turns it into the list's end.
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (end > start) entries.emplace_back(list.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

fs::path HomeFolder(const Environment& environment) {
    if (const auto home = EnvironmentValue(environment, "HOME")) return fs::path(*home);
    // getpwuid_r stores the strings of the entry in this buffer, so pw_dir has to be copied into a
    // path before it goes out of scope.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A return of 0 with found still null means the user has no entry, so both must be checked.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] != '\0')
        return fs::path(found->pw_dir);
    throw EngineError(
        "no home folder is known (HOME is not set); pass --data-dir and --config, or set "
        "VELKIE_DATA_DIR and VELKIE_CONFIG");
}

}  // namespace

// Arguments that match no option are passed over without an error. A repeated --data-dir or
// --config replaces the earlier value, while each --resources adds a folder.
LaunchPaths LaunchPaths::FromCommandLine(int argc, const char* const* argv) {
    LaunchPaths paths;
    for (int index = 1; index < argc; ++index) {
        // A bare "--" ends the options; what follows is not looked at.
        if (std::string_view(argv[index]) == "--") break;
        if (auto value = OptionValue("--data-dir", argc, argv, index))
            paths.dataDir = fs::path(*value);
        else if (auto file = OptionValue("--config", argc, argv, index))
            paths.configFile = fs::path(*file);
        else if (auto folder = OptionValue("--resources", argc, argv, index))
            paths.resourceDirs.emplace_back(*folder);
    }
    return paths;
}

// HomeFolder is called only in the last branch of each choice, so a missing home folder matters
// only when nothing else decides.
ResolvedPaths Platform::ResolvePaths(const LaunchPaths& paths, const Environment& environment) {
    ResolvedPaths resolved;

    if (paths.dataDir)
        resolved.dataDir = Absolute(*paths.dataDir, "--data-dir");
    else if (const auto dataDir = EnvironmentValue(environment, "VELKIE_DATA_DIR"))
        resolved.dataDir = Absolute(*dataDir, "VELKIE_DATA_DIR");
    else if (const auto dataHome = XdgFolder(environment, "XDG_DATA_HOME"))
        resolved.dataDir = (*dataHome / "velkie").lexically_normal();
    else
        resolved.dataDir = Absolute(HomeFolder(environment) / ".local/share/velkie", "the home folder");

    if (paths.configFile) {
        resolved.settingsFile = Absolute(*paths.configFile, "--config");
        // Set only for a file the user picked, not for the XDG or home default; Configure passes
        // it on to Settings::Load.
        resolved.settingsFileNamed = true;
    } else if (const auto configFile = EnvironmentValue(environment, "VELKIE_CONFIG")) {
        resolved.settingsFile = Absolute(*configFile, "VELKIE_CONFIG");
        resolved.settingsFileNamed = true;
    } else if (const auto configHome = XdgFolder(environment, "XDG_CONFIG_HOME")) {
        resolved.settingsFile = (*configHome / "velkie/settings.ini").lexically_normal();
    } else {
        resolved.settingsFile =
            Absolute(HomeFolder(environment) / ".config/velkie/settings.ini", "the home folder");
    }

    // Command-line folders go before those of the variable, and the order given is kept within
    // each group.
    for (const fs::path& folder : paths.resourceDirs)
        resolved.resourceFolders.push_back(ResourceFolder(folder, "--resources"));
    if (const auto list = EnvironmentValue(environment, "VELKIE_RESOURCES")) {
        for (const std::string& folder : ColonList(*list))
            resolved.resourceFolders.push_back(ResourceFolder(folder, "VELKIE_RESOURCES"));
    }
    return resolved;
}

}  // namespace engine
