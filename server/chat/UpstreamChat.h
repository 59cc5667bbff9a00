#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "server/chat/ChatAnswerer.h"
#include "server/util/Log.h"

namespace server::chat {

/// Reads the server-sent events of a streamed chat completion ("data: {json}" lines, "data:
/// [DONE]" at the end), fed in any cuts; hands each delta's content on as it completes.
class CompletionStreamReader {
public:
    explicit CompletionStreamReader(const PieceSink& sink) : m_sink(sink) {}
    /// Raises ChatAnswerError for an event that is not JSON or that carries an error.
    void Feed(std::string_view bytes);
    bool Done() const { return m_done; }
    /// Pieces handed on so far.
    std::size_t Pieces() const { return m_pieces; }

private:
    void Line(std::string_view line);

    const PieceSink& m_sink;
    std::string m_pending;
    bool m_done = false;
    std::size_t m_pieces = 0;
};

/// Answers through an OpenAI-compatible chat-completions endpoint (a local model server, say):
/// the request's messages are posted with "stream": true and each piece of the streamed answer
/// is relayed as it comes. A JSON answer that is not streamed is relayed whole.
class UpstreamChat final : public ChatAnswerer {
public:
    UpstreamChat(std::string url, std::string model, std::string key, std::chrono::seconds timeout, Log& log);

    void Answer(const ChatRequest& request, const PieceSink& sink,
                const std::atomic<bool>& stopping) override;
    std::string_view Name() const override { return "upstream"; }

    /// The body posted for `request`.
    std::string RequestBody(const ChatRequest& request) const;

private:
    std::string m_url;
    std::string m_model;
    std::string m_key;
    std::chrono::seconds m_timeout;
    Log& m_log;
};

}  // namespace server::chat
