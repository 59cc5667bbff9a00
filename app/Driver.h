#pragma once

#include <chrono>
#include <iosfwd>
#include <string>

#include "app/DriverCommands.h"

namespace velkie {

/// Walks the app from a script: one command a line, one answer line each. The commands are
/// the table of DriverCommands(); `help` names them.
///
/// PATH and TEXT may be quoted ("Main Camera"). A failing command answers
/// "error: <why>" and the walk goes on.
class Driver {
public:
    /// `started`: when the process began, for "clock".
    Driver(engine::HeadlessRunner& runner, engine::Renderer* renderer,
           std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now());

    /// Reads commands until "quit" or the end of the input; returns the exit code.
    int Run(std::istream& commands, std::ostream& answers);
    /// One command; false once it was "quit".
    bool Execute(const std::string& line, std::ostream& answers);

private:
    DriverSession m_session;
};

}  // namespace velkie
