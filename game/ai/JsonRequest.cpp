/*
 * Turns the request structs into the compact JSON text sent to the chat service.
 */
#include "game/ai/JsonRequest.h"

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"

namespace AI {

std::string JsonRequest::ToJson() const {
    // ordered_json keeps the keys in the order they are added: the declaration order.
    using Json = nlohmann::ordered_json;
    // Made an array explicitly, so that a request without messages gives [] and not null.
    Json texts = Json::array();
    for (const Content& item : payload.message.text) {
        Json content;
        content["role"] = item.role;
        content["content"] = item.content;
        texts.push_back(std::move(content));
    }
    Json document;
    // Indexing an absent key creates it, and a null value becomes an object, so the nesting needs
    // no setup.
    document["header"]["app_id"] = header.app_id;
    document["header"]["uid"] = header.uid;
    document["parameter"]["chat"]["domain"] = parameter.chat.domain;
    document["parameter"]["chat"]["temperature"] = parameter.chat.temperature;
    document["parameter"]["chat"]["max_tokens"] = parameter.chat.max_tokens;
    document["payload"]["message"]["text"] = std::move(texts);
    try {
        // dump raises on text that is not valid UTF-8; callers see that as engine::EngineError.
        return document.dump();
    } catch (const nlohmann::json::exception& error) {
        throw engine::EngineError(std::string("The chat request cannot be written: ") + error.what());
    }
}

}  // namespace AI
