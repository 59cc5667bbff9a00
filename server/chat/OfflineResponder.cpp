/*
 * Answers a chat request from the offline table, without a model. The player's question is taken
 * out of the prompt, the longest matching keyword picks the topic, a line not used lately is
 * drawn, its placeholders are filled from the clock, and the text goes to the sink in pieces. Text
 * is measured in code points throughout, through tables of byte offsets, so no character is cut in
 * half. The answers do not change after construction; the random generator and the lists of recent
 * lines do, and a mutex guards them because several session threads can share one responder.
 */
#include "server/chat/OfflineResponder.h"

#include <algorithm>
#include <ctime>

namespace server::chat {
namespace {

constexpr std::string_view kFullWidthColon = "：";
// Both lengths are in code points, not bytes, and the preamble's includes its final colon.
constexpr std::size_t kPreambleCodePoints = 172;
constexpr std::size_t kClosingCodePoints = 49;
// How many of a topic's latest lines are not drawn again (fewer for a topic with few lines).
constexpr std::size_t kRecentKept = 4;

// Byte offsets of each code point, and the end.
std::vector<std::size_t> CodePointOffsets(std::string_view text) {
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so any other byte starts a character.
        // "a月" gives 0 and 1, then the end, 4.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) offsets.push_back(i);
    }
    // With the end included, character i runs from offsets[i] to offsets[i + 1] and the count is
    // the size minus one, which is 0 for empty text.
    offsets.push_back(text.size());
    return offsets;
}

// Has to fold case just as the keywords were folded when parsed, or they would not match.
std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

bool IsPieceEnd(std::string_view character) {
    for (std::string_view mark : {"，", "。", "！", "？", "～", "…", "、", "；", "!", "?", ","}) {
        if (character == mark) return true;
    }
    return false;
}

std::string Weekday(int day) {
    static constexpr std::string_view kNames[] = {"日", "一", "二", "三", "四", "五", "六"};
    // Day 0 is Sunday, as in tm_wday.
    return "星期" + std::string(kNames[day % 7]);
}

std::string Period(int hour) {
    // Each range leaves out its upper hour: 11 is already noon. Hours 23 and 0 to 4 fall through
    // to the last return.
    if (hour >= 5 && hour < 11) return "早上";
    if (hour >= 11 && hour < 13) return "中午";
    if (hour >= 13 && hour < 18) return "下午";
    if (hour >= 18 && hour < 23) return "晚上";
    return "深夜";
}

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

// Tries the fixed lengths first, then looks for the wrapping by its marks, and otherwise takes the
// whole text as the question.
std::string QuestionOfPrompt(std::string_view prompt) {
    const std::vector<std::size_t> offsets = CodePointOffsets(prompt);
    const std::size_t count = offsets.size() - 1;
    const auto span = [&](std::size_t first, std::size_t last) {
        return std::string(prompt.substr(offsets[first], offsets[last] - offsets[first]));
    };
    // With 172 + 49 = 221 code points the question is empty; with 230 it is the 9 after the colon.
    // Going by position leaves a colon inside the question alone.
    if (count >= kPreambleCodePoints + kClosingCodePoints &&
        span(kPreambleCodePoints - 1, kPreambleCodePoints) == kFullWidthColon)
        return span(kPreambleCodePoints, count - kClosingCodePoints);
    // Wrapped in persona text of other lengths: after the preamble's colon, before a closing
    // that names the 30-character limit.
    const std::size_t colon = prompt.find(kFullWidthColon);
    if (colon == std::string_view::npos) return std::string(prompt);
    std::string_view rest = prompt.substr(colon + kFullWidthColon.size());
    const std::vector<std::size_t> restOffsets = CodePointOffsets(rest);
    const std::size_t restCount = restOffsets.size() - 1;
    if (restCount >= kClosingCodePoints) {
        const std::size_t closingStart = restOffsets[restCount - kClosingCodePoints];
        // Looks for "30" in the last 49 characters only; if it is not there, nothing is cut off
        // the end.
        if (rest.substr(closingStart).find("30") != std::string_view::npos)
            rest = rest.substr(0, closingStart);
    }
    return std::string(rest);
}

std::vector<std::string> SplitIntoPieces(std::string_view answer) {
    const std::vector<std::size_t> offsets = CodePointOffsets(answer);
    const std::size_t count = offsets.size() - 1;
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view character = answer.substr(offsets[i], offsets[i + 1] - offsets[i]);
        // A cut waits for the end of a run of marks: "好的，走吧！！" becomes "好的，" and "走吧！！". Reading
        // offsets[i + 2] is in range because i + 1 < count.
        const bool nextIsMark =
            i + 1 < count && IsPieceEnd(answer.substr(offsets[i + 1], offsets[i + 2] - offsets[i + 1]));
        if (IsPieceEnd(character) && !nextIsMark) {
            pieces.emplace_back(answer.substr(offsets[start], offsets[i + 1] - offsets[start]));
            start = i + 1;
        }
    }
    // Text after the last mark becomes a piece of its own.
    if (start < count) pieces.emplace_back(answer.substr(offsets[start]));
    if (pieces.size() == 1 && count >= 2) {
        // Half the characters, rounded down: "你好啊" gives "你" and "好啊".
        const std::size_t middle = offsets[count / 2];
        return {std::string(answer.substr(0, middle)), std::string(answer.substr(middle))};
    }
    return pieces;
}

