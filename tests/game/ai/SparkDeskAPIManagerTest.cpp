// The chat service client: the signed URL against values computed apart (openssl dgst, and OpenSSL's
// HMAC called here), the request byte for byte, and the frame loop against real WebSocket servers on
// 127.0.0.1, plain and over TLS with a test authority.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "engine/crypto/Crypto.h"
#include "engine/platform/Platform.h"
#include "engine/testing/Harness.h"
#include "game/ai/Rfc1123Date.h"
#include "game/ai/SparkDeskAPIManager.h"
#include "tests/game/net/NetTestSupport.h"
#include "tests/support/LocalWebSocketServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPki.h"

namespace AI {
namespace {

using namespace std::chrono;
using testing_support::LocalWebSocketServer;
using testing_support::WebSocketPeer;

constexpr const char* kAppId = "1a2b3c4d";
constexpr const char* kApiKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kApiSecret = "MDAbUvD4Vnj9OZJbO9HgAoQpGoH3QBK4";

// Tue, 05 Mar 2024 09:07:03 GMT
const system_clock::time_point kExampleTime = sys_days{2024y / March / 5} + 9h + 7min + 3s;

// `extra` follows the url line on a line of its own, so it can add keys to [ai] or open another
// section such as [tls].
std::string ChatSettings(const std::string& url, const std::string& extra = "") {
    return std::string("[ai]\napp_id = ") + kAppId + "\napi_key = " + kApiKey +
           "\napi_secret = " + kApiSecret + "\nurl = " + url + "\n" + extra;
}

// HMAC-SHA256 by OpenSSL's one-shot call, in Base64 by OpenSSL's encoder: apart from the code under test.
std::string IndependentSignature(const std::string& key, const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &length);
    // Base64 turns each started group of 3 bytes into 4 characters, and EVP_EncodeBlock adds a
    // terminating zero, hence the 1. The 32 bytes of a SHA-256 digest give 11 groups and 44
    // characters; the returned length leaves the zero out.
    unsigned char base64[4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1];
    const int written = EVP_EncodeBlock(base64, digest, static_cast<int>(length));
    return std::string(reinterpret_cast<const char*>(base64), static_cast<std::size_t>(written));
}

// A code other than 0 makes this an error frame. The error case compares the answer with a second
// call of this function, so the text must depend on the arguments alone.
std::string Frame(int status, const std::string& content, int code = 0) {
    nlohmann::ordered_json frame;
    frame["header"] = {{"code", code},
                       {"message", code == 0 ? "Success" : "InvalidParameter"},
                       {"sid", "cht0001"},
                       {"status", status}};
    frame["payload"]["choices"] = {{"status", status},
                                   {"seq", 0},
                                   {"text", {{{"content", content}, {"role", "assistant"}, {"index", 0}}}}};
    // Only the last frame carries usage, and the client insists on it there: a status of 2 without
    // it ends in a "key 'usage' not found" message.
    if (status == 2)
        frame["payload"]["usage"]["text"] = {
            {"question_tokens", 4}, {"prompt_tokens", 4}, {"completion_tokens", 8}, {"total_tokens", 12}};
    return frame.dump();
}

TEST(SparkDeskAPIManagerSigningTest, TheDateIsWrittenInTheHttpFormInEnglish) {
    // The cases cover a day and an hour that need a leading zero, a leap day, midnight, and noon.
    // The 999 ms are cut off, not rounded: rounding would turn 29 February into 1 March.
    const std::pair<system_clock::time_point, const char*> cases[] = {
        {kExampleTime, "Tue, 05 Mar 2024 09:07:03 GMT"},
        {sys_days{2024y / February / 29} + 23h + 59min + 59s + 999ms, "Thu, 29 Feb 2024 23:59:59 GMT"},
        {sys_days{2000y / January / 2}, "Sun, 02 Jan 2000 00:00:00 GMT"},
        {sys_days{2026y / December / 26} + 12h, "Sat, 26 Dec 2026 12:00:00 GMT"},
    };
    for (const auto& [time, text] : cases) EXPECT_EQ(Rfc1123Date(time), text);
}

TEST(SparkDeskAPIManagerSigningTest, TheSignatureIsTheHmacOfTheSecretsOwnBytes) {
    // The secret is used as written, not Base64-decoded; the text as UTF-8.
    for (const auto& [key, text] :
         {std::pair<std::string, std::string>{kApiSecret, "host: a\ndate: b\nGET /v1.1/chat HTTP/1.1"},
          {"秘密", "薇尔琪"},
          {"", ""}}) {
        EXPECT_EQ(SparkDeskAPIManager::HMACsha256(key, text), IndependentSignature(key, text));
    }
}

class SparkDeskAPIManagerTest : public ::testing::Test {
protected:
    // Can be called again within a test, which is how the loops below point the client at a new
    // address for each case.
    void Configure(const std::string& settings) {
        engine::Platform::Configure({.dataDir = data.Path()}, engine::Settings::FromText(settings, {}));
    }
    // Failures come back the same way as answers, as the text of the result, so the tests compare
    // strings and expect no exceptions. The limit of 20 bounds the wait on a server that never
    // answers.
    std::string Ask(const std::string& question) {
        return net_test::Await(harness, SparkDeskAPIManager::Tasker(question), 20);
    }

