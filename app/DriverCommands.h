#pragma once

#include <chrono>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class HeadlessRunner;
class Renderer;
}  // namespace engine

namespace velkie {

/// What the driver's commands act on.
struct DriverSession {
    engine::HeadlessRunner& runner;
    engine::Renderer* renderer;                     // null: no screenshots
    std::chrono::steady_clock::time_point started;  // when the process began, for "clock"
    int windowedWidth = 0, windowedHeight = 0;      // the drawing size before full screen
};

/// One command of the driver. `help` and the README's list of commands are made from these.
struct DriverCommand {
    std::string_view name;
    /// The words after the name, [optional] ones last; they also fix how many words it takes.
    std::string_view arguments;
    std::string_view does;
    std::string_view answers;
    /// Runs the command on its words (the name first) and returns the answer line; raises
    /// an exception whose message the driver answers as "error: <message>".
    std::string (*run)(DriverSession& session, const std::vector<std::string>& words);
    /// The walk ends after this command's answer.
    bool stops = false;

    /// "name arguments", as the usage error and the README show it.
    std::string Usage() const;
    /// Whether the command takes `count` words after its name.
    bool Takes(std::size_t count) const;
};

/// Every command, in the order `help` lists them.
std::span<const DriverCommand> DriverCommands();

/// The command with this name, or null.
const DriverCommand* FindDriverCommand(std::string_view name);

/// The text on one line, line breaks written as \n: every answer is one line.
std::string OneLine(std::string_view text);

}  // namespace velkie
