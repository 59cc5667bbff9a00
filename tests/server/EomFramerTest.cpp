/*
 * Checks that a byte stream is cut into messages at "<EOM>" however the bytes arrive, and that a
 * message over the size limit is refused. Bytes go in through Append, then Next is called until it
 * returns nothing.
 */
#include <gtest/gtest.h>

#include "server/tcp/EomFramer.h"

namespace {

using server::EomFramer;

TEST(EomFramerTest, CutsMessagesWhereverTheBytesAreSplit) {
    const std::string stream = "first<EOM>薇尔琪<EOM><EOM>last<EOM>";
    // Chunk 1 cuts inside the markers and the multi-byte characters; the largest chunk delivers
    // all four messages in a single Append, so Next must be drained.
    for (std::size_t chunk = 1; chunk <= stream.size(); ++chunk) {
        EomFramer framer;
        std::vector<std::string> messages;
        for (std::size_t i = 0; i < stream.size(); i += chunk) {
            framer.Append(std::string_view(stream).substr(i, chunk));
            while (auto message = framer.Next()) messages.push_back(*message);
        }
        EXPECT_EQ(messages, (std::vector<std::string>{"first", "薇尔琪", "", "last"})) << chunk;
        EXPECT_EQ(framer.Pending(), 0u);
    }
}

TEST(EomFramerTest, OverflowsPastSixtyFourKibibytesWithoutAMarker) {
    EomFramer exact;
    // The marker does not count towards the limit: a full-size message waits for its ">".
    exact.Append(std::string(EomFramer::MaxMessageBytes, 'x') + "<EOM");
    EXPECT_EQ(exact.Next(), std::nullopt);
    EXPECT_FALSE(exact.Overflowed());
    exact.Append(">");
    EXPECT_EQ(exact.Next()->size(), EomFramer::MaxMessageBytes);

    EomFramer over;
    over.Append(std::string(EomFramer::MaxMessageBytes + 1, 'x') + "<EOM>");
    EXPECT_EQ(over.Next(), std::nullopt);
    EXPECT_TRUE(over.Overflowed());

    EomFramer noMarker;
    for (int i = 0; i < 70 && !noMarker.Overflowed(); ++i) {
        noMarker.Append(std::string(1024, 'y'));
        EXPECT_EQ(noMarker.Next(), std::nullopt);
    }
    EXPECT_TRUE(noMarker.Overflowed());
    EXPECT_EQ(noMarker.Pending(), 0u);
}

}  // namespace
