#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace server::chat {

/// A file of offline answers that cannot be used; the message names the file and line.
class OfflineAnswersError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Her offline lines, by topic, as server/data/chat-answers.txt holds them:
///     [topic]          a topic; "fallback" is the one used when no keyword matches
///     ? word word      keywords (any number of such lines)
///     text             an answer, at most kMaxAnswerCodePoints once its placeholders are filled
/// Placeholders: {time} {date} {weekday} {period}.
class OfflineAnswers {
public:
    static constexpr std::size_t kMaxAnswerCodePoints = 30;

    struct Topic {
        std::string name;
        std::vector<std::string> keywords;  ///< ASCII letters in lower case
        std::vector<std::string> answers;
    };

    /// Raises OfflineAnswersError for an answer outside a topic, one too long, an unknown
    /// placeholder, a topic without answers or keywords (but the fallback), a topic twice, or
    /// no fallback.
    static OfflineAnswers Parse(std::string_view text, const std::string& source);
    /// The lines built into the server (the data file, compiled in).
    static OfflineAnswers BuiltIn();
    /// Reads a file; raises OfflineAnswersError when it cannot be read or used.
    static OfflineAnswers Load(const std::string& path);

    const std::vector<Topic>& Topics() const { return m_topics; }
    const Topic& Fallback() const { return m_topics[m_fallback]; }
    std::size_t AnswerCount() const;

private:
    std::vector<Topic> m_topics;
    std::size_t m_fallback = 0;
};

/// What the placeholders become at one moment.
struct AnswerMoment {
    std::string time;     ///< "14:05"
    std::string date;     ///< "12月26日"
    std::string weekday;  ///< "星期六"
    std::string period;   ///< "下午"
};
/// Fills the placeholders; raises OfflineAnswersError for an unknown one.
std::string FillPlaceholders(std::string_view answer, const AnswerMoment& moment);

}  // namespace server::chat
