// The chat endpoint over a real WebSocket on 127.0.0.1: the signed address, the frames, the
// offline responder and the relay of an OpenAI-compatible upstream.

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "server/chat/OfflineAnswers.h"
#include "tests/server/ChatTestClient.h"
#include "tests/server/ServerTestSupport.h"
#include "tests/server/SigningForTests.h"

namespace {

using namespace server_testing;
using nlohmann::json;
using namespace std::chrono_literals;

// Drives a running server's chat endpoint through a test WebSocket client and checks what comes
// back. ChatServer starts a server that knows these credentials, GoodTarget signs an address with
// the same credentials and that server's own clock, and ChatRequest builds the message, so a test
// can spoil one part and leave the rest valid. RunChatExchange returns the frames, which the tests
// parse one by one or join into the answer. Without an upstream URL the answer comes from the
// built-in offline topics; with one, FakeCompletions plays the model server inside the test
// process and keeps the last request for inspection.
const ChatCredentials kCredentials;

// Port 0 lets the system pick a free port, so a test has to ask ChatPort() for the real one.
// `adjust` runs after the other chat settings are filled in and can therefore override them.
std::unique_ptr<TestServer> ChatServer(const std::string& upstreamUrl = "",
                                       std::function<void(server::ChatConfig&)> adjust = {}) {
    return std::make_unique<TestServer>([&](server::ServerConfig& config) {
        config.chat.listen = server::Endpoint{"127.0.0.1", 0};
        config.chat.appId = kCredentials.appId;
        config.chat.apiKey = kCredentials.apiKey;
        config.chat.apiSecret = kCredentials.apiSecret;
        config.chat.upstreamUrl = upstreamUrl;
        config.chat.upstreamTimeout = 20s;
        // An empty std::function converts to false; calling it would throw std::bad_function_call.
        if (adjust) adjust(config.chat);
    });
}

// Only the question and the application id vary. json::array is spelled out because nlohmann turns
// a bare brace list of string-led pairs into an object, and `text` has to stay a list of messages.
std::string ChatRequest(const std::string& question, const std::string& appId = kCredentials.appId) {
    return json{
        {"header", {{"app_id", appId}, {"uid", "123456"}}},
        {"parameter", {{"chat", {{"domain", "general"}, {"temperature", 1.0}, {"max_tokens", 1024}}}}},
        {"payload", {{"message", {{"text", json::array({{{"role", "user"}, {"content", question}}})}}}}}}
        .dump();
}

// The date is taken from the server's clock at the moment of the call, not from the system clock,
// because the endpoint compares the signed date with its own time.
std::string GoodTarget(TestServer& server) {
    return SignedChatTarget("127.0.0.1", RfcDate(server.clock.Now()), kCredentials.apiKey,
                            kCredentials.apiSecret);
}

std::string HostHeader(TestServer& server) { return "127.0.0.1:" + std::to_string(server.ChatPort()); }

// The answer as the app assembles it: every frame's first text element, in order.
std::string Joined(const std::vector<std::string>& frames) {
    std::string answer;
    // A frame without a payload, such as an error frame, yields a null here, and its conversion to
    // a string throws, so an unexpected error frame fails the test. An empty list gives an empty
    // answer.
    for (const std::string& frame : frames)
        answer += json::parse(frame)["payload"]["choices"]["text"][0]["content"];
    return answer;
}

std::size_t CodePoints(const std::string& text) {
    std::size_t count = 0;
    // In UTF-8 every byte after the first of a character has the form 10xxxxxx, so counting the
    // other bytes counts characters. For "晚安" that is 6 bytes, of which 4 are continuation bytes,
    // giving 2.
    for (const unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

// An upgrade request sent by a plain HTTP client, to read the refusal's status and body.
httplib::Result RawUpgrade(TestServer& server, const std::string& target, const std::string& host) {
    httplib::Client client("127.0.0.1", server.ChatPort());
    // The target goes out exactly as it was given; encoding an already encoded query again would
    // change what the server reads.
    client.set_url_encode(false);
    client.set_read_timeout(10);
    // These are the headers a complete WebSocket upgrade needs, so a refusal is about the address
    // and not about a malformed handshake.
    return client.Get(target.c_str(), {{"Host", host},
                                       {"Upgrade", "websocket"},
                                       {"Connection", "Upgrade"},
                                       {"Sec-WebSocket-Key", "dGhlIHNhbXBsZSBub25jZQ=="},
                                       {"Sec-WebSocket-Version", "13"}});
}

TEST(ChatEndpointTest, TheSignedAddressIsCheckedAsTheOutsideServiceChecksIt) {
    const auto server = ChatServer();
    const auto now = server->clock.Now();
    const std::string date = RfcDate(now);
    struct Case {
        const char* what;
        std::string target;
        int status;
        const char* says;
    };
    // Each case spoils one part of a good address. Ten minutes is 600 seconds, tried on both sides
    // of the clock because a date in the future has to be refused too. The path case is signed
    // with its own path and expects 404 instead of 401.
    const std::vector<Case> cases = {
        {"a signature made with another secret",
         SignedChatTarget("127.0.0.1", date, kCredentials.apiKey, "another-secret-another-secret-12"), 401,
         "signature"},
        {"a date ten minutes old",
         SignedChatTarget("127.0.0.1", RfcDate(now - 10min), kCredentials.apiKey, kCredentials.apiSecret),
         401, "date"},
        {"a date ten minutes ahead",
         SignedChatTarget("127.0.0.1", RfcDate(now + 10min), kCredentials.apiKey, kCredentials.apiSecret),
         401, "date"},
        {"another API key",
         SignedChatTarget("127.0.0.1", date, "ffffffffffffffffffffffffffffffff", kCredentials.apiSecret), 401,
         "api_key"},
        {"another host signed",
         SignedChatTarget("chat.example.org", date, kCredentials.apiKey, kCredentials.apiSecret), 401,
         "host"},
        {"no authorization", "/v1.1/chat?date=x&host=127.0.0.1", 401, "authorization"},
        {"another path",
         SignedChatTarget("127.0.0.1", date, kCredentials.apiKey, kCredentials.apiSecret, "/v2/chat"), 404,
         "/v1.1/chat"},
    };
    for (const Case& c : cases) {
        const auto result = RawUpgrade(*server, c.target, HostHeader(*server));
        // A result without a response converts to false, and the lines below dereference it, so
        // this has to stop the test.
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, c.status) << c.what;
        // With exceptions turned off, a body that is not JSON parses to a discarded value. That is
        // no object, so the next check reports the raw body; value() would throw on it.
        const json body = json::parse(result->body, nullptr, false);
        ASSERT_TRUE(body.is_object()) << c.what << ": " << result->body;
        EXPECT_NE(body.value("message", "").find(c.says), std::string::npos)
            << c.what << ": " << result->body;
        // The refusal never reaches the WebSocket, and the secret never reaches the log.
        EXPECT_FALSE(
            RunChatExchange(server->ChatPort(), HostHeader(*server), c.target, ChatRequest("你好")).upgraded)
            << c.what;
    }
    EXPECT_EQ(server->log.Text().find(kCredentials.apiSecret), std::string::npos);

    // A date four minutes off is still within the tolerance.
    const std::string nearlyStale =
        SignedChatTarget("127.0.0.1", RfcDate(now - 4min), kCredentials.apiKey, kCredentials.apiSecret);
    // Four minutes is 240 seconds, so together with the 600-second cases this pins the tolerance
    // between the two.
    EXPECT_TRUE(
        RunChatExchange(server->ChatPort(), HostHeader(*server), nearlyStale, ChatRequest("你好")).upgraded);
}

TEST(ChatEndpointTest, TheOfflineAnswerStreamsInSeveralFramesEndingWithStatusTwo) {
    const auto server = ChatServer();
    const ChatExchange exchange = RunChatExchange(server->ChatPort(), HostHeader(*server),
                                                  GoodTarget(*server), ChatRequest("晚安，明天见"));
    ASSERT_TRUE(exchange.upgraded) << exchange.error;
    EXPECT_TRUE(exchange.closedByServer) << exchange.error;
    // Three frames are the fewest that show a first, a middle and a last one, so each status value
    // below is really exercised.
    ASSERT_GE(exchange.frames.size(), 3u);
    for (std::size_t i = 0; i < exchange.frames.size(); ++i) {
        const json frame = json::parse(exchange.frames[i]);
        EXPECT_EQ(frame["header"]["code"], 0);
        // The first frame has status 0, the last 2 and those between 1: three frames give 0, 1, 2
        // and five give 0, 1, 1, 1, 2.
        const int expected = i == 0 ? 0 : i + 1 == exchange.frames.size() ? 2 : 1;
        EXPECT_EQ(frame["payload"]["choices"]["status"], expected) << exchange.frames[i];
    }
    const json last = json::parse(exchange.frames.back());
    EXPECT_TRUE(last["payload"]["usage"]["text"]["total_tokens"].is_number_integer())
        << exchange.frames.back();

    const std::string answer = Joined(exchange.frames);
    EXPECT_GT(CodePoints(answer), 0u);
    // The limit is counted in characters, not bytes; 30 Chinese characters take about 90 bytes.
    EXPECT_LE(CodePoints(answer), 30u) << answer;
    // Held in a local because `goodnight` below is a reference into its topic list.
    const auto builtIn = server::chat::OfflineAnswers::BuiltIn();
    const auto& goodnight = *std::find_if(builtIn.Topics().begin(), builtIn.Topics().end(),
                                          [](const auto& topic) { return topic.name == "goodnight"; });
    // The joined text has to equal one whole answer of the topic, which also shows that cutting it
    // into frames lost or repeated nothing.
    EXPECT_NE(std::find(goodnight.answers.begin(), goodnight.answers.end(), answer), goodnight.answers.end())
        << answer;
    EXPECT_NE(server->log.Text().find("answered (offline"), std::string::npos);
}

TEST(ChatEndpointTest, RequestsItCannotTakeEndInOneErrorFrame) {
    const auto server = ChatServer();
    struct Case {
        const char* what;
        std::string request;
        int code;
    };
    // The addresses are good here, so the upgrade succeeds and the refusal has to arrive as a
    // frame. The last request spells its app_id out; it must match kCredentials so that the empty
    // message list is the only thing wrong with it.
    const std::vector<Case> cases = {
        {"another application id", ChatRequest("你好", "00000000"), 10002},
        {"not JSON", "{\"header\":", 10001},
        {"no question", R"({"header":{"app_id":"5f3c2a1b"},"payload":{"message":{"text":[]}}})", 10001},
    };
    for (const Case& c : cases) {
        const ChatExchange exchange =
            RunChatExchange(server->ChatPort(), HostHeader(*server), GoodTarget(*server), c.request);
        ASSERT_TRUE(exchange.upgraded) << c.what << ": " << exchange.error;
        ASSERT_EQ(exchange.frames.size(), 1u) << c.what;
        const json frame = json::parse(exchange.frames[0]);
        EXPECT_EQ(frame["header"]["code"], c.code) << c.what;
        // An error frame has no payload, so the closing status 2 stands in its header, unlike an
        // answer's, which is read from payload.choices.
        EXPECT_EQ(frame["header"]["status"], 2) << c.what;
        EXPECT_FALSE(frame.contains("payload")) << c.what;
        EXPECT_TRUE(exchange.closedByServer) << c.what;
    }
}

/// A tiny OpenAI-compatible chat-completions server: it streams the events it was given.
class FakeCompletions {
public:
    explicit FakeCompletions(std::vector<std::string> events, int status = 200) {
        // The handler keeps its own copies of `events` and `status`, since it runs long after the
        // constructor's arguments are gone.
        m_server.Post("/v1/chat/completions",
                      [this, events, status](const httplib::Request& request, httplib::Response& response) {
                          {
                              // The handler runs on a thread of the HTTP server while the test
                              // reads from its own, hence the lock. The request is noted before
                              // the status is looked at, so a refused one is kept too, and a later
                              // request replaces an earlier one.
                              std::lock_guard lock(m_mutex);
                              m_body = request.body;
                              m_authorization = request.get_header_value("Authorization");
                          }
                          if (status != 200) {
                              response.status = status;
                              response.set_content(R"({"error":{"message":"the model is not loaded"}})",
                                                   "application/json");
                              return;
                          }
                          response.set_chunked_content_provider(
                              "text/event-stream", [events](std::size_t, httplib::DataSink& sink) {
                                  for (const std::string& event : events) {
                                      // A blank line ends a server-sent event. The event is not
                                      // parsed here, which lets the plain marker [DONE] pass as
                                      // "data: [DONE]".
                                      const std::string line = "data: " + event + "\n\n";
                                      sink.write(line.data(), line.size());
                                  }
                                  sink.done();
                                  return true;
                              });
                      });
        // Binding happens before the thread starts, so the port is known and never changes while
        // another thread is running.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        // The constructor then waits until the server runs, so Url() can be used at once and the
        // destructor's stop() has a running server to end.
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::sleep_for(1ms);
    }
    // stop() makes listen_after_bind return, which lets the join finish; destroying a thread that
    // is still joinable would terminate the program.
    ~FakeCompletions() {
        m_server.stop();
        m_thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/v1/chat/completions"; }
    // Before the first request the stored body is empty and this returns a discarded value, so
    // callers check is_object() before they index it.
    json Body() {
        std::lock_guard lock(m_mutex);
        return json::parse(m_body, nullptr, false);
    }
    std::string Authorization() {
        std::lock_guard lock(m_mutex);
        return m_authorization;
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    // Guards m_body and m_authorization, the two fields written by the handler.
    std::mutex m_mutex;
    std::string m_body;
    std::string m_authorization;
};

// One stream event carrying a piece of text: Delta("今晚") gives
// {"choices":[{"delta":{"content":"今晚"},"index":0}]}.
std::string Delta(const std::string& content) {
    return json{{"choices", json::array({{{"index", 0}, {"delta", {{"content", content}}}}})}}.dump();
}

TEST(ChatEndpointTest, AnUpstreamStreamIsRelayedFrameByFrame) {
    // Six events, of which three carry text. The role, the finish reason and the end marker must
    // not become frames with text of their own, so the relay yields three pieces and one closing
    // frame.
    FakeCompletions upstream({
        json{{"choices", json::array({{{"index", 0}, {"delta", {{"role", "assistant"}}}}})}}.dump(),
        Delta("今晚"),
        Delta("的星星，"),
        Delta("特别亮！"),
        json{{"choices", json::array({{{"index", 0}, {"delta", json::object()}, {"finish_reason", "stop"}}})}}
            .dump(),
        "[DONE]",
    });
    const auto server = ChatServer(upstream.Url(), [](server::ChatConfig& chat) {
        chat.upstreamModel = "qwen-small";
        chat.upstreamKey = "local-model-key";
    });
    const ChatExchange exchange = RunChatExchange(server->ChatPort(), HostHeader(*server),
                                                  GoodTarget(*server), ChatRequest("今晚看星星吗？"));
    ASSERT_TRUE(exchange.upgraded) << exchange.error;
    // One frame per piece of the stream, then the last with status 2.
    ASSERT_EQ(exchange.frames.size(), 4u);
    // The first frame already holds text, which shows that the role-only event produced no empty
    // frame ahead of it.
    EXPECT_EQ(json::parse(exchange.frames[0])["payload"]["choices"]["text"][0]["content"], "今晚");
    EXPECT_EQ(json::parse(exchange.frames[1])["payload"]["choices"]["status"], 1);
    EXPECT_EQ(json::parse(exchange.frames[3])["payload"]["choices"]["status"], 2);
    EXPECT_EQ(Joined(exchange.frames), "今晚的星星，特别亮！");

    const json sent = upstream.Body();
    ASSERT_TRUE(sent.is_object());
    EXPECT_EQ(sent["stream"], true);
    // Comparing parsed JSON ignores spacing and key order. The question must arrive as the only
    // message, with nothing added before it.
    EXPECT_EQ(sent["messages"], json::parse(R"([{"role":"user","content":"今晚看星星吗？"}])"));
    EXPECT_EQ(sent["max_tokens"], 1024);
    EXPECT_EQ(sent["model"], "qwen-small");
    EXPECT_EQ(upstream.Authorization(), "Bearer local-model-key");
    // The upstream key belongs in the Authorization header alone and must not show up in the
    // server's log.
    EXPECT_EQ(server->log.Text().find("local-model-key"), std::string::npos);
    EXPECT_NE(server->log.Text().find("answered (upstream, 4 frames)"), std::string::npos)
        << server->log.Text();
}

TEST(ChatEndpointTest, AnUpstreamThatFailsEndsInAnErrorFrame) {
    FakeCompletions failing({}, 503);
    const auto refused = ChatServer(failing.Url());
    ChatExchange exchange =
        RunChatExchange(refused->ChatPort(), HostHeader(*refused), GoodTarget(*refused), ChatRequest("你好"));
    ASSERT_EQ(exchange.frames.size(), 1u) << exchange.error;
    json frame = json::parse(exchange.frames[0]);
    EXPECT_EQ(frame["header"]["code"], 10003);
    // The upstream's own explanation, taken from its 503 body, has to come through in the frame's
    // message.
    EXPECT_NE(frame["header"]["message"].get<std::string>().find("not loaded"), std::string::npos) << frame;

    // Nothing listens at the upstream's address any more.
    std::string goneUrl;
    {
        // A real server is bound and destroyed to obtain a port that was free a moment ago,
        // instead of guessing a number that something else might be using.
        FakeCompletions gone({});
        goneUrl = gone.Url();
    }
    const auto unreachable = ChatServer(goneUrl);
    exchange = RunChatExchange(unreachable->ChatPort(), HostHeader(*unreachable), GoodTarget(*unreachable),
                               ChatRequest("你好"));
    ASSERT_EQ(exchange.frames.size(), 1u) << exchange.error;
    frame = json::parse(exchange.frames[0]);
    EXPECT_EQ(frame["header"]["code"], 10003);
    EXPECT_EQ(frame["header"]["status"], 2);
}

TEST(ChatEndpointTest, TheEndpointListensOnlyWithItsCredentialsAndStopsWithTheServer) {
    TestServer plain;  // no chat credentials
    EXPECT_EQ(plain.ChatPort(), 0);
    EXPECT_NE(plain.log.Text().find("chat is off"), std::string::npos);

    const auto server = ChatServer();
    const int port = server->ChatPort();
    // Without this a server that never opened the endpoint would pass the last check for the wrong
    // reason.
    ASSERT_GT(port, 0);
    server->App().Stop();
    EXPECT_FALSE(
        RunChatExchange(port, HostHeader(*server), GoodTarget(*server), ChatRequest("你好"), 5s).upgraded);
}

}  // namespace
