// What the chat endpoint reads from a player before any answer, over any bytes: the request
// message (only ChatRequestError refuses it, and a read one has a user's question last) and the
// upgrade's target and Host header (the signed-address check refuses them with a reason and never
// raises). Input: the request, then a byte 0xFE and the target, then 0xFE and the Host header.

#include <string>

#include "fuzz/FuzzTarget.h"
#include "server/chat/ChatProtocol.h"
#include "server/chat/ChatSignature.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::AsText(data, size);
    const std::size_t first = input.find('\xFE');
    const std::string_view request = input.substr(0, first);
    std::string_view target = first == std::string_view::npos ? std::string_view() : input.substr(first + 1);
    std::string_view host;
    if (const std::size_t second = target.find('\xFE'); second != std::string_view::npos) {
        host = target.substr(second + 1);
        target = target.substr(0, second);
    }

    try {
        const server::chat::ChatRequest parsed = server::chat::ParseChatRequest(request);
        fuzz::Require(!parsed.turns.empty() && parsed.turns.back().role == "user",
                      "a request without a question");
    } catch (const server::chat::ChatRequestError&) {
    }

    server::ChatConfig config;
    config.appId = "5f3c2a1b";
    config.apiKey = "0123456789abcdef0123456789abcdef";
    config.apiSecret = "Zm9vYmFyYmF6cXV4K3NlY3JldC8xMjM=";
    const auto refusal = server::chat::CheckSignedAddress(
        {"GET", target, "HTTP/1.1", host}, config,
        std::chrono::system_clock::time_point(std::chrono::seconds(1'767'225'600)));
    if (refusal) {
        fuzz::Require(!refusal->empty(), "a refusal without a reason");
        fuzz::Require(refusal->find(config.apiSecret) == std::string::npos, "the secret in a refusal");
    }
    return 0;
}