AnswerMoment MomentAt(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    // Fills the caller's own tm, where localtime would share one buffer between the session
    // threads.
    localtime_r(&seconds, &local);
    return {TwoDigits(local.tm_hour) + ":" + TwoDigits(local.tm_min),
            std::to_string(local.tm_mon + 1) + "月" + std::to_string(local.tm_mday) + "日",
            Weekday(local.tm_wday), Period(local.tm_hour)};
}

OfflineResponder::OfflineResponder(OfflineAnswers answers, const Clock& clock, std::uint32_t seed)
    : m_answers(std::move(answers)), m_clock(clock), m_random(seed), m_recent(m_answers.Topics().size()) {}

// Compares the keywords of all topics by length. The test is strict, so the earlier topic keeps a
// tie, and a keyword of 4 characters beats one of 2 wherever it stands.
std::size_t OfflineResponder::TopicIndexFor(std::string_view question) const {
    const std::string lower = LowerAscii(question);
    const auto& topics = m_answers.Topics();
    std::size_t best = topics.size();
    std::size_t bestLength = 0;
    for (std::size_t i = 0; i < topics.size(); ++i) {
        for (const std::string& keyword : topics[i].keywords) {
            // In code points, so that a Chinese character, three bytes long, weighs no more than a
            // letter.
            const std::size_t length = CountCodePoints(keyword);
            if (length > bestLength && lower.find(keyword) != std::string::npos) {
                best = i;
                bestLength = length;
            }
        }
    }
    // Fallback returns a reference into this same vector, so the pointer difference is its index.
    if (best == topics.size()) return static_cast<std::size_t>(&m_answers.Fallback() - topics.data());
    return best;
}

const OfflineAnswers::Topic& OfflineResponder::TopicFor(std::string_view question) const {
    return m_answers.Topics()[TopicIndexFor(question)];
}

std::string OfflineResponder::Reply(std::string_view prompt) {
    const std::size_t topicIndex = TopicIndexFor(QuestionOfPrompt(prompt));
    const std::vector<std::string>& lines = m_answers.Topics()[topicIndex].answers;
    std::size_t chosen = 0;
    {
        // Covers the generator and the recent lists; the answers are read without it, as they stay
        // fixed.
        std::lock_guard lock(m_mutex);
        std::deque<std::size_t>& recent = m_recent[topicIndex];
        // At least one line stays free to draw: a topic with 3 lines holds back 2, one with a
        // single line none. Parse makes sure there is a line.
        const std::size_t kept = std::min(kRecentKept, lines.size() - 1);
        while (recent.size() > kept) recent.pop_front();
        // Draw among the lines not given lately.
        std::uniform_int_distribution<std::size_t> draw(0, lines.size() - 1 - recent.size());
        // A rank among the free lines, which the loop turns into an index. With 6 lines, 1 and 3
        // recent, and a draw of 2, the free ones are 0, 2, 4, 5 and the result is 4.
        chosen = draw(m_random);
        for (std::size_t candidate = 0; candidate < lines.size(); ++candidate) {
            if (std::find(recent.begin(), recent.end(), candidate) != recent.end()) continue;
            if (chosen == 0) {
                chosen = candidate;
                break;
            }
            --chosen;
        }
        recent.push_back(chosen);
        // Drops the oldest. With a single line kept is 0, so the line just added goes at once and
        // can be given again.
        if (recent.size() > kept) recent.pop_front();
    }
    return FillPlaceholders(lines[chosen], MomentAt(m_clock.Now()));
}

// The stopping flag is not read, as nothing here waits; the server's sink throws once the server
// is stopping, which ends the loop.
void OfflineResponder::Answer(const ChatRequest& request, const PieceSink& sink, const std::atomic<bool>&) {
    for (const std::string& piece : SplitIntoPieces(Reply(request.Question()))) sink(piece);
}

}  // namespace server::chat