    // Declared before the harness, so the directory is still there while the engine shuts down.
    testing_support::TempDir data;
    engine::testing::Harness harness;
};

TEST_F(SparkDeskAPIManagerTest, TheSignedUrlMatchesTheOneComputedApart) {
    Configure(ChatSettings("https://spark.example.org/v1.1/chat"));
    // signature: printf 'host: spark.example.org\ndate: Tue, 05 Mar 2024 09:07:03 GMT\nGET /v1.1/chat
    // HTTP/1.1'
    //   | openssl dgst -sha256 -hmac MDEyMzQ1Njc4OWFiY2RlZjAxMjM0NTY3 -binary | base64
    // authorization: the text below | base64 -w0
    const std::string signature = "7Ocdvk9CqzCq0/JtcQBgz+QRY1FS/XNgxN84Es0QWGM=";
    const std::string authorization =
        std::string("api_key=\"") + kApiKey +
        "\", algorithm=\"hmac-sha256\", headers=\"host date request-line\", signature=\"" + signature + "\"";
    const std::string authorizationBase64 =
        "YXBpX2tleT0iMDAbUvD4Vnj9OZJbO9HgAoQpGoH3QBK4ODlhYmNkZWYiLCBhbGdvcml0aG09ImhtYWMtc2hhMjU2IiwgaGVhZGVy"
        "cz0iaG9zdCBkYXRlIHJlcXVlc3QtbGluZSIsIHNpZ25hdHVyZT0iN09jZHZrOUNxekNxMC9KdGNRQmd6K1FSWTFGUy9YTmd4Tjg0"
        "RXMwUVdHTT0i";
    // Checks the encoder on its own first, so that a difference in the URL below can be told from
    // a difference in the encoding.
    EXPECT_EQ(engine::crypto::Base64Encode(authorization), authorizationBase64);
    // The date is percent-encoded: comma, space and colon become %2C, %20 and %3A. The signed
    // text, in contrast, has the date in its plain form. The time is passed in, which makes the
    // whole URL repeatable.
    EXPECT_EQ(SparkDeskAPIManager::GetAuthUrl(kExampleTime),
              "https://spark.example.org/v1.1/chat?authorization=" + authorizationBase64 +
                  "&date=Tue%2C%2005%20Mar%202024%2009%3A07%3A03%20GMT&host=spark.example.org");
}

TEST_F(SparkDeskAPIManagerTest, ALocalServiceKeepsItsPortButSignsTheHostAlone) {
    Configure(ChatSettings("http://127.0.0.1:8482/v1.1/chat"));
    const std::string url = SparkDeskAPIManager::GetAuthUrl(kExampleTime);
    EXPECT_TRUE(url.starts_with("http://127.0.0.1:8482/v1.1/chat?authorization=")) << url;
    EXPECT_TRUE(url.ends_with("&host=127.0.0.1")) << url;
    // The signed text names the host without ":8482", although the URL keeps the port. Signing the
    // port too would give a different signature.
    const std::string signature = IndependentSignature(
        kApiSecret, "host: 127.0.0.1\ndate: Tue, 05 Mar 2024 09:07:03 GMT\nGET /v1.1/chat HTTP/1.1");
    // 14 is the length of "authorization=", so the query starts right at the value, which runs up
    // to the next '&'.
    const std::string query = url.substr(url.find("authorization=") + 14);
    // The value can be decoded without undoing percent-encoding: the text is 159 characters, a
    // multiple of 3, and becomes 212 Base64 characters with no '=' at the end.
    const auto authorization = engine::crypto::Base64Decode(query.substr(0, query.find('&')));
    EXPECT_NE(std::string(authorization.begin(), authorization.end()).find("signature=\"" + signature + "\""),
              std::string::npos);
}

TEST_F(SparkDeskAPIManagerTest, SettingsThatAreMissingOrUnusableAreNamed) {
    Configure("[ai]\napp_id = 1a2b3c4d\n");
    // The message lists the missing keys in a fixed order and leaves out app_id, which is set.
    EXPECT_EQ(Ask("你好"), "AI聊天服务未配置：设置文件的 [ai] 缺少 api_key、api_secret、url");
    // Plain http to a host other than the local one, a scheme that is not supported, and an
    // address without a host. The other settings are filled in, so only the url can be the reason.
    for (const char* url :
         {"http://spark.example.org/v1.1/chat", "ftp://x/v1.1/chat", "https:///v1.1/chat"}) {
        Configure(ChatSettings(url));
        EXPECT_NE(Ask("你好").find("ai.url"), std::string::npos) << url;
    }
    // None of the refused attempts leaves a socket behind in the static pointer.
    EXPECT_EQ(SparkDeskAPIManager::webSocket0, nullptr);
}

TEST_F(SparkDeskAPIManagerTest, TheRequestIsWrittenByteForByteAndItsUidLogged) {
    Configure(ChatSettings("https://spark.example.org/v1.1/chat"));
    // The quotes and the line break check the escaping of the content; the Chinese characters must
    // stay as UTF-8.
    const JsonRequest request = SparkDeskAPIManager::MakeRequest("你好，\"薇尔琪\"\n");
    const std::string uid = request.header.uid;
    // One to six digits without a leading zero, except for "0" itself.
    const bool decimal = !uid.empty() && uid.size() <= 6 &&
                         uid.find_first_not_of("0123456789") == std::string::npos &&
                         (uid == "0" || uid.front() != '0');
    EXPECT_TRUE(decimal) << uid;
    // The uid is random, so it is taken from the request and put into the expected text. The rest
    // is fixed, down to the order of the keys and the temperature written as 1.0 and not 1.
    EXPECT_EQ(request.ToJson(),
              R"({"header":{"app_id":"1a2b3c4d","uid":")" + uid +
                  R"("},"parameter":{"chat":{"domain":"general","temperature":1.0,"max_tokens":1024}},)"
                  R"("payload":{"message":{"text":[{"role":"user","content":"你好，\"薇尔琪\"\n"}]}}})");
    EXPECT_EQ(SparkDeskAPIManager::MakeRequest("").payload.message.text.at(0).content, "");

    std::string log;
    // The log files are joined and searched as one text, so the test does not depend on how they
    // are named or how many there are.
    for (const auto& file : std::filesystem::directory_iterator(data / "log")) {
        std::ifstream in(file.path());
        log += std::string(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_NE(log.find(R"(msg : {"type":"AIChat","id":")" + uid + R"("})"), std::string::npos) << log;

    std::set<std::string> uids;
    for (int i = 0; i < 200; ++i) {
        const std::string drawn = SparkDeskAPIManager::MakeRequest("").header.uid;
        EXPECT_LE(drawn.size(), 6u);
        // 999998 is the largest uid that may be drawn.
        EXPECT_LE(std::stoi(drawn), 999998);
        uids.insert(drawn);
    }
    // Among 200 draws from about a million values a repeat is rare: some 20000 pairs make about
    // 0.02 expected repeats. The bound of 150 thus leaves chance no part in a failure, while a
    // constant uid would give a set of one.
    EXPECT_GT(uids.size(), 150u) << "the uid is drawn afresh for every request";
}

// What the server saw of one exchange.
struct Seen {
    std::mutex mutex;
    std::string target;
    std::string request;
    // Set only after the frames have been played and the wait for the client's close has ended.
    bool clientClosed = false;
};

using Script = std::function<void(WebSocketPeer&)>;

// The server's part of one case: reads the request, records it, plays `frames`, waits for the close.
LocalWebSocketServer::Script Recording(Seen& seen, Script frames) {
    // `seen` is held by reference and must outlive the server; `frames` is copied, because the
    // parameter is gone once this function returns.
    return [&seen, frames](WebSocketPeer& peer) {
        const std::string request = peer.ReadText();
        {
            std::lock_guard lock(seen.mutex);
            seen.target = peer.Target();
            seen.request = request;
        }
        // Runs outside the lock, so the test can read the target and the request while frames are
        // still being sent or the close is awaited.
        frames(peer);
        const bool closed = peer.WaitForClientClose();
        std::lock_guard lock(seen.mutex);
        seen.clientClosed = closed;
    };
}

TEST_F(SparkDeskAPIManagerTest, TheAnswerIsThePiecesOfTheTextFramesUpToTheLast) {
    const std::string big(100 * 1024, 'a');
    // One scripted exchange: what the server sends after the request, and the exact text the
    // client must return for it.
    struct Case {
        const char* name;
        Script frames;
        std::string answer;
        // The client hangs up on a message it refuses: the server's write may fail then.
        bool serverMayFail = false;
    };
    // Sizes are tested on both sides of the limit of 1048576 bytes: 100 KiB passes, while 2 << 20
    // is 2097152 bytes and is refused. A service error is answered with a prefix and the whole
    // frame as received.
    const Case cases[] = {
        {"pieces, one frame split across a character",
         [](WebSocketPeer& peer) {
             peer.SendText(Frame(0, "你好呀，"));
             peer.SendText(Frame(1, "我是薇尔琪"), 7);
             peer.SendText(Frame(2, "！"));
         },
         "你好呀，我是薇尔琪！"},
        {"empty contents add nothing",
         [](WebSocketPeer& peer) {
             peer.SendText(Frame(0, ""));
             peer.SendText(Frame(1, "嗯"));
             peer.SendText(Frame(2, ""));
         },
         "嗯"},
        {"a binary frame between text frames changes nothing",
         [](WebSocketPeer& peer) {
             peer.SendText(Frame(0, "早"));
             // Read as text, this would be an error frame with code 1, so the answer "早安" shows
             // that it was passed over.
             peer.SendBinary("{\"header\":{\"code\":1}}");
             peer.SendText(Frame(2, "安"));
         },
         "早安"},
        {"frames after the last are never read",
         [](WebSocketPeer& peer) {
             peer.SendText(Frame(2, "晚安"));
             // Either of these two frames would spoil the answer if it were read: the first is no
             // JSON and the second reports an error.
             peer.SendText("not json");
             peer.SendText(Frame(2, "again", 10013));
         },
         "晚安"},
        {"a frame of 100 KiB is answered", [&big](WebSocketPeer& peer) { peer.SendText(Frame(2, big)); },
         big},
        {"the service's error", [](WebSocketPeer& peer) { peer.SendText(Frame(2, "", 10013)); },
         "请求报错： " + Frame(2, "", 10013)},
        {"a close with a status", [](WebSocketPeer& peer) { peer.Close(1000); }, "错误"},
        {"a close with another status after a piece",
         [](WebSocketPeer& peer) {
             // The piece already received is dropped: after the close the answer is the error text
             // alone, without "一半".
             peer.SendText(Frame(1, "一半"));
             peer.Close(1011);
         },
         "错误"},
        {"a close without status", [](WebSocketPeer& peer) { peer.Close(std::nullopt); },
         "已关闭WebSocket连接"},
        {"a frame of 2 MiB", [](WebSocketPeer& peer) { peer.SendText(Frame(2, std::string(2 << 20, 'b'))); },
         "The server sent a message larger than 1048576 bytes", true},
    };
    for (const Case& c : cases) {
        // Declared before the server whose script refers to it, so it is destroyed after that
        // server has stopped.
        Seen seen;
        LocalWebSocketServer server(Recording(seen, c.frames));
        Configure(ChatSettings(server.HttpUrl("/v1.1/chat")));
        EXPECT_EQ(Ask("今天怎么样？"), c.answer) << c.name;
        // The static pointer must be cleared however the exchange ended, whether by an answer, an
        // error, a close or a refusal.
        EXPECT_EQ(SparkDeskAPIManager::webSocket0, nullptr) << c.name;

        // Released before the server is destroyed, since locals go in reverse order. The script
        // may still need this mutex to store `clientClosed`, and the server could not finish while
        // the test held it.
        std::lock_guard lock(seen.mutex);
        const nlohmann::json request = nlohmann::json::parse(seen.request);
        EXPECT_EQ(request.at("payload").at("message").at("text").at(0).at("content"), "今天怎么样？")
            << c.name;
        EXPECT_EQ(request.at("header").at("app_id"), kAppId);
        EXPECT_TRUE(seen.target.starts_with("/v1.1/chat?authorization=")) << seen.target;
        EXPECT_TRUE(seen.target.ends_with("&host=127.0.0.1")) << seen.target;
        if (!c.serverMayFail) {
            // The streamed part is evaluated only when the expectation fails, that is, when there
            // is a first failure to show.
            EXPECT_TRUE(server.Failures().empty()) << c.name << ": " << server.Failures().front();
        }
    }
}

TEST_F(SparkDeskAPIManagerTest, FramesThatAreNotTheExpectedJsonEndWithTheReadersMessage) {
    // The frames fail at different points: broken JSON, no choices, a code that is text, an empty
    // text list, and a last frame without usage. In the last case the content "x" has been
    // received, and still the message is returned in its place.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"header\":{\"code\":0},", "[json.exception.parse_error.101]"},
        {R"({"header":{"code":0},"payload":{}})",
         "[json.exception.out_of_range.403] key 'choices' not found"},
        {R"({"header":{"code":"0"}})", "[json.exception.type_error.302]"},
        {R"({"header":{"code":0},"payload":{"choices":{"status":2,"text":[]}}})",
         "[json.exception.out_of_range.401]"},
        {R"({"header":{"code":0},"payload":{"choices":{"status":2,"text":[{"content":"x"}]}}})",
         "[json.exception.out_of_range.403] key 'usage' not found"},
    };
    for (const auto& [frame, message] : cases) {
        // `frame` is copied as a pointer to a string literal, which lives as long as the program,
        // so the script may use it at any time.
        LocalWebSocketServer server([frame](WebSocketPeer& peer) {
            peer.ReadText();
            peer.SendText(frame);
            peer.WaitForClientClose();
        });
        Configure(ChatSettings(server.HttpUrl("/v1.1/chat")));
        const std::string answer = Ask("？");
        // Only the start is compared, because the reader's messages go on with details such as the
        // position.
        EXPECT_TRUE(answer.starts_with(message)) << frame << " gave " << answer;
    }
    // A connection that just ends, without a close frame.
    LocalWebSocketServer server([](WebSocketPeer& peer) { peer.ReadText(); });
    Configure(ChatSettings(server.HttpUrl("/v1.1/chat")));
    // What follows the prefix describes the connection's error and is left open.
    EXPECT_TRUE(Ask("？").starts_with("Receiving from the server failed: "));
}

