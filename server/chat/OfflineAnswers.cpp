/*
 * Turns a text of topics, keywords and answers into the table the offline responder draws from,
 * and fills the placeholders in an answer. BuiltIn and Load differ in where the text comes from;
 * both hand it to Parse, which refuses the whole text at the first error. FillPlaceholders serves
 * twice: Parse calls it with the widest values to check names and length, and the responder calls
 * it with the current time. A bad placeholder thus shows when the text is loaded, not in the
 * middle of a chat.
 */
#include "server/chat/OfflineAnswers.h"

#include <fstream>
#include <iterator>
#include <set>

#include "server/chat/ChatProtocol.h"

namespace server::chat {

// The extern is needed: a const at namespace scope is otherwise local to its translation unit and
// would need a value here.
extern const char* const kBuiltInChatAnswers;

namespace {

// The longest text each placeholder becomes.
const AnswerMoment kWidestMoment{"23:59", "12月31日", "星期三", "深夜"};

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    // The '\r' is what a CRLF line keeps after the split at '\n'.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // The bytes of multi-byte UTF-8 characters lie outside A to Z, so Chinese text passes
        // unchanged.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

}  // namespace

// Copies the text between placeholders and replaces each one. For "It is {time}." with 14:05, open
// is 6, close is 11, at becomes 12, and the "." is added after the loop. A '}' with no '{' before
// it is copied as text.
std::string FillPlaceholders(std::string_view answer, const AnswerMoment& moment) {
    std::string filled;
    std::size_t at = 0;
    while (at < answer.size()) {
        const std::size_t open = answer.find('{', at);
        if (open == std::string_view::npos) break;
        const std::size_t close = answer.find('}', open);
        if (close == std::string_view::npos) throw OfflineAnswersError("a '{' without its '}'");
        filled.append(answer.substr(at, open - at));
        const std::string_view name = answer.substr(open + 1, close - open - 1);
        if (name == "time")
            filled += moment.time;
        else if (name == "date")
            filled += moment.date;
        else if (name == "weekday")
            filled += moment.weekday;
        else if (name == "period")
            filled += moment.period;
        else
            throw OfflineAnswersError("unknown placeholder {" + std::string(name) + "}");
        at = close + 1;
    }
    filled.append(answer.substr(at));
    return filled;
}

OfflineAnswers OfflineAnswers::Parse(std::string_view text, const std::string& source) {
    OfflineAnswers answers;
    std::set<std::string> names;
    bool haveFallback = false;
    std::size_t lineNumber = 0;
    // Returns the error and leaves the throw to the caller. It reads lineNumber when called, so
    // the message names the current line.
    const auto fail = [&](const std::string& why) {
        return OfflineAnswersError(source + ":" + std::to_string(lineNumber) + ": " + why);
    };
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        // Drops the line with its '\n', or the rest of the text when the last line has none;
        // either way the loop moves on.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            // The size test refuses "[]", a topic without a name.
            if (line.back() != ']' || line.size() < 3) throw fail("a topic is written [name]");
            std::string name(line.substr(1, line.size() - 2));
            if (!names.insert(name).second) throw fail("the topic [" + name + "] is there twice");
            if (name == "fallback") {
                haveFallback = true;
                // The index the topic gets from the push_back below.
                answers.m_fallback = answers.m_topics.size();
            }
            answers.m_topics.push_back({std::move(name), {}, {}});
            continue;
        }
        if (answers.m_topics.empty()) throw fail("a line before the first [topic]");
        Topic& topic = answers.m_topics.back();
        // A line that is a lone "?" adds no keywords. A '?' with text right behind it is an
        // answer.
        if (line.starts_with("? ") || line == "?") {
            if (topic.name == "fallback") throw fail("the fallback has no keywords");
            std::string_view words = line.substr(1);
            while (!(words = Trim(words)).empty()) {
                const std::size_t space = words.find_first_of(" \t");
                topic.keywords.push_back(LowerAscii(words.substr(0, space)));
                // Leaves the separator in place; the Trim in the loop condition removes it.
                words.remove_prefix(space == std::string_view::npos ? words.size() : space);
            }
            continue;
        }
        std::string widest;
        try {
            widest = FillPlaceholders(line, kWidestMoment);
        } catch (const OfflineAnswersError& error) {
            // Thrown again to add the source and line number, which FillPlaceholders does not
            // know.
            throw fail(error.what());
        }
        // Measured after filling: "{date}" counts as the 6 characters of "12月31日". 30 pass, 31 do
        // not.
        if (CountCodePoints(widest) > kMaxAnswerCodePoints)
            throw fail("the answer is longer than " + std::to_string(kMaxAnswerCodePoints) + " characters");
        // Stored with its placeholders, which are filled anew for each reply.
        topic.answers.emplace_back(line);
    }
    // Without this check m_fallback would stay 0 and the first topic would pass for the fallback.
    if (!haveFallback) throw OfflineAnswersError(source + ": there is no [fallback] topic");
    for (const Topic& topic : answers.m_topics) {
        // The responder relies on this: it computes the number of lines minus one, which would
        // wrap around for an empty topic.
        if (topic.answers.empty())
            throw OfflineAnswersError(source + ": [" + topic.name + "] has no answers");
        if (topic.keywords.empty() && topic.name != "fallback")
            throw OfflineAnswersError(source + ": [" + topic.name + "] has no keywords");
    }
    return answers;
}

OfflineAnswers OfflineAnswers::BuiltIn() { return Parse(kBuiltInChatAnswers, "the built-in chat answers"); }

OfflineAnswers OfflineAnswers::Load(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream.is_open()) throw OfflineAnswersError("cannot read the chat answers file " + path);
    // The extra parentheses keep this from being read as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // Tells a failed read from the normal end of the file, which does not set bad.
    if (stream.bad()) throw OfflineAnswersError("cannot read the chat answers file " + path);
    return Parse(text, path);
}

std::size_t OfflineAnswers::AnswerCount() const {
    std::size_t count = 0;
    for (const Topic& topic : m_topics) count += topic.answers.size();
    return count;
}

}  // namespace server::chat
