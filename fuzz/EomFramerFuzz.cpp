// The game server's "<EOM>" framer, over any stream cut into any reads: the messages do not depend
// on where the reads were cut, equal those of cutting the whole stream at its markers, and none
// is over 64 KiB; a stream with a longer one overflows. Input: a byte 0xFE starts a new read, and
// 0xFF N stands for N * 512 'a's, so that short inputs reach the size limit.

#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "server/tcp/EomFramer.h"

namespace {

using server::EomFramer;

struct Framed {
    std::vector<std::string> messages;
    bool overflowed = false;
};

Framed Feed(const std::vector<std::string>& reads) {
    EomFramer framer;
    Framed framed;
    for (const std::string& read : reads) {
        framer.Append(read);
        while (auto message = framer.Next()) framed.messages.push_back(std::move(*message));
    }
    framed.overflowed = framer.Overflowed();
    return framed;
}

// What the framer must give for the whole stream, cut by hand.
Framed Reference(std::string_view stream) {
    Framed framed;
    std::size_t start = 0;
    for (std::size_t found; (found = stream.find(EomFramer::Marker, start)) != std::string_view::npos;) {
        if (found - start > EomFramer::MaxMessageBytes) {
            framed.overflowed = true;
            return framed;
        }
        framed.messages.emplace_back(stream.substr(start, found - start));
        start = found + EomFramer::Marker.size();
    }
    framed.overflowed = stream.size() - start > EomFramer::MaxMessageBytes + EomFramer::Marker.size() - 1;
    return framed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> reads(1);
    std::string stream;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFE) {
            reads.emplace_back();
            continue;
        }
        std::string bytes(1, static_cast<char>(data[i]));
        if (data[i] == 0xFF && i + 1 < size) bytes.assign(std::size_t{data[++i]} * 512, 'a');
        reads.back() += bytes;
        stream += bytes;
    }
    const Framed cut = Feed(reads);
    const Framed whole = Feed({stream});
    const Framed expected = Reference(stream);
    fuzz::Require(cut.messages == expected.messages, "messages differ from the stream's markers");
    fuzz::Require(whole.messages == expected.messages, "messages of one read differ from the markers");
    fuzz::Require(cut.overflowed == expected.overflowed, "overflow differs from the stream's");
    for (const std::string& message : cut.messages)
        fuzz::Require(message.size() <= EomFramer::MaxMessageBytes, "a message over 64 KiB");
    return 0;
}
