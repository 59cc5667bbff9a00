#pragma once

#include <string>

#include "server/account/Tokens.h"

namespace server {

/// The game server's messages: JSON objects with a "type". "Connectivity" with a "token" is
/// answered {"status":"success"} exactly while the token is live, else {"status":"failure"}
/// with a "message"; so is anything that is not such a message.
class GameSession {
public:
    explicit GameSession(Tokens& tokens) : m_tokens(tokens) {}
    std::string Answer(const std::string& message);

private:
    Tokens& m_tokens;
};

}  // namespace server
