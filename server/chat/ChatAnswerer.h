#pragma once

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string_view>

#include "server/chat/ChatProtocol.h"

namespace server::chat {

/// Takes each piece of an answer as it is ready; it raises when the piece cannot be delivered
/// (the player's connection is gone), which ends the answer.
using PieceSink = std::function<void(std::string_view piece)>;

/// The answer could not be had; the message says why and names no secret.
class ChatAnswerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Where the chat endpoint's answers come from. Called on a connection's own thread, several at once.
class ChatAnswerer {
public:
    virtual ~ChatAnswerer() = default;
    /// Streams the answer to `request` into `sink`, piece by piece, and returns when it is
    /// whole. Raises ChatAnswerError; gives up soon once `stopping` is set.
    virtual void Answer(const ChatRequest& request, const PieceSink& sink,
                        const std::atomic<bool>& stopping) = 0;
    /// "offline" or "upstream", for the log.
    virtual std::string_view Name() const = 0;
};

}  // namespace server::chat
