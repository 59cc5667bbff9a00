#pragma once

#include <string>
#include <vector>

namespace AI {

// The request of one exchange with the chat service. Written as compact JSON with the field names
// as keys, in the order declared, non-ASCII text as UTF-8 (JsonRequest::ToJson).

struct Header {
    std::string app_id;
    std::string uid;
};

struct Chat {
    std::string domain;
    double temperature = 0;
    int max_tokens = 0;
};

struct Parameter {
    Chat chat;
};

struct Content {
    std::string role;
    std::string content;
};

struct Message {
    std::vector<Content> text;
};

struct Payload {
    Message message;
};

struct JsonRequest {
    Header header;
    Parameter parameter;
    Payload payload;

    /// The JSON text sent to the service. A number is written in its shortest exact form, with
    /// ".0" when it is whole (temperature 1 is "1.0"). Raises engine::EngineError for text that is
    /// not UTF-8.
    std::string ToJson() const;
};

}  // namespace AI
