// The WebSocket client against real servers on 127.0.0.1 (tests/support/LocalWebSocketServer):
// whole messages however they were framed, closes with and without a status, the size limit, the
// time-out, and certificates that are always verified.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/net/WebSocketClient.h"
#include "engine/testing/Harness.h"
#include "tests/game/net/NetTestSupport.h"
#include "tests/support/LocalWebSocketServer.h"
#include "tests/support/TestPki.h"

namespace {

using engine::WebSocketClient;
using engine::WebSocketMessage;
using testing_support::LocalWebSocketServer;
using testing_support::WebSocketPeer;

// Starts from the default options and changes just what the test asks for. Calling an empty
// std::function would throw, so it is tested first.
WebSocketClient::Options With(std::function<void(WebSocketClient::Options&)> change = {}) {
    WebSocketClient::Options options;
    if (change) change(options);
    return options;
}

class WebSocketClientTest : public ::testing::Test {
protected:
    engine::testing::Harness harness;

    template <class T>
    T Await(engine::Task<T> task) {
        // A task that fails has to surface here as a thrown exception, since the tests catch
        // WebSocketError around this call.
        return net_test::Await(harness, std::move(task));
    }
    void Await(engine::Task<void> task) { net_test::Await(harness, std::move(task)); }
};

TEST_F(WebSocketClientTest, MessagesArriveWholeWhateverTheirFramesAndCloseEndsThem) {
    // "薇尔琪" is nine bytes: frames of four split its characters.
    LocalWebSocketServer server([](WebSocketPeer& peer) {
        const std::string question = peer.ReadText();
        // The reply is 9 + 6 + 9 = 24 bytes, so six frames of four. The first frame ends one byte
        // into the second character, so a client that decoded each frame by itself would fail
        // here.
        peer.SendText("回答：" + question + "薇尔琪", 4);
        // The length is passed because the constructor for C strings would stop at the leading
        // zero byte.
        peer.SendBinary(std::string("\0\1\2", 3));
        peer.Close(4001);
    });
    WebSocketClient client(With());
    Await(client.Connect(server.Url("/v1.1/chat?x=1")));
    EXPECT_TRUE(client.IsOpen());
    Await(client.SendText("你好"));
    const WebSocketMessage text = Await(client.Receive());
    EXPECT_EQ(text.kind, WebSocketMessage::Kind::Text);
    EXPECT_EQ(text.data, "回答：你好薇尔琪");
    const WebSocketMessage binary = Await(client.Receive());
    EXPECT_EQ(binary.kind, WebSocketMessage::Kind::Binary);
    EXPECT_EQ(binary.data, std::string("\0\1\2", 3));
    const WebSocketMessage close = Await(client.Receive());
    EXPECT_EQ(close.kind, WebSocketMessage::Kind::Close);
    EXPECT_EQ(close.closeStatus, 4001);
    EXPECT_FALSE(client.IsOpen());
    EXPECT_THROW(Await(client.Receive()), engine::WebSocketError);
    // Closing after the connection has ended must not raise: an exception would leave Await and
    // fail the test.
    Await(client.Close());
    // front() is evaluated just when the expectation fails, so it is not called on an empty list.
    EXPECT_TRUE(server.Failures().empty()) << server.Failures().front();
}

TEST_F(WebSocketClientTest, ACloseFrameWithoutStatusHasNone) {
    LocalWebSocketServer server([](WebSocketPeer& peer) { peer.Close(std::nullopt); });
    WebSocketClient client(With());
    Await(client.Connect(server.Url("/")));
    const WebSocketMessage close = Await(client.Receive());
    EXPECT_EQ(close.kind, WebSocketMessage::Kind::Close);
    EXPECT_FALSE(close.closeStatus.has_value());
}

TEST_F(WebSocketClientTest, AMessageOverTheLimitEndsTheConnectionAsAnError) {
    LocalWebSocketServer server([](WebSocketPeer& peer) {
        peer.SendText(std::string(1000, 'a'));
        // Frames of 300, 300, 300 and 101 bytes each stay under the limit and just their sum
        // passes it, so the client has to count over the whole message. The 1000 bytes before it
        // are exactly at the limit and still arrive.
        peer.SendText(std::string(1001, 'b'), 300);
        // Holding the connection open leaves the ending to the client, so the error below is not
        // that of a server gone away.
        peer.WaitForClientClose();
    });
    WebSocketClient client(With([](auto& o) { o.maxMessageBytes = 1000; }));
    Await(client.Connect(server.Url("/")));
    EXPECT_EQ(Await(client.Receive()).data.size(), 1000u);
    try {
        Await(client.Receive());
        ADD_FAILURE() << "a message of 1001 bytes was taken";
    } catch (const engine::WebSocketError& error) {
        EXPECT_STREQ(error.what(), "The server sent a message larger than 1000 bytes");
    }
    EXPECT_FALSE(client.IsOpen());
}

TEST_F(WebSocketClientTest, AServerThatSaysNothingEndsAtTheTimeOut) {
    LocalWebSocketServer server([](WebSocketPeer& peer) { peer.WaitForClientClose(); });
    WebSocketClient client(With([](auto& o) { o.exchangeTimeoutSeconds = 0.2; }));
    Await(client.Connect(server.Url("/")));
    try {
        Await(client.Receive());
        ADD_FAILURE() << "the receive did not end";
    } catch (const engine::WebSocketError& error) {
        // The text is built at run time because the port is the server's own. The time-out must
        // read 0.2, not the 0.200000 that std::to_string would give.
        EXPECT_EQ(std::string(error.what()),
                  "The server 127.0.0.1:" + std::to_string(server.Port()) + " did not answer within 0.2 s");
    }
}

TEST_F(WebSocketClientTest, OnlyACertificateOfATrustedAuthorityForTheHostIsAccepted) {
    testing_support::TestPki pki;
    LocalWebSocketServer server([](WebSocketPeer& peer) { peer.SendText("secure"); },
                                LocalWebSocketServer::Tls{pki.certFile(), pki.keyFile()});
    {
        // The accepted case comes first to show that the server and its certificate work;
        // otherwise the refusals below could have another cause.
        WebSocketClient client(With([&](auto& o) { o.extraCaFile = pki.caFile(); }));
        Await(client.Connect(server.Url("/")));
        EXPECT_EQ(Await(client.Receive()).data, "secure");
    }
    struct Case {
        std::filesystem::path authority;
        std::string url;
    };
    const std::string localhost = "wss://localhost:" + std::to_string(server.Port()) + "/";
    // The first two rows go without the authority that worked above; the third has it but asks for
    // another host name.
    for (const Case& c : {Case{"", server.Url("/")}, Case{pki.otherCaFile(), server.Url("/")},
                          // The certificate names 127.0.0.1, not localhost.
                          Case{pki.caFile(), localhost}}) {
        WebSocketClient client(With([&](auto& o) { o.extraCaFile = c.authority; }));
        try {
            Await(client.Connect(c.url));
            ADD_FAILURE() << "connected to " << c.url << " trusting " << c.authority;
        } catch (const engine::WebSocketError& error) {
            // A port nobody listens on raises a WebSocketError too, so the text is searched for
            // the reason.
            EXPECT_NE(std::string(error.what()).find("certificate verify failed"), std::string::npos)
                << error.what();
        }
    }
    // Of the four clients just the first got as far as the upgrade; the refused ones ended before
    // it.
    EXPECT_EQ(server.Upgraded(), 1);
}

TEST_F(WebSocketClientTest, ConnectionFailuresAreErrorsOfTheTask) {
    WebSocketClient client(With());
    EXPECT_THROW(Await(client.Connect("ws://example.org/")), engine::WebSocketError);
    EXPECT_THROW(Await(client.SendText("nobody")), engine::WebSocketError);
    // A port nobody listens on: a server made and gone.
    std::string url;
    {
        // The address is stored before the temporary server is destroyed at the end of the
        // statement, so it outlives its listener.
        url = LocalWebSocketServer([](WebSocketPeer&) {}).Url("/");
    }
    try {
        Await(client.Connect(url));
        ADD_FAILURE() << "connected to " << url;
    } catch (const engine::WebSocketError& error) {
        EXPECT_NE(std::string(error.what()).find("Cannot connect to 127.0.0.1:"), std::string::npos)
            << error.what();
    }
}

}  // namespace
