#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "game/net/GameService.h"
#include "tests/game/net/NetTestSupport.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

namespace {

using Common::Network::GameService;
using Common::Network::GameServiceReplyError;
using testing_support::LocalHttpServer;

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
    std::vector<Seen> seen;
    const auto record = [&](const httplib::Request& request, httplib::Response& response) {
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
    EXPECT_EQ(seen[1].fields, "token=tok%20en&key=GameUserJsonData");
    EXPECT_EQ(seen[2].path, "/player/SynchronizeData");
    EXPECT_EQ(seen[2].fields, "token=tok&key=GameUserJsonData&value=AB12");
    EXPECT_EQ(seen[3].method, "POST");
    EXPECT_EQ(seen[3].path, "/ai/GetTTS");
    EXPECT_EQ(seen[3].fields, "content=%E4%BD%A0%E5%A5%BD");
}

TEST(GameServiceTest, WithoutAConfiguredServiceEveryRequestFailsAtOnce) {
    testing_support::TempDir data;
    ConfigureGameUrl(data, "");
    engine::testing::Harness harness;
    EXPECT_EQ(net_test::Await(harness, GameService::GetInfo("gameVersion")), GameService::NotConfigured);
    EXPECT_EQ(net_test::Await(harness, GameService::GetUserData("t")), GameService::NotConfigured);
    EXPECT_EQ(net_test::Await(harness, GameService::SynchronizeData("t", "v")), GameService::NotConfigured);
    EXPECT_EQ(net_test::Await(harness, GameService::GetTTS("x")), GameService::NotConfigured);
    EXPECT_THROW(GameService::ParseStatus(GameService::NotConfigured), GameServiceReplyError);
}

TEST(GameServiceTest, RepliesAreReadInTheirForms) {
    const GameService::InfoReply info = GameService::ParseInfo(R"({"status":"success","info":"1.2.0"})");
    EXPECT_TRUE(info.IsSuccess());
    EXPECT_EQ(info.info, "1.2.0");
    EXPECT_FALSE(GameService::ParseStatus(R"({"status":"failure"})").IsSuccess());
    EXPECT_FALSE(GameService::ParseStatus(R"({"info":"x"})").IsSuccess());

    const std::string record = R"({"Name":"小明","Money":3})";
    const GameService::UserDataReply asText =
        GameService::ParseUserData(R"({"status":"success","value":"{\"Name\":\"小明\",\"Money\":3}"})");
    EXPECT_EQ(asText.value, record);
    const GameService::UserDataReply asObject =
        GameService::ParseUserData(R"({"status":"success","value":{"Name":"小明","Money":3}})");
    EXPECT_EQ(asObject.value, record);
    EXPECT_FALSE(GameService::ParseUserData(R"({"status":"failure","value":null})").value.has_value());
    EXPECT_FALSE(GameService::ParseUserData(R"({"status":"failure"})").value.has_value());
}

TEST(GameServiceTest, SpeechAudioIsBase64WithAnOptionalPrefix) {
    const std::vector<std::uint8_t> wav = {'R', 'I', 'F', 'F', 0, 255};
    EXPECT_EQ(GameService::ParseTTS(R"({"Audio":"UklGRgD/"})"), wav);
    EXPECT_EQ(GameService::ParseTTS(R"({"Audio":"data:audio/wav;base64,UklGRgD/"})"), wav);
}

TEST(GameServiceTest, RepliesOfTheWrongShapeRaise) {
    for (const std::string reply : {"Request timed out.", "ProtocolError", "[1,2]", "\"success\"", ""}) {
        EXPECT_THROW(GameService::ParseStatus(reply), GameServiceReplyError) << reply;
        EXPECT_THROW(GameService::ParseUserData(reply), GameServiceReplyError) << reply;
    }
    for (const std::string reply :
         {R"({"status":"success"})", R"({"Audio":12})", R"({"Audio":"not base64!"})"}) {
        EXPECT_THROW(GameService::ParseTTS(reply), GameServiceReplyError) << reply;
    }
}

TEST(GameServiceTest, ARecordNestedMillionsDeepIsRefusedWithoutOverflowingTheStack) {
    // 6 MB: a "value" nested three million deep, as a hostile service may send.
    const std::string deep =
        R"({"status":"success","value":)" + std::string(3'000'000, '[') + std::string(3'000'000, ']') + "}";
    try {
        GameService::ParseUserData(deep);
        FAIL() << "a reply nested three million deep was read";
    } catch (const GameServiceReplyError& error) {
        EXPECT_STREQ(error.what(), "The game service's reply is nested deeper than 256 levels");
    }
    EXPECT_THROW(
        GameService::ParseStatus(R"({"status":)" + std::string(256, '[') + std::string(256, ']') + "}"),
        GameServiceReplyError);
    // 256 levels, the reply's own object included, are read.
    const std::string deepest = std::string(255, '[') + std::string(255, ']');
    EXPECT_EQ(GameService::ParseUserData(R"({"status":"success","value":)" + deepest + "}").value, deepest);
}

}  // namespace
