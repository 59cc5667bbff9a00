/*
 * Holds the driver's commands and the table that describes them. Each command is a function that
 * takes the session and the words of its line, acts through the headless runner, scripted input or
 * the renderer, and returns one answer line or throws. The table kCommands ties a name to its
 * function and argument pattern; lookup, the usage text, the word count check and help all read
 * from it. Commands index their words without checking, so Takes must have accepted the count
 * before run is called, as Driver::Execute does.
 */
#include "app/DriverCommands.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/ScriptedInput.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"

namespace velkie {
namespace {

using Words = std::vector<std::string>;

// The table's text for waitfor states this 30 as well; keep the two equal.
constexpr double kWaitForDefaultSeconds = 30;

// The whole word must be used up: "12.5" gives 12.5, while "12px" stops at the p and is refused.
double Number(const std::string& word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) {
        throw std::invalid_argument("'" + word + "' is not a number");
    }
    return value;
}

// Rounds to the given number of decimals and pads with zeros: 1.25 with 3 decimals gives "1.250".
std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Names are matched exactly, so "return" and "a" are unknown. F11 is missing on purpose from this
// list: Key handles it before asking here.
engine::KeyCode KeyNamed(const std::string& name) {
    using engine::KeyCode;
    static const std::vector<std::pair<std::string, KeyCode>> keys = {
        {"Return", KeyCode::Return}, {"Enter", KeyCode::Return},        {"Escape", KeyCode::Escape},
        {"Space", KeyCode::Space},   {"Backspace", KeyCode::Backspace}, {"Delete", KeyCode::Delete},
        {"Tab", KeyCode::Tab},       {"Left", KeyCode::LeftArrow},      {"Right", KeyCode::RightArrow},
        {"Up", KeyCode::UpArrow},    {"Down", KeyCode::DownArrow},      {"Home", KeyCode::Home},
        {"End", KeyCode::End},
    };
    for (const auto& [keyName, code] : keys) {
        if (keyName == name) return code;
    }
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        // Counts on from the code of A, so "C" becomes A + 2. This needs the letters' codes to
        // follow one another in KeyCode.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'A'));
    }
    throw std::invalid_argument("unknown key '" + name + "'");
}

