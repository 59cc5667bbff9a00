#pragma once

#include <chrono>
#include <iosfwd>
#include <string>

namespace engine {
class HeadlessRunner;
class Renderer;
}  // namespace engine

namespace velkie {

/// Walks the app from a script: one command a line, one answer line each.
///
///   wait SECONDS            run the game clock on           → ok
///   press PATH              click the object by the pointer  → ok
///   type PATH TEXT          click an input field, type TEXT  → ok
///   key NAME                press a key (Return, Escape, Space, ...) → ok
///   drag X1 Y1 X2 Y2        drag between window pixels       → ok
///   text PATH               the object's text                → text <one line, \n for line breaks>
///   active PATH             whether it is active             → true | false
///   screenshot FILE         write the current frame as PNG   → ok
///   scene                   the loaded scene's name          → scene <name>
///   waitfor PATH [SECONDS]  run the game clock until a click at the object would
///                           reach it (at most SECONDS, 30)   → ok <seconds waited>
///   clock                   real time since the process began and the game clock
///                                                            → clock <ms> <game seconds>
///   quit                    stop                             → bye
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
    engine::HeadlessRunner& m_runner;
    engine::Renderer* m_renderer;
    std::chrono::steady_clock::time_point m_started;
};

}  // namespace velkie
