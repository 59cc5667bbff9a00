/*
 * Reads script lines, runs the matching command and writes its answer. Execute splits a line into
 * words, looks the first one up in the command table, checks the word count and calls the command
 * on the session. A failure becomes an error answer, and the script goes on.
 */
#include "app/Driver.h"

#include <istream>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace velkie {
namespace {

// Words separated by blanks; "double quotes" keep blanks, \" and \\ inside them.
std::vector<std::string> Split(const std::string& line) {
    // For example, press "Main Menu/Play" gives two words, press and Main Menu/Play. A quote opens
    // a quoted word just at the word's start; later in a word it is an ordinary character. ""
    // gives an empty word, which still counts as an argument. Carriage returns count as blanks, so
    // lines ending in CRLF work too.
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string word;
        if (line[i] == '"') {
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                // The character after a backslash is taken as it is, so an escaped quote does not
                // end the word.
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

}  // namespace

Driver::Driver(engine::HeadlessRunner& runner, engine::Renderer* renderer,
               std::chrono::steady_clock::time_point started)
    : m_session{runner, renderer, started} {}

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
        // A blank line gets no answer.
        if (words.empty()) return true;
        const DriverCommand* command = FindDriverCommand(words[0]);
        if (!command) throw std::invalid_argument("unknown command '" + words[0] + "' (try help)");
        if (!command->Takes(words.size() - 1)) throw std::invalid_argument("usage: " + command->Usage());
        // The command finishes before its answer is written, so one that throws leaves no half
        // answer ahead of the error. std::endl flushes, so a program reading through a pipe gets
        // each answer at once.
        answers << command->run(m_session, words) << std::endl;
        return !command->stops;
    } catch (const std::exception& error) {
        answers << "error: " << OneLine(error.what()) << std::endl;
    }
    return true;
}

}  // namespace velkie