TEST_F(SparkDeskAPIManagerTest, OverTlsOnlyATrustedCertificateIsAnswered) {
    testing_support::TestPki pki;
    Seen seen;
    LocalWebSocketServer server(Recording(seen, [](WebSocketPeer& peer) { peer.SendText(Frame(2, "安全")); }),
                                LocalWebSocketServer::Tls{pki.certFile(), pki.keyFile()});
    // The client is given the authority that issued the server's certificate, through the same
    // setting a real installation would use.
    Configure(ChatSettings(server.HttpUrl("/v1.1/chat"), "[tls]\nca_file = " + pki.caFile().string() + "\n"));
    EXPECT_EQ(Ask("你好"), "安全");
    {
        std::lock_guard lock(seen.mutex);
        EXPECT_TRUE(seen.clientClosed) << "the client closes its connection at the end";
    }

    // Same server and same certificate; only the authority the client is told to accept differs,
    // so the refusal can come from nothing else.
    Configure(
        ChatSettings(server.HttpUrl("/v1.1/chat"), "[tls]\nca_file = " + pki.otherCaFile().string() + "\n"));
    const std::string refused = Ask("你好");
    EXPECT_NE(refused.find("certificate verify failed"), std::string::npos) << refused;
    // Still 1 from the first exchange: the second connection ended in the TLS handshake, before
    // the WebSocket upgrade, so no question was sent over it.
    EXPECT_EQ(server.Upgraded(), 1);
}

}  // namespace
}  // namespace AI
