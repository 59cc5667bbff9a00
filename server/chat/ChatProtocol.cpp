/*
 * Parses the JSON of a chat request and builds the JSON frames of its answer. ParseChatRequest
 * takes the document apart with Member and Text, which raise ChatRequestError naming the part at
 * fault. An AnswerFrames object carries the sequence number and token count from frame to frame,
 * so it serves one answer: frames must be built in sending order, with Last called once at the
 * end.
 */
#include "server/chat/ChatProtocol.h"

#include <nlohmann/json.hpp>

namespace server::chat {
namespace {

using Json = nlohmann::ordered_json;

// Invalid UTF-8 is replaced, where the library's default would throw; a piece cut in the middle of
// a character still gives a frame.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The result refers into `object`, so the parsed document must outlive it.
const nlohmann::json& Member(const nlohmann::json& object, const char* name, const char* where) {
    if (!object.is_object() || !object.contains(name))
        throw ChatRequestError(std::string("the request has no ") + where);
    return object.at(name);
}

std::string Text(const nlohmann::json& value, const char* where) {
    if (!value.is_string()) throw ChatRequestError(std::string(where) + " must be a text");
    return value.get<std::string>();
}

}  // namespace

ChatRequest ParseChatRequest(std::string_view text) {
    // With exceptions turned off, malformed JSON comes back as a discarded value.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw ChatRequestError("the request is not a JSON object");
    ChatRequest request;
    const nlohmann::json& header = Member(json, "header", "header");
    request.appId = Text(Member(header, "app_id", "header.app_id"), "header.app_id");
    if (header.contains("uid")) request.uid = Text(header.at("uid"), "header.uid");

    // `contains` is false on anything but an object, so a `parameter` or `chat` of another type is
    // passed over, not refused.
    if (json.contains("parameter") && json.at("parameter").contains("chat")) {
        const nlohmann::json& chat = json.at("parameter").at("chat");
        if (chat.contains("temperature") && chat.at("temperature").is_number())
            request.temperature = chat.at("temperature").get<double>();
        // Settings of the wrong type stay unset: a max_tokens of 256 is taken, while 256.0 or
        // "256" is ignored.
        if (chat.contains("max_tokens") && chat.at("max_tokens").is_number_integer())
            request.maxTokens = chat.at("max_tokens").get<int>();
    }

    const nlohmann::json& list =
        Member(Member(Member(json, "payload", "payload"), "message", "payload.message"), "text",
               "payload.message.text");
    // An empty list must stop here, because back() below and Question() need at least one turn.
    if (!list.is_array() || list.empty())
        throw ChatRequestError("payload.message.text must be a list of at least one message");
    for (const nlohmann::json& turn : list) {
        request.turns.push_back(
            {Text(Member(turn, "role", "role in payload.message.text"), "role"),
             Text(Member(turn, "content", "content in payload.message.text"), "content")});
    }
    if (request.turns.back().role != "user")
        throw ChatRequestError("the last message of payload.message.text must be the user's");
    return request;
}

std::size_t CountCodePoints(std::string_view text) {
    std::size_t count = 0;
    for (const unsigned char c : text) {
        // Bytes of the form 10xxxxxx continue a character and are skipped: "né" is the three bytes
        // 6E C3 A9 and counts as 2.
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

AnswerFrames::AnswerFrames(std::string sid, std::size_t questionTokens)
    : m_sid(std::move(sid)), m_questionTokens(questionTokens) {}

std::string AnswerFrames::Piece(std::string_view content) {
    // m_seq is read before Frame advances it, so only the first frame gets 0. An answer made of
    // Last alone is a single frame with seq 0 and status 2.
    return Frame(m_seq == 0 ? 0 : 1, content, false);
}

std::string AnswerFrames::Last(std::string_view content) { return Frame(2, content, true); }

std::string AnswerFrames::Frame(int status, std::string_view content, bool last) {
    // Added before the usage block is built, so the last content counts too: a question of 5 and
    // contents of 3 and 4 give completion 7 and total 12.
    m_answerTokens += CountCodePoints(content);
    Json payload{{"choices",
                  {{"status", status},
                   {"seq", m_seq++},
                   {"text", Json::array({{{"content", content}, {"role", "assistant"}, {"index", 0}}})}}}};
    if (last)
        payload["usage"] = {{"text",
                             {{"question_tokens", m_questionTokens},
                              {"prompt_tokens", m_questionTokens},
                              {"completion_tokens", m_answerTokens},
                              {"total_tokens", m_questionTokens + m_answerTokens}}}};
    return Dump(Json{{"header", {{"code", 0}, {"message", "Success"}, {"sid", m_sid}, {"status", status}}},
                     {"payload", std::move(payload)}});
}

// Static, so a request that could not be parsed can be answered without an AnswerFrames object.
std::string AnswerFrames::Error(std::string_view sid, ChatErrorCode code, std::string_view message) {
    return Dump(Json{
        {"header", {{"code", static_cast<int>(code)}, {"message", message}, {"sid", sid}, {"status", 2}}}});
}

}  // namespace server::chat
