#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/AsyncContext.h"
#include "engine/async/MainThreadQueue.h"
#include "engine/async/Task.h"
#include "engine/async/WorkerPool.h"
#include "engine/net/HttpClient.h"
#include "tests/engine/async/AsyncTestSupport.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using testing_support::LocalHttpServer;

engine::Task<void> Keep(engine::Task<HttpResponse> request, std::optional<HttpResponse>& out) {
    out = co_await request;
}

// A client on its own main-thread queue, as the engine would hold one.
struct ClientFixture {
    explicit ClientFixture(HttpClient::Options options = {}) : client(queue, std::move(options)) {}

    HttpResponse Run(HttpRequest request, const engine::Object* owner = nullptr) {
        std::optional<HttpResponse> response;
        engine::Spawn(context, Keep(client.Send(std::move(request)), response), owner);
        EXPECT_TRUE(engine::testing::DrainUntil(queue, [&] { return response.has_value(); }));
        return response.value_or(HttpResponse{});
    }

    engine::MainThreadQueue queue;
    engine::WorkerPool workers{1};
    engine::AsyncContext context{workers, queue};
    HttpClient client;
};

HttpRequest Get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

TEST(HttpClientTest, GetCarriesHeadersAndReturnsStatusAndBody) {
    LocalHttpServer server;
    server.server().Get("/hello", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content("hi " + request.get_header_value("X-Probe"), "text/plain");
    });
    ClientFixture fixture;
    HttpRequest request = Get(server.Url("/hello"));
    request.headers = {{"X-Probe", "42"}};
    const HttpResponse response = fixture.Run(request);
    EXPECT_EQ(response.error, HttpResponse::Error::None);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "hi 42");
    EXPECT_TRUE(response.Succeeded());
}

TEST(HttpClientTest, ErrorStatusesArriveAsRepliesThatDidNotSucceed) {
    LocalHttpServer server;
    server.server().Get("/broken", [](const httplib::Request&, httplib::Response& response) {
        response.status = 500;
        response.set_content("oops", "text/plain");
    });
    ClientFixture fixture;
    for (const auto& [path, status] :
         std::vector<std::pair<std::string, long>>{{"/missing", 404}, {"/broken", 500}}) {
        const HttpResponse response = fixture.Run(Get(server.Url(path)));
        EXPECT_EQ(response.error, HttpResponse::Error::None) << path;
        EXPECT_EQ(response.status, status) << path;
        EXPECT_FALSE(response.Succeeded()) << path;
    }
}

TEST(HttpClientTest, TotalTimeOutEndsASlowReply) {
    LocalHttpServer server;
    server.server().Get("/slow", [&](const httplib::Request&, httplib::Response& response) {
        server.Hold(std::chrono::seconds(6));
        response.set_content("late", "text/plain");
    });
    ClientFixture fixture;
    HttpRequest request = Get(server.Url("/slow"));
    request.timeoutSeconds = 0.3;
    const auto started = std::chrono::steady_clock::now();
    const HttpResponse response = fixture.Run(request);
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(response.error, HttpResponse::Error::TimedOut);
    EXPECT_EQ(response.errorCode, 28);
    EXPECT_FALSE(response.errorText.empty());
    EXPECT_GE(waited, 0.29);
    EXPECT_LT(waited, 3.0);
}

TEST(HttpClientTest, PostSendsTheFormAndItsValuesArriveUnchanged) {
    LocalHttpServer server;
    std::vector<std::pair<std::string, std::string>> received;
    std::string contentType;
    server.server().Post("/form", [&](const httplib::Request& request, httplib::Response& response) {
        for (const auto& [name, value] : request.params) received.emplace_back(name, value);
        contentType = request.get_header_value("Content-Type");
        response.set_content("ok", "text/plain");
    });
    const std::vector<engine::HttpField> fields = {
        {"amp", "a&b"},       {"eq", "x=y"},     {"hash", "#top"}, {"space", "two words"},
        {"zh", "你好，世界"}, {"pct", "100%+1"}, {"名字", "v"}};
    ClientFixture fixture;
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = server.Url("/form");
    request.body = HttpClient::EncodeForm(fields);
    const HttpResponse response = fixture.Run(request);
    EXPECT_EQ(response.body, "ok");
    EXPECT_EQ(contentType, "application/x-www-form-urlencoded");
    std::vector<std::pair<std::string, std::string>> expected(fields.begin(), fields.end());
    std::sort(expected.begin(), expected.end());
    std::sort(received.begin(), received.end());
    EXPECT_EQ(received, expected);
}

TEST(HttpClientTest, EscapeWritesQueryComponentsAsPercentEscapedUtf8) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"two words", "two%20words"}, {"a&b", "a%26b"}, {"x=y", "x%3Dy"},         {"#", "%23"},
        {"中", "%E4%B8%AD"},          {"a+b", "a%2Bb"}, {"safe-_.~", "safe-_.~"}, {"", ""}};
    for (const auto& [text, escaped] : cases) EXPECT_EQ(HttpClient::Escape(text), escaped) << text;
    EXPECT_EQ(HttpClient::EncodeForm({{"token", "a b"}, {"key", "k&v"}}), "token=a%20b&key=k%26v");
}

