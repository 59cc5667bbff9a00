/*
 * Checks the requests to the game service and the reading of its replies. The tests with a network
 * point the game_url setting at an HTTP server on the local machine, await each request on a
 * headless engine and compare the reply with what the server's handlers noted. Failed requests
 * come back as plain text instead of an exception, and the parsers turn such text into a
 * GameServiceReplyError. The parsers work on strings, so their tests need no server, settings or
 * engine.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/platform/Platform.h"
#include "game/net/GameService.h"
#include "game/net/NetworkHelp.h"
#include "game/net/ServiceTimeouts.h"
#include "tests/game/net/NetTestSupport.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

namespace {

using Common::Network::GameService;
using Common::Network::GameServiceReplyError;
using Common::Network::NetworkHelp;
using Common::Network::ServiceTimeouts;
using testing_support::LocalHttpServer;

// Writes the address into the settings as text, the way a settings file would hold it. The tests
// call it before they build the engine and start a request.
void ConfigureGameUrl(const testing_support::TempDir& data, const std::string& url) {
    engine::Platform::Configure({.dataDir = data.Path()},
                                engine::Settings::FromText("[services]\ngame_url = " + url + "\n", {}));
}

struct Seen {
    std::string method;
    std::string path;
    std::string fields;  // the query or the form body as sent
};

TEST(GameServiceTest, TheFourRequestsGoToTheirPathsWithTheirFields) {
    LocalHttpServer server;
    // Filled by the handler without a lock. That works because each request is awaited before the
    // next one starts, and the list is read after the last.
    std::vector<Seen> seen;
    const auto record = [&](const httplib::Request& request, httplib::Response& response) {
        // For "/info/GetInfo?content=gameVersion" the part behind the '?' is kept,
        // "content=gameVersion". Without a '?' the position is npos, npos + 1 wraps to 0, and the
        // whole target would be kept.
        const std::size_t query = request.target.find('?');
        seen.push_back({request.method, request.path,
                        request.method == "GET" ? request.target.substr(query + 1) : request.body});
        response.set_content("{\"status\":\"success\"}", "application/json");
    };
    server.server().Get("/info/GetInfo", record);
    server.server().Post("/player/GetUserData", record);
    server.server().Post("/player/SynchronizeData", record);
    server.server().Post("/ai/GetTTS", record);
    testing_support::TempDir data;
    ConfigureGameUrl(data, server.Url("/"));  // a trailing '/' of the setting is dropped
    engine::testing::Harness harness;

    // The unary plus turns each lambda into a plain function pointer, which gives the list a
    // single element type. A request is made only when its turn comes, so the entries of `seen`
    // stand in the order written here.
    for (auto* task : {+[] { return GameService::GetInfo("gameVersion"); },
                       +[] { return GameService::GetUserData("tok en"); },
                       +[] { return GameService::SynchronizeData("tok", "AB12"); },
                       +[] { return GameService::GetTTS("你好"); }}) {
        EXPECT_EQ(net_test::Await(harness, task()), "{\"status\":\"success\"}");
    }
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].path, "/info/GetInfo");
    EXPECT_EQ(seen[0].fields, "content=gameVersion");
    EXPECT_EQ(seen[1].path, "/player/GetUserData");
    // The space in "tok en" is sent as %20 and not as '+'.
    EXPECT_EQ(seen[1].fields, "token=tok%20en&key=GameUserJsonData");
    EXPECT_EQ(seen[2].path, "/player/SynchronizeData");
    EXPECT_EQ(seen[2].fields, "token=tok&key=GameUserJsonData&value=AB12");
    EXPECT_EQ(seen[3].method, "POST");
    EXPECT_EQ(seen[3].path, "/ai/GetTTS");
    // Two characters of three UTF-8 bytes each, hence six escaped bytes.
    EXPECT_EQ(seen[3].fields, "content=%E4%BD%A0%E5%A5%BD");
}

TEST(GameServiceTest, WithoutAConfiguredServiceEveryRequestFailsAtOnce) {
    testing_support::TempDir data;
    ConfigureGameUrl(data, "");
    engine::testing::Harness harness;
    // The missing address shows as the reply text itself; nothing is thrown until a parser gets to
    // read it, as the last check does.
    EXPECT_EQ(net_test::Await(harness, GameService::GetInfo("gameVersion")), GameService::NotConfigured);
    EXPECT_EQ(net_test::Await(harness, GameService::GetUserData("t")), GameService::NotConfigured);
    EXPECT_EQ(net_test::Await(harness, GameService::SynchronizeData("t", "v")), GameService::NotConfigured);
    EXPECT_EQ(net_test::Await(harness, GameService::GetTTS("x")), GameService::NotConfigured);
    EXPECT_THROW(GameService::ParseStatus(GameService::NotConfigured), GameServiceReplyError);
}

TEST(GameServiceTest, TimeOutsAre5And15SecondsUnlessTheSettingsSayOtherwise) {
    testing_support::TempDir data;
    // Takes whole setting lines, so a test can leave a key out and see its default.
    const auto configure = [&](const std::string& lines) {
        engine::Platform::Configure({.dataDir = data.Path()},
                                    engine::Settings::FromText("[services]\n" + lines, {}));
    };
    configure("");
    ServiceTimeouts timeouts = ServiceTimeouts::FromSettings();
    EXPECT_EQ(timeouts.getSeconds, 5);
    EXPECT_EQ(timeouts.postSeconds, 15);
    configure("get_timeout = 0.25\npost_timeout = 600\n");
    timeouts = ServiceTimeouts::FromSettings();
    // 0.25 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(timeouts.getSeconds, 0.25);
    EXPECT_EQ(timeouts.postSeconds, 600);

    // A time-out must be a finite number above 0 and at most 600: 600 was taken above, 601 is not.
    // A unit as in "5s" or a number in words is refused too, instead of falling back to the
    // default.
    for (const std::string bad :
         {"get_timeout = 0", "get_timeout = -1", "post_timeout = 601", "post_timeout = inf",
          "get_timeout = nan", "get_timeout = 5s", "post_timeout = fifteen"}) {
        configure(bad + "\n");
        try {
            (void)ServiceTimeouts::FromSettings();
            ADD_FAILURE() << bad << " was taken";
        } catch (const engine::EngineError& error) {
            // "get_timeout = 0" is cut at its first space to "get_timeout", and the error has to
            // name "services.get_timeout", so that whoever wrote the setting can find it.
            const std::string key = bad.substr(0, bad.find(' '));
            EXPECT_NE(std::string(error.what()).find("services." + key), std::string::npos) << error.what();
        }
    }
}

// A game service whose requests are redirected elsewhere: to its own origin, or to a server on
// another port (another origin), which counts what reaches it.
struct RedirectingService {
    RedirectingService() {
        // Runs ahead of any route, so a request is counted whatever its path or method.
        elsewhere.server().set_pre_routing_handler(
            [this](const httplib::Request&, httplib::Response& response) {
                ++elsewhereRequests;
                response.set_content(R"({"status":"success","value":{}})", "application/json");
                return httplib::Server::HandlerResponse::Handled;
            });
        // The returned handler keeps its own copy of the location, because it is called long after
        // this constructor's locals are gone.
        const auto moved = [](std::string location) {
            return [location](const httplib::Request&, httplib::Response& response) {
                // 307 asks the client to repeat the request with the same method and body. A
                // client that simply followed it would hand the form, token included, to the new
                // address.
                response.status = 307;
                response.set_header("Location", location);
            };
        };
        service.server().Get("/info/GetInfo", moved(elsewhere.Url("/info/GetInfo")));
        service.server().Post("/player/GetUserData", moved(elsewhere.Url("/player/GetUserData")));
        // A location without a host stays on the service's own origin, which makes this the one
        // redirect that may be followed.
        service.server().Post("/player/SynchronizeData", moved("/v2/player/SynchronizeData"));
        service.server().Post("/v2/player/SynchronizeData",
                              [this](const httplib::Request& request, httplib::Response& response) {
                                  movedForm = request.body;
                                  response.set_content(R"({"status":"success"})", "application/json");
                              });
    }

    std::atomic<int> elsewhereRequests = 0;  // first: the servers' threads use these until they stop
    std::string movedForm;
    LocalHttpServer service;
    LocalHttpServer elsewhere;
};

TEST(GameServiceTest, ARedirectToAnotherServerGetsNeitherTheTokenNorTrust) {
    RedirectingService servers;
    testing_support::TempDir data;
    ConfigureGameUrl(data, servers.service.Url());
    engine::testing::Harness harness;

    const std::string userData = net_test::Await(harness, GameService::GetUserData("secret-token"));
    // The POST yields a fixed text, while the GET's text further down also names the address that
    // was refused.
    EXPECT_EQ(userData, NetworkHelp::RedirectRefused);
    EXPECT_TRUE(GameService::IsRequestFailure(userData));
    const std::string info = net_test::Await(harness, GameService::GetInfo("gameVersion"));
    EXPECT_NE(info.find("Redirect refused: " + servers.elsewhere.Url()), std::string::npos) << info;
    EXPECT_THROW(GameService::ParseInfo(info), GameServiceReplyError);
    // The count proves that nothing was sent; the refusal texts alone would not show whether a
    // request went out first.
    EXPECT_EQ(servers.elsewhereRequests, 0);

    // On its own origin the service may move a request, form and all.
    EXPECT_EQ(net_test::Await(harness, GameService::SynchronizeData("tok", "AB12")),
              R"({"status":"success"})");
    EXPECT_EQ(servers.movedForm, "token=tok&key=GameUserJsonData&value=AB12");
}

TEST(GameServiceTest, RepliesAreReadInTheirForms) {
    const GameService::InfoReply info = GameService::ParseInfo(R"({"status":"success","info":"1.2.0"})");
    EXPECT_TRUE(info.IsSuccess());
    EXPECT_EQ(info.info, "1.2.0");
    EXPECT_FALSE(GameService::ParseStatus(R"({"status":"failure"})").IsSuccess());
    // A reply without a status is readable and merely no success; it does not raise.
    EXPECT_FALSE(GameService::ParseStatus(R"({"info":"x"})").IsSuccess());

    const std::string record = R"({"Name":"小明","Money":3})";
    // The record may arrive as a string holding JSON or as a JSON object. Both must give the same
    // text, so an object is written back compactly, with its keys in the order sent (Name before
    // Money) and its characters unescaped.
    const GameService::UserDataReply asText =
        GameService::ParseUserData(R"({"status":"success","value":"{\"Name\":\"小明\",\"Money\":3}"})");
    EXPECT_EQ(asText.value, record);
    const GameService::UserDataReply asObject =
        GameService::ParseUserData(R"({"status":"success","value":{"Name":"小明","Money":3}})");
    EXPECT_EQ(asObject.value, record);
    // A null value and an absent one both read as no value, which callers must check before using
    // the record.
    EXPECT_FALSE(GameService::ParseUserData(R"({"status":"failure","value":null})").value.has_value());
    EXPECT_FALSE(GameService::ParseUserData(R"({"status":"failure"})").value.has_value());
}

TEST(GameServiceTest, SpeechAudioIsBase64WithAnOptionalPrefix) {
    // Six bytes make eight base64 characters without padding. The 0 shows that the audio is not
    // cut at a zero byte, and the 255 that high bytes survive.
    const std::vector<std::uint8_t> wav = {'R', 'I', 'F', 'F', 0, 255};
    EXPECT_EQ(GameService::ParseTTS(R"({"Audio":"UklGRgD/"})"), wav);
    EXPECT_EQ(GameService::ParseTTS(R"({"Audio":"data:audio/wav;base64,UklGRgD/"})"), wav);
}

TEST(GameServiceTest, RepliesOfTheWrongShapeRaise) {
    // The first two are texts that NetworkHelp yields for failed requests. "[1,2]" and
    // "\"success\"" are valid JSON but not objects, so parsing alone is not enough to accept a
    // reply.
    for (const std::string reply : {"Request timed out.", "ProtocolError", "[1,2]", "\"success\"", ""}) {
        EXPECT_THROW(GameService::ParseStatus(reply), GameServiceReplyError) << reply;
        EXPECT_THROW(GameService::ParseUserData(reply), GameServiceReplyError) << reply;
    }
    // The audio is missing, is a number, or is a string that does not decode.
    for (const std::string reply :
         {R"({"status":"success"})", R"({"Audio":12})", R"({"Audio":"not base64!"})"}) {
        EXPECT_THROW(GameService::ParseTTS(reply), GameServiceReplyError) << reply;
    }
}

// The message a reader refuses `reply` with, or "read" when it reads it.
template <typename Reader>
std::string RefusalOf(Reader read, const std::string& reply) {
    // Only GameServiceReplyError is turned into text. Any other exception leaves the helper and
    // fails the test, so an error of the JSON library cannot slip through under its own type.
    try {
        read(reply);
    } catch (const GameServiceReplyError& error) {
        return error.what();
    }
    return "read";
}

TEST(GameServiceTest, ANumberBeyondADoubleIsRefusedAsTheReplysFault) {
    // The largest double is about 1.8e308, so none of these numbers fits. Every reader must refuse
    // every reply, even where the number sits in a member it does not use, such as "x" next to
    // valid audio.
    for (const std::string reply :
         {R"({"status":1e999999})", R"({"status":"success","value":{"Money":-1e400}})",
          R"({"Audio":"UklGRgD/","x":[1e999]})"}) {
        const std::vector<std::string> messages = {
            RefusalOf(GameService::ParseStatus, reply), RefusalOf(GameService::ParseInfo, reply),
            RefusalOf(GameService::ParseUserData, reply), RefusalOf(GameService::ParseTTS, reply)};
        for (const std::string& message : messages) {
            EXPECT_NE(message.find("The game service's reply cannot be read: "), std::string::npos)
                << message;
            // The parser's own reason has to be kept behind the common beginning of the message.
            EXPECT_NE(message.find("number overflow"), std::string::npos) << message;
        }
    }
}

TEST(GameServiceTest, ARecordNestedMillionsDeepIsRefusedWithoutOverflowingTheStack) {
    // 6 MB: a "value" nested three million deep, as a hostile service may send.
    const std::string deep =
        R"({"status":"success","value":)" + std::string(3'000'000, '[') + std::string(3'000'000, ']') + "}";
    // A try block instead of EXPECT_THROW, because the message is compared as well.
    try {
        GameService::ParseUserData(deep);
        FAIL() << "a reply nested three million deep was read";
    } catch (const GameServiceReplyError& error) {
        EXPECT_STREQ(error.what(), "The game service's reply is nested deeper than 256 levels");
    }
    // 256 arrays inside the reply's own object make 257 levels, one too many. The limit holds for
    // any member, not just "value".
    EXPECT_THROW(
        GameService::ParseStatus(R"({"status":)" + std::string(256, '[') + std::string(256, ']') + "}"),
        GameServiceReplyError);
    // 256 levels, the reply's own object included, are read.
    const std::string deepest = std::string(255, '[') + std::string(255, ']');
    // 255 arrays and the object around them make exactly 256, and the value comes back as the text
    // that was sent.
    EXPECT_EQ(GameService::ParseUserData(R"({"status":"success","value":)" + deepest + "}").value, deepest);
}

}  // namespace
