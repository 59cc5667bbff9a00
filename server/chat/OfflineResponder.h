#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "server/chat/ChatAnswerer.h"
#include "server/chat/OfflineAnswers.h"
#include "server/util/Clock.h"

namespace server::chat {

/// The player's own words in what the app sends: the app wraps the question in her persona
/// (a preamble ending in a full-width colon, then the question, then a closing instruction of
/// 49 characters that sets the 30-character limit). Text without that wrapping is the question.
std::string QuestionOfPrompt(std::string_view prompt);

/// An answer cut after its punctuation, so that it streams in several frames; an answer
/// without inner punctuation is cut in two.
std::vector<std::string> SplitIntoPieces(std::string_view answer);

/// The placeholders' values at `time`, in the server's local time zone.
AnswerMoment MomentAt(std::chrono::system_clock::time_point time);

/// Her answers without a model: the topic whose longest keyword in the question is longest
/// (the earlier topic on a tie, the fallback when none matches), and a line of it drawn at
/// random but never one of the last few given for that topic, so a question asked twice gets
/// another line.
class OfflineResponder final : public ChatAnswerer {
public:
    OfflineResponder(OfflineAnswers answers, const Clock& clock, std::uint32_t seed = std::random_device{}());

    /// The answer to what the app sent, placeholders filled.
    std::string Reply(std::string_view prompt);
    const OfflineAnswers::Topic& TopicFor(std::string_view question) const;
    const OfflineAnswers& Answers() const { return m_answers; }

    void Answer(const ChatRequest& request, const PieceSink& sink,
                const std::atomic<bool>& stopping) override;
    std::string_view Name() const override { return "offline"; }

private:
    std::size_t TopicIndexFor(std::string_view question) const;

    OfflineAnswers m_answers;
    const Clock& m_clock;
    std::mutex m_mutex;
    std::mt19937 m_random;
    std::vector<std::deque<std::size_t>> m_recent;  ///< per topic, the lines given last
};

}  // namespace server::chat