TEST(HttpClientTest, UnusableAddressesFailAtOnceWithAReason) {
    int closedPort = 0;
    {
        LocalHttpServer gone;
        closedPort = gone.port();
    }
    ClientFixture fixture;
    const std::vector<std::pair<std::string, HttpResponse::Error>> cases = {
        {"/player/GetUserData", HttpResponse::Error::InvalidUrl},
        {"ftp://127.0.0.1/file", HttpResponse::Error::InvalidUrl},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/x", HttpResponse::Error::Connection},
    };
    for (const auto& [url, error] : cases) {
        const HttpResponse response = fixture.Run(Get(url));
        EXPECT_EQ(response.error, error) << url;
        EXPECT_FALSE(response.errorText.empty()) << url;
        EXPECT_FALSE(response.Succeeded()) << url;
    }
}

TEST(HttpClientTest, ARefusedOversizedReplyIsABodyError) {
    LocalHttpServer server;
    server.server().Get("/big", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string(4096, 'x'), "text/plain");
    });
    ClientFixture fixture(HttpClient::Options{.extraCaFile = {}, .maxBodyBytes = 1000});
    const HttpResponse response = fixture.Run(Get(server.Url("/big")));
    EXPECT_EQ(response.error, HttpResponse::Error::BodyProcessing);
    EXPECT_TRUE(response.body.empty());
}

TEST(HttpClientTest, ADeadOwnerDropsTheContinuation) {
    LocalHttpServer server;
    std::atomic<int> arrived = 0;
    server.server().Get("/wait", [&](const httplib::Request&, httplib::Response& response) {
        ++arrived;
        server.Hold(std::chrono::seconds(5));
        response.set_content("late", "text/plain");
    });
    ClientFixture fixture;
    engine::testing::TestOwner owner("Owner");
    std::optional<HttpResponse> response;
    engine::Spawn(fixture.context, Keep(fixture.client.Send(Get(server.Url("/wait"))), response), &owner);
    ASSERT_TRUE(engine::testing::DrainUntil(fixture.queue, [&] { return arrived == 1; }));

    owner.Kill();
    server.Release();
    // The reply comes; the chain is found dead when it would resume, and is dropped.
    ASSERT_TRUE(
        engine::testing::DrainUntil(fixture.queue, [&] { return fixture.context.spawnedCount() == 0; }));
    EXPECT_FALSE(response.has_value());
    ASSERT_TRUE(engine::testing::DrainUntil(fixture.queue, [&] { return fixture.client.inFlight() == 0; }));
}

TEST(HttpClientTest, DroppingTheAwaitingTaskAbortsARequestTheServerNeverAnswers) {
    LocalHttpServer server;
    std::atomic<int> arrived = 0;
    server.server().Get("/never", [&](const httplib::Request&, httplib::Response&) {
        ++arrived;
        server.Hold(std::chrono::seconds(10));
    });
    ClientFixture fixture;
    {
        std::optional<HttpResponse> response;
        engine::AsyncContext scoped(fixture.workers, fixture.queue);
        engine::Spawn(scoped, Keep(fixture.client.Send(Get(server.Url("/never"))), response));
        ASSERT_TRUE(engine::testing::DrainUntil(fixture.queue, [&] { return arrived == 1; }));
        EXPECT_EQ(fixture.client.inFlight(), 1u);
    }  // the context destroys the waiting task
    EXPECT_TRUE(engine::testing::DrainUntil(fixture.queue, [&] { return fixture.client.inFlight() == 0; }));
}

TEST(HttpClientTest, ClosingTheClientEndsItsRequestsAsCancelled) {
    LocalHttpServer server;
    std::atomic<int> arrived = 0;
    server.server().Get("/never", [&](const httplib::Request&, httplib::Response&) {
        ++arrived;
        server.Hold(std::chrono::seconds(10));
    });
    engine::MainThreadQueue queue;
    engine::WorkerPool workers{1};
    engine::AsyncContext context{workers, queue};
    auto client = std::make_unique<HttpClient>(queue, HttpClient::Options{});
    std::optional<HttpResponse> response;
    engine::Spawn(context, Keep(client->Send(Get(server.Url("/never"))), response));
    ASSERT_TRUE(engine::testing::DrainUntil(queue, [&] { return arrived == 1; }));
    client.reset();
    ASSERT_TRUE(engine::testing::DrainUntil(queue, [&] { return response.has_value(); }));
    EXPECT_EQ(response->error, HttpResponse::Error::Cancelled);
    EXPECT_FALSE(response->Succeeded());
}

}  // namespace
