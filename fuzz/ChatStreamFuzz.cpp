// The chat endpoint's reader of an upstream's server-sent events, over any stream cut into any
// reads: the pieces it hands on, and whether it ends or refuses, do not depend on where the reads
// were cut, and it raises nothing but ChatAnswerError. Input: a byte 0xFE starts a new read.

#include <optional>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "server/chat/UpstreamChat.h"

namespace {

using server::chat::ChatAnswerError;
using server::chat::CompletionStreamReader;

struct Outcome {
    std::vector<std::string> pieces;
    bool done = false;
    bool refused = false;
};

Outcome Feed(const std::vector<std::string_view>& reads) {
    Outcome outcome;
    const server::chat::PieceSink sink = [&](std::string_view piece) { outcome.pieces.emplace_back(piece); };
    CompletionStreamReader reader(sink);
    try {
        for (std::string_view read : reads) {
            reader.Feed(read);
            if (reader.Done()) break;
        }
    } catch (const ChatAnswerError&) {
        outcome.refused = true;
    }
    outcome.done = reader.Done();
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::AsText(data, size);
    std::vector<std::string_view> reads;
    std::string whole;
    for (std::size_t start = 0;;) {
        const std::size_t cut = input.find('\xFE', start);
        reads.push_back(input.substr(start, cut == std::string_view::npos ? cut : cut - start));
        whole.append(reads.back());
        if (cut == std::string_view::npos) break;
        start = cut + 1;
    }
    const Outcome cutUp = Feed(reads);
    const Outcome inOne = Feed({whole});
    fuzz::Require(cutUp.pieces == inOne.pieces, "the pieces depend on where the reads were cut");
    fuzz::Require(cutUp.done == inOne.done, "the end depends on where the reads were cut");
    fuzz::Require(cutUp.refused == inOne.refused, "a refusal depends on where the reads were cut");
    for (const std::string& piece : inOne.pieces) fuzz::Require(!piece.empty(), "an empty piece handed on");
    return 0;
}
