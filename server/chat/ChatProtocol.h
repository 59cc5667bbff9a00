#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace server::chat {

/// header.code of the frames that end an exchange with an error.
enum class ChatErrorCode : int {
    InvalidRequest = 10001,  ///< the request is not the chat JSON
    UnknownAppId = 10002,    ///< header.app_id is not this server's application
    NoAnswer = 10003,        ///< the answer's source failed (the upstream model, say)
};

struct ChatTurn {
    std::string role;
    std::string content;
};

/// What the app sends:
/// {"header":{"app_id","uid"},"parameter":{"chat":{...}},"payload":{"message":{"text":[...]}}}.
struct ChatRequest {
    std::string appId;
    std::string uid;
    std::vector<ChatTurn> turns;  ///< at least one; the last is the user's question
    std::optional<double> temperature;
    std::optional<int> maxTokens;

    const std::string& Question() const { return turns.back().content; }
};

class ChatRequestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads a request; raises ChatRequestError saying what is missing or of the wrong type.
ChatRequest ParseChatRequest(std::string_view text);

/// Tokens as the usage block counts them: one per code point, a rough and honest measure.
std::size_t CountCodePoints(std::string_view text);

/// The frames of one answer, numbered as they go. The first frame carries status 0, the middle
/// ones 1, the last 2 (with the usage block).
class AnswerFrames {
public:
    AnswerFrames(std::string sid, std::size_t questionTokens);

    std::string Piece(std::string_view content);
    std::string Last(std::string_view content);
    /// An error ends the exchange: header.code non-zero, status 2, no payload.
    static std::string Error(std::string_view sid, ChatErrorCode code, std::string_view message);

private:
    std::string Frame(int status, std::string_view content, bool last);

    std::string m_sid;
    std::size_t m_questionTokens;
    std::size_t m_answerTokens = 0;
    int m_seq = 0;
};

}  // namespace server::chat
