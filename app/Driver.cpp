#include "app/Driver.h"

#include <charconv>
#include <cstdio>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <vector>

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

// Words separated by blanks; "double quotes" keep blanks, \" and \\ inside them.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string word;
        if (line[i] == '"') {
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                if (line[i] == '\\' && i + 1 < line.size()) ++i;
                word += line[i];
            }
            if (i >= line.size()) throw std::invalid_argument("a quote is not closed");
            ++i;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

double Number(const std::string& word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) {
        throw std::invalid_argument("'" + word + "' is not a number");
    }
    return value;
}

void Expect(const std::vector<std::string>& words, std::size_t count, const char* usage) {
    if (words.size() != count) throw std::invalid_argument(std::string("usage: ") + usage);
}

std::string OneLine(const std::string& text) {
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
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'A'));
    }
    throw std::invalid_argument("unknown key '" + name + "'");
}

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

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

Driver::Driver(engine::HeadlessRunner& runner, engine::Renderer* renderer,
               std::chrono::steady_clock::time_point started)
    : m_runner(runner), m_renderer(renderer), m_started(started) {}

int Driver::Run(std::istream& commands, std::ostream& answers) {
    std::string line;
    while (std::getline(commands, line)) {
        if (!Execute(line, answers)) break;
    }
    return 0;
}

bool Driver::Execute(const std::string& line, std::ostream& answers) {
    try {
        const std::vector<std::string> words = Split(line);
        if (words.empty()) return true;
        const std::string& command = words[0];
        if (command == "quit") {
            answers << "bye" << std::endl;
            return false;
        }
        if (command == "wait") {
            Expect(words, 2, "wait SECONDS");
            const double seconds = Number(words[1]);
            if (seconds < 0) throw std::invalid_argument("cannot wait a negative time");
            m_runner.RunFor(seconds);
            answers << "ok" << std::endl;
        } else if (command == "press") {
            Expect(words, 2, "press PATH");
            engine::ScriptedPointer(m_runner).Click(m_runner.Require(words[1]));
            answers << "ok" << std::endl;
        } else if (command == "type") {
            Expect(words, 3, "type PATH TEXT");
            engine::ScriptedPointer(m_runner).Click(m_runner.Require(words[1]));
            engine::ScriptedKeyboard(m_runner).Type(words[2]);
            answers << "ok" << std::endl;
        } else if (command == "key") {
            Expect(words, 2, "key NAME");
            engine::ScriptedKeyboard(m_runner).Press(KeyNamed(words[1]));
            answers << "ok" << std::endl;
        } else if (command == "drag") {
            Expect(words, 5, "drag X1 Y1 X2 Y2");
            engine::ScriptedPointer(m_runner).Drag(
                {static_cast<float>(Number(words[1])), static_cast<float>(Number(words[2]))},
                {static_cast<float>(Number(words[3])), static_cast<float>(Number(words[4]))});
            answers << "ok" << std::endl;
        } else if (command == "text") {
            Expect(words, 2, "text PATH");
            engine::GameObject* object = FindAny(words[1]);
            if (!object) throw engine::NotFoundError("no object '" + words[1] + "'");
            const auto* text = object->GetComponentInChildren<engine::Text>(true);
            if (!text) throw engine::NotFoundError("'" + words[1] + "' shows no text");
            answers << "text " << OneLine(text->text()) << std::endl;
        } else if (command == "active") {
            Expect(words, 2, "active PATH");
            engine::GameObject* object = FindAny(words[1]);
            if (!object) throw engine::NotFoundError("no object '" + words[1] + "'");
            answers << (object->activeInHierarchy() ? "true" : "false") << std::endl;
        } else if (command == "screenshot") {
            Expect(words, 2, "screenshot FILE");
            if (!m_renderer) throw engine::EngineError("no renderer to take a screenshot with");
            m_renderer->SaveScreenshot(words[1]);
            answers << "ok" << std::endl;
        } else if (command == "scene") {
            Expect(words, 1, "scene");
            answers << "scene " << engine::Engine::Current().scenes().GetActiveScene().name() << std::endl;
        } else if (command == "waitfor") {
            if (words.size() != 2 && words.size() != 3)
                throw std::invalid_argument("usage: waitfor PATH [SECONDS]");
            const double most = words.size() == 3 ? Number(words[2]) : 30;
            if (most < 0) throw std::invalid_argument("cannot wait a negative time");
            const double from = m_runner.clock().Now();
            if (!m_runner.RunUntil([&] { return engine::ScriptedPointer::ClickWouldReach(words[1]); },
                                   most)) {
                throw engine::EngineError(words[1] + " cannot be reached after " +
                                          (words.size() == 3 ? words[2] : std::string("30")) + " s");
            }
            answers << "ok " << Fixed(m_runner.clock().Now() - from, 3) << std::endl;
        } else if (command == "clock") {
            Expect(words, 1, "clock");
            const std::chrono::duration<double, std::milli> real =
                std::chrono::steady_clock::now() - m_started;
            answers << "clock " << Fixed(real.count(), 1) << ' ' << Fixed(m_runner.clock().Now(), 3)
                    << std::endl;
        } else if (command == "help") {
            answers << "commands: wait press type key drag text active screenshot scene waitfor clock quit"
                    << std::endl;
        } else {
            throw std::invalid_argument("unknown command '" + command + "' (try help)");
        }
    } catch (const std::exception& error) {
        answers << "error: " << OneLine(error.what()) << std::endl;
    }
    return true;
}

}  // namespace velkie
