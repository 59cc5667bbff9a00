/*
 * Turns the command line into an AppOptions, or raises std::invalid_argument with a message for
 * the user. ParseAppOptions walks the words once; options with a value fetch it through ValueOf,
 * which moves the shared index on, and numbers go through Seconds or Count for range checks. Rules
 * between options are tested after the walk, so the order in which they are given does not matter.
 * The path options are checked for a value and otherwise passed over.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace velkie {

// The default of 3 seconds and the limits 3600 and 10000000 are written out here and in the error
// messages below, so a change to the constants or to AppOptions must be repeated in the text. The
// header's extern declaration gives this const external linkage.
const char* const kAppHelp =
    "Usage: velkie [options]\n"
    "\n"
    "  --headless              run without a window, in real time\n"
    "  --screenshot FILE       render offscreen, write a PNG to FILE and exit\n"
    "  --after SECONDS         with --screenshot: how long the app runs first (default 3,\n"
    "                          at most 3600)\n"
    "  --scene NAME            start in the scene NAME (after the usual bootstrap)\n"
    "  --drive                 run headless on a manual clock, reading commands from\n"
    "                          standard input and answering one line each; 'help' lists them\n"
    "  --window                with --drive: draw into a window on the display instead\n"
    "                          of offscreen\n"
    "  --frames N              stop after N frames (at most 10000000)\n"
    "  --data-dir DIR          keep the player's data in DIR\n"
    "                          (default $VELKIE_DATA_DIR, else $XDG_DATA_HOME/velkie)\n"
    "  --config FILE           read deployment settings from FILE\n"
    "                          (default $VELKIE_CONFIG, else $XDG_CONFIG_HOME/velkie/settings.ini)\n"
    "  --resources DIR         look for resources in DIR before the packaged ones; may be\n"
    "                          given again, the first folder first (then those of\n"
    "                          $VELKIE_RESOURCES, a ':'-separated list)\n"
    "  --version               print the version and exit\n"
    "  --help                  print this text and exit\n"
    "\n"
    "In the window, F11 switches full screen on and off.\n";

namespace {

// Advances the caller's index onto the value, so the loop's own increment then steps past it. The
// next word is taken whatever it looks like, even if it begins with dashes. The view points into
// argv; callers convert or copy it.
std::string_view ValueOf(int argc, const char* const* argv, int& i, std::string_view option) {
    if (i + 1 >= argc) throw std::invalid_argument(std::string(option) + " needs a value");
    return argv[++i];
}

// Bounds that no use comes near: an hour of game time before a screenshot, and about two days of
// frames at 60 a second. Past them (or "inf") the app would run, in effect, for ever.
constexpr double kMostScreenshotAfter = 3600;
constexpr long kMostFrames = 10'000'000;

// The whole text must be a number: "2.5" gives 2.5, while "3s" stops at the s and is refused, as
// is an empty text. from_chars can also read "inf", which the upper bound turns away.
double Seconds(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Written so that NaN fails too.
    if (error != std::errc() || end != text.data() + text.size() ||
        !(value >= 0 && value <= kMostScreenshotAfter)) {
        throw std::invalid_argument("--after takes a number of seconds from 0 to 3600, not '" +
                                    std::string(text) + "'");
    }
    return value;
}

// "1.5" stops at the point and is refused, and a number too big for long comes back as an error.
// "-1" parses but fails the range test, so the internal mark for no limit cannot be typed. 0 is
// allowed.
long Count(std::string_view text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > kMostFrames) {
        throw std::invalid_argument("--frames takes a whole number from 0 to 10000000, not '" +
                                    std::string(text) + "'");
    }
    return value;
}

}  // namespace

AppOptions ParseAppOptions(int argc, const char* const* argv) {
    AppOptions options;
    // The delay has a default of 3 seconds, so its value alone cannot show whether --after was
    // given.
    bool afterGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            // Help and version are just recorded. The walk goes on, so an unknown option later in
            // the line still raises.
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--drive") {
            options.drive = true;
        } else if (argument == "--window") {
            options.window = true;
        } else if (argument == "--screenshot") {
            options.screenshot = std::filesystem::path(ValueOf(argc, argv, i, argument));
        } else if (argument == "--after") {
            options.screenshotAfter = Seconds(ValueOf(argc, argv, i, argument));
            afterGiven = true;
        } else if (argument == "--scene") {
            options.scene = std::string(ValueOf(argc, argv, i, argument));
        } else if (argument == "--frames") {
            options.frames = Count(ValueOf(argc, argv, i, argument));
        } else if (argument == "--data-dir" || argument == "--config" || argument == "--resources") {
            // Fetching the value steps over it; otherwise the folder or file name would be met
            // next and refused as an unknown option.
            ValueOf(argc, argv, i, argument);  // the platform reads it
        } else if (argument.starts_with("--data-dir=") || argument.starts_with("--config=") ||
                   argument.starts_with("--resources=")) {
            // The form with an equals sign is accepted for these three options alone:
            // "--scene=Menu" ends in the unknown option error.
            continue;
        } else {
            throw std::invalid_argument("unknown option '" + std::string(argument) + "'");
        }
    }
    if (afterGiven && !options.screenshot) throw std::invalid_argument("--after goes with --screenshot");
    if (options.drive && options.screenshot)
        throw std::invalid_argument("--drive and --screenshot exclude each other");
    if (options.window && !options.drive) throw std::invalid_argument("--window goes with --drive");
    return options;
}

}  // namespace velkie
