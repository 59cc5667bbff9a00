#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/async/AsyncContext.h"
#include "engine/async/MainThreadQueue.h"
#include "engine/async/WorkerPool.h"
#include "engine/net/HttpClient.h"
#include "engine/net/SecureUrl.h"
#include "tests/engine/async/AsyncTestSupport.h"
#include "tests/support/LocalHttpServer.h"

namespace {

TEST(SecureUrlTest, PlainHttpIsForThisComputerOnly) {
    const struct {
        const char* url;
        bool refused;
    } cases[] = {
        {"https://game.example.org/api", false},
        {"HTTPS://Game.Example.org", false},
        {"http://127.0.0.1:8080/api", false},
        {"http://127.9.8.7/", false},
        {"http://localhost:8080", false},
        {"http://LOCALHOST/", false},
        {"http://velkie.localhost/", false},
        {"http://[::1]:8080/", false},
        {"http://game.example.org/api", true},
        {"http://10.0.0.5:8080/", true},
        {"http://128.0.0.1/", true},
        {"http://localhost.example.org/", true},
        {"http://[::2]/", true},
        {"http://user@127.0.0.1.evil.example/", true},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(!engine::PlainHttpRefusal(test.url).empty(), test.refused) << test.url;
    }
    EXPECT_NE(engine::PlainHttpRefusal("http://game.example.org/").find("game.example.org"),
              std::string::npos);
}

engine::Task<void> Keep(engine::Task<engine::HttpResponse> request,
                        std::optional<engine::HttpResponse>& out) {
    out = co_await request;
}

TEST(SecureUrlTest, TheHttpClientSendsNothingInTheClearToAnotherComputer) {
    engine::MainThreadQueue queue;
    engine::WorkerPool workers{1};
    engine::AsyncContext context{workers, queue};
    engine::HttpClient client(queue, {});
    const auto send = [&](std::string url) {
        engine::HttpRequest request;
        request.method = engine::HttpRequest::Method::Post;
        request.url = std::move(url);
        request.body = "password=secret";
        std::optional<engine::HttpResponse> response;
        engine::Spawn(context, Keep(client.Send(std::move(request)), response));
        EXPECT_TRUE(engine::testing::DrainUntil(queue, [&] { return response.has_value(); }));
        return response.value_or(engine::HttpResponse{});
    };

    const engine::HttpResponse refused = send("http://game.example.org/Account/Login");
    EXPECT_EQ(refused.error, engine::HttpResponse::Error::InvalidUrl);
    EXPECT_NE(refused.errorText.find("https://"), std::string::npos) << refused.errorText;

    testing_support::LocalHttpServer server;
    server.server().Post("/Account/Login", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{}", "application/json");
    });
    const engine::HttpResponse local =
        send("http://localhost:" + std::to_string(server.port()) + "/Account/Login");
    EXPECT_EQ(local.error, engine::HttpResponse::Error::None) << local.errorText;
    EXPECT_EQ(local.body, "{}");
}

}  // namespace
