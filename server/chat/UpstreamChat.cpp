/*
 * Posts a chat request to an HTTP endpoint with libcurl and relays the reply to a sink. Answer
 * builds the JSON body, runs one blocking transfer and judges its outcome; meanwhile the callbacks
 * share one Transfer record on Answer's stack. The header callback picks the path: event-stream
 * bytes go through CompletionStreamReader, which cuts them into lines and calls the sink as they
 * come, while any other body is collected and parsed after the transfer. A body callback that
 * fails stores a text in the record and stops the transfer, and Answer raises that text as
 * ChatAnswerError.
 */
#include "server/chat/UpstreamChat.h"

#include <curl/curl.h>

#include <memory>
#include <nlohmann/json.hpp>

namespace server::chat {
namespace {

// What one transfer carries between libcurl's callbacks.
struct Transfer {
    CompletionStreamReader reader;
    const std::atomic<bool>& stopping;
    bool streamed = false;  // the answer is text/event-stream
    std::string body;       // a whole body otherwise, kept to its first bytes
    std::string failure;    // why a callback gave up
    static constexpr std::size_t kMaxBody = 1 << 20;
};

// Runs once per header line, before the body, so OnBody already knows which path to take. The line
// is lower-cased because header names and media types ignore case.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    std::string line(data, size * count);
    for (char& c : line) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (line.starts_with("content-type:") && line.find("text/event-stream") != std::string::npos)
        transfer.streamed = true;
    return size * count;
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::string_view bytes(data, size * count);
    if (!transfer.streamed) {
        // Tested before appending, so the kept body never passes the limit. Returning 0 for a
        // non-empty chunk makes libcurl end the transfer with a write error.
        if (transfer.body.size() + bytes.size() > Transfer::kMaxBody) {
            transfer.failure = "the upstream's answer is larger than 1 MiB";
            return 0;
        }
        transfer.body.append(bytes);
        return bytes.size();
    }
    // An exception must not unwind through libcurl's C frames, so its text is stored and raised
    // again by Answer. This covers the sink too, which runs inside Feed.
    try {
        transfer.reader.Feed(bytes);
    } catch (const std::exception& error) {
        transfer.failure = error.what();
        return 0;
    }
    return bytes.size();
}

// A non-zero return aborts the transfer. libcurl also calls this while no data arrives, so a
// silent upstream does not hold up a stop.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stopping.load() ? 1 : 0;
}

struct CurlFree {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// The message of an OpenAI-style error body, or its first bytes.
std::string ErrorText(const std::string& body) {
    // With exceptions off, a body that is not JSON gives a discarded value, fails is_object and
    // falls through to the raw text.
    const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_object() && json.contains("error")) {
        const nlohmann::json& error = json.at("error");
        if (error.is_object() && error.contains("message") && error.at("message").is_string())
            return error.at("message").get<std::string>();
        if (error.is_string()) return error.get<std::string>();
    }
    return body.substr(0, 200);
}

}  // namespace

// Keeps an unfinished line until its end arrives: "data: [DO" waits in m_pending, and a later
// "NE]\n" completes it. Lines after the end of the answer are not read.
void CompletionStreamReader::Feed(std::string_view bytes) {
    m_pending.append(bytes);
    std::size_t end;
    while (!m_done && (end = m_pending.find('\n')) != std::string::npos) {
        std::string line = m_pending.substr(0, end);
        m_pending.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Line(line);
    }
    // Complete lines are already taken out of an answer still running, so the limit applies to one
    // unfinished line and not to the whole stream.
    if (m_pending.size() > (1 << 20)) throw ChatAnswerError("an upstream event is longer than 1 MiB");
}

void CompletionStreamReader::Line(std::string_view line) {
    if (!line.starts_with("data:")) return;  // comments, event names, ids
    line.remove_prefix(5);
    if (line.starts_with(' ')) line.remove_prefix(1);
    // The end mark is not JSON, so it has to be recognised before the parse below would reject it.
    if (line == "[DONE]") {
        m_done = true;
        return;
    }
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_discarded() || !event.is_object())
        throw ChatAnswerError("the upstream sent an event that is not JSON");
    if (event.contains("error"))
        throw ChatAnswerError("the upstream reported: " + ErrorText(std::string(line)));
    // An event without choices, such as one that only reports token usage, is skipped and not
    // treated as an error.
    if (!event.contains("choices") || !event.at("choices").is_array() || event.at("choices").empty()) return;
    const nlohmann::json& choice = event.at("choices").at(0);
    if (choice.contains("delta") && choice.at("delta").is_object()) {
        const nlohmann::json& delta = choice.at("delta");
        if (delta.contains("content") && delta.at("content").is_string()) {
            const std::string content = delta.at("content").get<std::string>();
            if (!content.empty()) {
                m_sink(content);
                ++m_pieces;
            }
        }
    }
    // A finish reason also ends the answer, for upstreams that send no [DONE]. It is null in the
    // events before the last, hence the string test, and it comes after the content so that a
    // piece in the same event is still relayed.
    if (choice.contains("finish_reason") && choice.at("finish_reason").is_string()) m_done = true;
}