// For "Menu/Panel/Title" the fallback looks for roots named Menu and searches each for
// Panel/Title. Several roots may share a name, so a miss under one goes on to the next. Returns
// null when nothing matches.
engine::GameObject* FindAny(const std::string& path) {
    if (engine::GameObject* active = engine::GameObject::Find(path)) return active;
    // Inactive objects are found by their path from a root.
    auto& scene = engine::Engine::Current().scenes().GetActiveScene();
    const std::size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        if (root->name() != rootName) continue;
        if (slash == std::string::npos) return root;
        if (engine::GameObject* found = root->FindDescendant(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// For commands that must also see inactive objects, text and active. The pointer commands use the
// runner's Require instead.
engine::GameObject& RequireAny(const std::string& path) {
    if (engine::GameObject* object = FindAny(path)) return *object;
    throw engine::NotFoundError("no object '" + path + "'");
}

// The seconds are game time, run through the runner, not a real sleep.
std::string Wait(DriverSession& session, const Words& words) {
    const double seconds = Number(words[1]);
    if (seconds < 0) throw std::invalid_argument("cannot wait a negative time");
    session.runner.RunFor(seconds);
    return "ok";
}

// Pooled objects often share one path (the rhythm game's foods): the press goes to the first of
// them a click reaches, so the one found first being covered by its twin is no refusal.
engine::GameObject& Reachable(engine::GameObject& found) {
    engine::GameObject* parent = found.parent();
    // An object without a parent has no siblings to compare, so it is returned as it was found.
    if (!parent) return found;
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
        engine::GameObject& twin = parent->GetChild(i);
        // Siblings are tried in child order, and just those with the same name that are active;
        // the found object is among the candidates itself.
        if (twin.name() != found.name() || !twin.activeInHierarchy()) continue;
        try {
            // RequireHit throws when a click at the centre would not land on the twin. That
            // refusal is swallowed, and the next sibling is tried.
            engine::ScriptedPointer::RequireHit(twin, engine::ScriptedPointer::CenterOf(twin));
            return twin;
        } catch (const engine::EngineError&) {
        }
    }
    // No twin can be reached, so the click is tried on the object first found.
    return found;
}

std::string Press(DriverSession& session, const Words& words) {
    engine::ScriptedPointer(session.runner).Click(Reachable(session.runner.Require(words[1])));
    return "ok";
}

// The click comes first so that the field has the focus when the characters arrive. TEXT is a
// single word to the driver, so a text with blanks must be quoted.
std::string Type(DriverSession& session, const Words& words) {
    engine::ScriptedPointer(session.runner).Click(session.runner.Require(words[1]));
    engine::ScriptedKeyboard(session.runner).Type(words[2]);
    return "ok";
}

// F11 belongs to the window, not to the game: it switches full screen as the real key does. The
// window system resizes the window a moment later: frames run until the drawing size has changed
// (going full screen; a window as big as the screen stays as it is) or is the one the window had
// before (coming back), a few seconds at most.
void ToggleFullScreen(DriverSession& session) {
    engine::Renderer* renderer = session.renderer;
    if (!renderer) throw engine::EngineError("no window to switch to full screen");
    // Read before the switch, since it decides which size to wait for and for how long.
    const bool leaving = renderer->fullScreen();
    const int width = renderer->width(), height = renderer->height();
    // The windowed size is kept in the session because coming back is a later command. Going from
    // 1280x720 to full screen stores 1280x720, and the way back waits for just that size.
    if (!leaving) {
        session.windowedWidth = width;
        session.windowedHeight = height;
    }
    renderer->ToggleFullScreen();
    const auto settled = [&] {
        if (leaving)
            return renderer->width() == session.windowedWidth && renderer->height() == session.windowedHeight;
        return renderer->width() != width || renderer->height() != height;
    };
    // The deadline is in real time, as the window system does not follow the game clock: 3 seconds
    // for coming back, 1 for going full screen. Reaching it is no error; the command still answers
    // ok.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(leaving ? 3 : 1);
    do {
        // The pause gives the window system time to act between steps. Each turn also steps the
        // game, so the game clock moves on during the switch.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        session.runner.Step();
    } while (!settled() && std::chrono::steady_clock::now() < deadline);
    // The frame after the size arrived lays the canvases out for it.
    session.runner.Step();
}

std::string Key(DriverSession& session, const Words& words) {
    if (words[1] == "F11") {
        ToggleFullScreen(session);
    } else {
        engine::ScriptedKeyboard(session.runner).Press(KeyNamed(words[1]));
    }
    return "ok";
}

// The four numbers are parsed before Drag is called, so a malformed one raises an error with no
// drag begun.
std::string Drag(DriverSession& session, const Words& words) {
    engine::ScriptedPointer(session.runner)
        .Drag({static_cast<float>(Number(words[1])), static_cast<float>(Number(words[2]))},
              {static_cast<float>(Number(words[3])), static_cast<float>(Number(words[4]))});
    return "ok";
}

std::string Hover(DriverSession& session, const Words& words) {
    engine::ScriptedPointer pointer(session.runner);
    pointer.MoveTo(engine::ScriptedPointer::CenterOf(session.runner.Require(words[1])));
    return "ok";
}

// Whole pixels, rounded: a centre at 100.4 and 250.7 answers "at 100 251".
std::string Where(DriverSession& session, const Words& words) {
    const engine::Vector2 centre = engine::ScriptedPointer::CenterOf(session.runner.Require(words[1]));
    return "at " + Fixed(centre.x, 0) + " " + Fixed(centre.y, 0);
}

std::string TextOf(DriverSession&, const Words& words) {
    const auto* text = RequireAny(words[1]).GetComponentInChildren<engine::Text>(true);
    if (!text) throw engine::NotFoundError("'" + words[1] + "' shows no text");
    return "text " + OneLine(text->text());
}

// A path that matches nothing is an error, so "false" means that the object exists but is not
// active.
std::string Active(DriverSession&, const Words& words) {
    return RequireAny(words[1]).activeInHierarchy() ? "true" : "false";
}

std::string Screenshot(DriverSession& session, const Words& words) {
    if (!session.renderer) throw engine::EngineError("no renderer to take a screenshot with");
    session.renderer->SaveScreenshot(words[1]);
    return "ok";
}

std::string SceneName(DriverSession&, const Words&) {
    return "scene " + engine::Engine::Current().scenes().GetActiveScene().name();
}

// The name counts as a word, so three words mean that SECONDS was given. The answer is game time:
// starting at 2.000 and reaching the object at 3.250 gives "ok 1.250". Running out of time is an
// error that names the limit as it was typed, or 30.
std::string WaitFor(DriverSession& session, const Words& words) {
    const double most = words.size() == 3 ? Number(words[2]) : kWaitForDefaultSeconds;
    if (most < 0) throw std::invalid_argument("cannot wait a negative time");
    const double from = session.runner.clock().Now();
    if (!session.runner.RunUntil([&] { return engine::ScriptedPointer::ClickWouldReach(words[1]); }, most)) {
        throw engine::EngineError(words[1] + " cannot be reached after " +
                                  (words.size() == 3 ? words[2] : Fixed(kWaitForDefaultSeconds, 0)) + " s");
    }
    return "ok " + Fixed(session.runner.clock().Now() - from, 3);
}

// The two numbers differ in unit: real time in milliseconds, then game time in seconds.
std::string Clock(DriverSession& session, const Words&) {
    const std::chrono::duration<double, std::milli> real = std::chrono::steady_clock::now() - session.started;
    return "clock " + Fixed(real.count(), 1) + ' ' + Fixed(session.runner.clock().Now(), 3);
}

std::string Help(DriverSession&, const Words&) {
    std::string line = "commands:";
    for (const DriverCommand& command : DriverCommands()) {
        if (command.name != "help") line.append(" ").append(command.name);
    }
    return line;
}

// Returns the answer only; the stops flag in the table is what makes Driver::Execute end the walk.
std::string Quit(DriverSession&, const Words&) { return "bye"; }

// The arguments text is more than help: Takes counts its words to accept or refuse a line, so it
// must agree with the words the function reads. A command added here is found by lookup and listed
// by help with no other change.
constexpr DriverCommand kCommands[] = {
    {.name = "wait", .arguments = "SECONDS", .does = "runs the game clock on", .answers = "ok", .run = Wait},
    {.name = "press",
     .arguments = "PATH",
     .does = "clicks the object with the pointer (of several sharing the path, the first a click reaches)",
     .answers = "ok",
     .run = Press},
    {.name = "type",
     .arguments = "PATH TEXT",
     .does = "clicks an input field and types TEXT",
     .answers = "ok",
     .run = Type},
    {.name = "key",
     .arguments = "NAME",
     .does = "presses a key (Return or Enter, Escape, Space, Backspace, Delete, Tab, Left, Right, Up, "
             "Down, Home, End, A to Z; F11 switches the window to full screen and back)",
     .answers = "ok",
     .run = Key},
    {.name = "drag",
     .arguments = "X1 Y1 X2 Y2",
     .does = "drags the pointer between window pixels",
     .answers = "ok",
     .run = Drag},
    {.name = "hover",
     .arguments = "PATH",
     .does = "moves the pointer over the object's centre without pressing",
     .answers = "ok",
     .run = Hover},
    {.name = "where",
     .arguments = "PATH",
     .does = "the object's centre in window pixels, where a click on it lands",
     .answers = "at <x> <y>",
     .run = Where},
    {.name = "text",
     .arguments = "PATH",
     .does = "the object's text (line breaks as \\n)",
     .answers = "text <one line>",
     .run = TextOf},
    {.name = "active",
     .arguments = "PATH",
     .does = "whether the object is active",
     .answers = "true | false",
     .run = Active},
    {.name = "screenshot",
     .arguments = "FILE",
     .does = "writes the current frame as a PNG",
     .answers = "ok",
     .run = Screenshot},
    {.name = "scene",
     .arguments = "",
     .does = "the loaded scene's name",
     .answers = "scene <name>",
     .run = SceneName},
    {.name = "waitfor",
     .arguments = "PATH [SECONDS]",
     .does = "runs the game clock until a click at the object would reach it (at most SECONDS, 30)",
     .answers = "ok <seconds waited>",
     .run = WaitFor},
    {.name = "clock",
     .arguments = "",
     .does = "real time since the process began and the game clock",
     .answers = "clock <ms> <game seconds>",
     .run = Clock},
    {.name = "help",
     .arguments = "",
     .does = "lists the other commands",
     .answers = "commands: <names>",
     .run = Help},
    {.name = "quit", .arguments = "", .does = "ends the walk", .answers = "bye", .run = Quit, .stops = true},
};

}  // namespace

// Gives "wait SECONDS", or the bare name when there are no arguments, without a trailing blank.
std::string DriverCommand::Usage() const {
    return arguments.empty() ? std::string(name) : std::string(name).append(" ").append(arguments);
}

// Counts the words of the pattern, those starting with a bracket as optional. "PATH [SECONDS]" has
// one of each and takes 1 or 2 words; "X1 Y1 X2 Y2" takes exactly 4; an empty pattern takes none.
// An optional argument must be written without blanks inside its brackets, or it would count as
// several.
bool DriverCommand::Takes(std::size_t count) const {
    std::size_t required = 0, optional = 0;
    // The header has no increment: the two inner loops move the index past blanks and then past a
    // word.
    for (std::size_t i = 0; i < arguments.size();) {
        while (i < arguments.size() && arguments[i] == ' ') ++i;
        if (i >= arguments.size()) break;
        ++(arguments[i] == '[' ? optional : required);
        while (i < arguments.size() && arguments[i] != ' ') ++i;
    }
    return count >= required && count <= required + optional;
}

std::span<const DriverCommand> DriverCommands() { return kCommands; }

// The pointer leads into the static table, so it stays valid for the whole run. Names must match
// exactly, case included.
const DriverCommand* FindDriverCommand(std::string_view name) {
    for (const DriverCommand& command : kCommands) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

// Carriage returns are dropped, so a CRLF break gives a single \n like a plain one.
std::string OneLine(std::string_view text) {
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            line += "\\n";
        } else if (c != '\r') {
            line += c;
        }
    }
    return line;
}

}  // namespace velkie