UpstreamChat::UpstreamChat(std::string url, std::string model, std::string key, std::chrono::seconds timeout,
                           Log& log)
    : m_url(std::move(url)),
      m_model(std::move(model)),
      m_key(std::move(key)),
      m_timeout(timeout),
      m_log(log) {}

std::string UpstreamChat::RequestBody(const ChatRequest& request) const {
    nlohmann::ordered_json messages = nlohmann::ordered_json::array();
    for (const ChatTurn& turn : request.turns)
        messages.push_back({{"role", turn.role}, {"content", turn.content}});
    nlohmann::ordered_json body{{"model", m_model.empty() ? "default" : m_model},
                                {"messages", std::move(messages)},
                                {"stream", true}};
    // Left out when not set, so the upstream applies its own default.
    if (request.temperature) body["temperature"] = *request.temperature;
    if (request.maxTokens) body["max_tokens"] = *request.maxTokens;
    // Invalid UTF-8 in a message is replaced with U+FFFD; the default handler would throw.
    return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void UpstreamChat::Answer(const ChatRequest& request, const PieceSink& sink,
                          const std::atomic<bool>& stopping) {
    const std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
    if (!curl) throw ChatAnswerError("the upstream request could not be set up");
    // Holds references to sink and stopping, which must outlive the transfer; they do, as
    // curl_easy_perform returns before Answer does.
    Transfer transfer{CompletionStreamReader(sink), stopping, false, {}, {}};
    const std::string body = RequestBody(request);
    curl_slist* rawHeaders = curl_slist_append(nullptr, "Content-Type: application/json");
    rawHeaders = curl_slist_append(rawHeaders, "Accept: text/event-stream");
    if (!m_key.empty())
        rawHeaders = curl_slist_append(rawHeaders, ("Authorization: Bearer " + m_key).c_str());
    const std::unique_ptr<curl_slist, CurlFree> headers(rawHeaders);
    CURL* handle = curl.get();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(handle, CURLOPT_URL, m_url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed, so a 302 ends up in the status check below as a failure.
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which is unsuitable in a process with
    // several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    // libcurl keeps only the pointer, so body must stay alive and unchanged until the transfer
    // ends.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    // Limits the whole transfer, streaming included: 120 s becomes 120000 ms, and an answer still
    // running then is cut off.
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(m_timeout.count() * 1000));
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, 10'000L);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    // Progress reports are off by default, and OnProgress would not be called without this.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
    const CURLcode result = curl_easy_perform(handle);
    // Comes before the curl result, which would only say that writing failed and hide the
    // callback's reason.
    if (!transfer.failure.empty()) throw ChatAnswerError(transfer.failure);
    if (result != CURLE_OK) {
        if (stopping.load()) throw ChatAnswerError("the server is stopping");
        throw ChatAnswerError(std::string("the upstream cannot be reached: ") +
                              (errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(result)));
    }
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    if (status != 200) {
        const std::string reason = ErrorText(transfer.body);
        m_log.Warning("chat upstream answered HTTP " + std::to_string(status));
        throw ChatAnswerError("the upstream answered HTTP " + std::to_string(status) +
                              (reason.empty() ? "" : ": " + reason));
    }
    // The pieces have already gone to the sink. A connection can close normally halfway through an
    // answer, so only the reader can tell whether it was complete.
    if (transfer.streamed) {
        if (!transfer.reader.Done())
            throw ChatAnswerError("the upstream's stream ended before its answer did");
        return;
    }
    // Not streamed: {"choices":[{"message":{"content":"..."}}]}.
    const nlohmann::json json = nlohmann::json::parse(transfer.body, nullptr, false);
    // The order matters: each test makes the at() calls of the next ones valid.
    if (!json.is_object() || !json.contains("choices") || !json.at("choices").is_array() ||
        json.at("choices").empty() || !json.at("choices").at(0).contains("message") ||
        !json.at("choices").at(0).at("message").contains("content") ||
        !json.at("choices").at(0).at("message").at("content").is_string())
        throw ChatAnswerError("the upstream's answer is not a chat completion");
    sink(json.at("choices").at(0).at("message").at("content").get<std::string>());
}

}  // namespace server::chat
