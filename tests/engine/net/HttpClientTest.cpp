/*
 * Runs an HttpClient against small servers in the same process and checks the reply or the error
 * that comes back. In a typical test, Run spawns a coroutine that awaits client.Send and drains
 * the main-thread queue until that coroutine has stored its result. The servers' handlers run on
 * other threads, so the counters they share with a test are atomic. The last three tests do
 * without Run, because they act while a request is still waiting: they kill its owner, drop its
 * task or close the client.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/AsyncContext.h"
#include "engine/async/MainThreadQueue.h"
#include "engine/async/Task.h"
#include "engine/async/WorkerPool.h"
#include "engine/core/Errors.h"
#include "engine/net/HttpClient.h"
#include "tests/engine/async/AsyncTestSupport.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using testing_support::LocalHttpServer;

// The request task is taken by value and so lives in the coroutine's frame, while `out` is a
// reference that must outlive the coroutine. It stays empty if the coroutine is dropped before it
// resumes, which later tests rely on.
engine::Task<void> Keep(engine::Task<HttpResponse> request, std::optional<HttpResponse>& out) {
    out = co_await request;
}

// A client on its own main-thread queue, as the engine would hold one.
struct ClientFixture {
    explicit ClientFixture(HttpClient::Options options = {}) : client(queue, std::move(options)) {}

    // The reply can only arrive while the queue is drained, so this blocks the test until then. If
    // none comes in time, the expectation fails and a default HttpResponse is returned, which lets
    // the test carry on.
    HttpResponse Run(HttpRequest request, const engine::Object* owner = nullptr) {
        std::optional<HttpResponse> response;
        engine::Spawn(context, Keep(client.Send(std::move(request)), response), owner);
        EXPECT_TRUE(engine::testing::DrainUntil(queue, [&] { return response.has_value(); }));
        return response.value_or(HttpResponse{});
    }

    // The order matters: members are destroyed from the last to the first, so the client goes
    // before the queue it was given, and the context before the workers and the queue it refers
    // to.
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

// The error field speaks of the transport alone, so a 404 or 500 leaves it at None; Succeeded also
// takes the status into account. No handler is set for "/missing", so the 404 is the server's own
// answer.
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
    // The lower bound allows 10 ms of timer slack under the 0.3 s time-out. The upper one lies
    // well below the 6 s for which the reply is held, so waiting for the reply would not pass.
    EXPECT_GE(waited, 0.29);
    EXPECT_LT(waited, 3.0);
}

HttpRequest Post(std::string url, std::string body) {
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = std::move(url);
    request.body = std::move(body);
    return request;
}

double SecondsSince(std::chrono::steady_clock::time_point started) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

TEST(HttpClientTest, AReplyTricklingInEndsAtTheTotalTimeOutForGetAndPost) {
    LocalHttpServer server;
    // One handler for both methods. Data keeps arriving, so only a limit on the total time can end
    // the transfer.
    const auto drip = [&](const httplib::Request&, httplib::Response& response) {
        server.Drip(response, std::chrono::milliseconds(20));
    };
    server.server().Get("/drip", drip);
    server.server().Post("/drip", drip);
    ClientFixture fixture;
    // Taken by value, because the elements of the braced list are constant and the time-out is set
    // on the copy.
    for (HttpRequest request : {Get(server.Url("/drip")), Post(server.Url("/drip"), "token=t")}) {
        request.timeoutSeconds = 0.3;  // the stall rule (60 s without a byte) never fires on a drip
        const auto started = std::chrono::steady_clock::now();
        const HttpResponse response = fixture.Run(request);
        const double waited = SecondsSince(started);
        EXPECT_EQ(response.error, HttpResponse::Error::TimedOut) << response.errorText;
        EXPECT_EQ(response.errorCode, 28);
        // What had arrived before the time-out is dropped, so a caller does not mistake a part for
        // the whole reply.
        EXPECT_TRUE(response.body.empty());
        EXPECT_GE(waited, 0.29);
        EXPECT_LT(waited, 3.0);
    }
}

// `error` is set on both paths, with an empty text for success, so having a value means that the
// request is over. Only an EngineError is turned into text.
engine::Task<void> KeepError(engine::Task<HttpResponse> request, std::optional<std::string>& error) {
    try {
        (void)co_await request;
        error = "";
    } catch (const engine::EngineError& raised) {
        error = raised.what();
    }
}

// Such a request raises an exception from the awaited task, unlike a failed transfer, which comes
// back as an HttpResponse with its error set.
TEST(HttpClientTest, ARequestWithoutAUsableTimeOutIsRefusedBeforeItIsSent) {
    LocalHttpServer server;
    std::atomic<int> arrived = 0;
    server.server().Get("/x", [&](const httplib::Request&, httplib::Response& response) {
        ++arrived;
        response.set_content("x", "text/plain");
    });
    ClientFixture fixture;
    // The default time-out has to lie in the accepted range itself, or a request that leaves it
    // alone would be refused.
    EXPECT_GT(HttpRequest{}.timeoutSeconds, 0);
    EXPECT_LE(HttpRequest{}.timeoutSeconds, HttpRequest::MaxTimeoutSeconds);
    // NaN needs a case of its own: comparisons such as "<= 0" or "> maximum" are false for it, so
    // a check built from those two would let it through.
    for (const double timeout :
         {0.0, -1.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
          2 * HttpRequest::MaxTimeoutSeconds}) {
        HttpRequest request = Get(server.Url("/x"));
        request.timeoutSeconds = timeout;
        std::optional<std::string> error;
        engine::Spawn(fixture.context, KeepError(fixture.client.Send(request), error));
        // The next line reads the value of `error`, so the test must stop here if there is none.
        ASSERT_TRUE(engine::testing::DrainUntil(fixture.queue, [&] { return error.has_value(); }));
        EXPECT_NE(error->find("time-out"), std::string::npos) << timeout << ": " << *error;
    }
    EXPECT_EQ(arrived, 0);
    EXPECT_EQ(fixture.client.inFlight(), 0u);
}

// A service on one port and another server on the next: a different port is another origin.
struct RedirectServers {
    // The routes use the addresses of both servers, which are already running here, as members are
    // constructed before this body.
    RedirectServers() {
        // Called ahead of the route lookup, so whatever path or method reaches this server is
        // counted. It answers with a plausible success, which would show up in the body if the
        // client had followed the redirect.
        elsewhere.server().set_pre_routing_handler(
            [this](const httplib::Request&, httplib::Response& response) {
                ++elsewhereRequests;
                response.set_content("{\"status\":\"success\"}", "application/json");
                return httplib::Server::HandlerResponse::Handled;
            });
        // Builds a handler that keeps copies of the status and the location, because it runs long
        // after the loop variables below are gone. The redirect has a body too, which must not be
        // returned as the reply.
        const auto redirect = [](int status, std::string location) {
            return [status, location](const httplib::Request&, httplib::Response& response) {
                response.status = status;
                response.set_header("Location", location);
                response.set_content("{\"status\":\"moved\"}", "application/json");
            };
        };
        // Echoes what arrived as "method body header". A GET without a body leaves two spaces side
        // by side, hence "GET  1" in the cases.
        const auto target = [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(
                request.method + " " + request.body + " " + request.get_header_value("X-Probe"),
                "text/plain");
        };
        for (const int status : {301, 302, 303, 307, 308}) {
            const std::string code = std::to_string(status);
            service.server().Post("/same/" + code, redirect(status, "/target"));
            service.server().Post("/away/" + code, redirect(status, elsewhere.Url("/target")));
        }
        service.server().Post("/absolute", redirect(307, service.Url("/target")));
        // Two steps in a row: 307 repeats the POST at "/same/302", and the 302 there turns it into
        // a GET of "/target".
        service.server().Post("/hop", redirect(307, "/same/302"));
        service.server().Get("/loop", redirect(302, "/loop"));
        service.server().Get("/target", target);
        service.server().Post("/target", target);
    }

    std::atomic<int> elsewhereRequests = 0;  // first: the servers' threads count until they stop
    LocalHttpServer service;
    LocalHttpServer elsewhere;
};

TEST(HttpClientTest, RedirectsAreFollowedOnlyOnTheOriginTheRequestWasSentTo) {
    RedirectServers servers;
    ClientFixture fixture;
    struct Case {
        std::string path;
        HttpRequest::Method method;
        HttpResponse::Error error;
        std::string body;  ///< what the target saw: method, body, header
    };
    using Method = HttpRequest::Method;
    using Error = HttpResponse::Error;
    // 307 and 308 repeat the method and the body, while 301, 302 and 303 turn the POST into a GET
    // and drop the body; the header goes along in either case. A redirect to the other port ends
    // with an error and an empty body, whether or not its status would have dropped the form.
    const std::vector<Case> cases = {
        {"/same/307", Method::Post, Error::None, "POST token=secret 1"},
        {"/same/308", Method::Post, Error::None, "POST token=secret 1"},
        {"/same/301", Method::Post, Error::None, "GET  1"},
        {"/same/302", Method::Post, Error::None, "GET  1"},
        {"/same/303", Method::Post, Error::None, "GET  1"},
        {"/absolute", Method::Post, Error::None, "POST token=secret 1"},
        {"/hop", Method::Post, Error::None, "GET  1"},
        {"/away/307", Method::Post, Error::Redirect, ""},
        {"/away/308", Method::Post, Error::Redirect, ""},
        {"/away/302", Method::Post, Error::Redirect, ""},
        {"/away/303", Method::Post, Error::Redirect, ""},
    };
    for (const Case& c : cases) {
        HttpRequest request = c.method == Method::Post ? Post(servers.service.Url(c.path), "token=secret")
                                                       : Get(servers.service.Url(c.path));
        request.headers = {{"X-Probe", "1"}};
        const HttpResponse response = fixture.Run(request);
        EXPECT_EQ(response.error, c.error) << c.path << ": " << response.errorText;
        EXPECT_EQ(response.body, c.body) << c.path;
        if (c.error == Error::None) {
            EXPECT_EQ(response.status, 200) << c.path;
        }
        // The text has to name the refused origin and state the rule, since the error value is the
        // same as for too many redirects.
        if (c.path.starts_with("/away")) {
            EXPECT_NE(response.errorText.find(servers.elsewhere.Url()), std::string::npos)
                << response.errorText;
            EXPECT_NE(response.errorText.find("same scheme, host and port"), std::string::npos);
        }
    }
    EXPECT_EQ(servers.elsewhereRequests, 0) << "nothing, not even the headers, went to the other server";
}

// "/loop" redirects to itself, so only the limit of 5 ends the request.
TEST(HttpClientTest, TooManyRedirectsOnTheSameOriginAreAnError) {
    RedirectServers servers;
    ClientFixture fixture;
    const HttpResponse response = fixture.Run(Get(servers.service.Url("/loop")));
    EXPECT_EQ(response.error, HttpResponse::Error::Redirect);
    EXPECT_NE(response.errorText.find("More than 5 redirects"), std::string::npos) << response.errorText;
    EXPECT_FALSE(response.Succeeded());
}

TEST(HttpClientTest, RedirectsShareTheRequestsTotalTime) {
    LocalHttpServer server;
    server.server().Get("/first", [&](const httplib::Request&, httplib::Response& response) {
        server.Hold(std::chrono::milliseconds(200));
        response.status = 307;
        response.set_header("Location", "/second");
    });
    server.server().Get("/second", [&](const httplib::Request&, httplib::Response& response) {
        server.Hold(std::chrono::milliseconds(200));
        response.set_content("late", "text/plain");
    });
    ClientFixture fixture;
    HttpRequest request = Get(server.Url("/first"));
    // The first step uses up 0.2 s, which leaves about 0.1 s for a second one that takes 0.2 s. A
    // time-out started afresh for each step would let the request succeed.
    request.timeoutSeconds = 0.3;  // each step alone is shorter, both together are not
    const HttpResponse response = fixture.Run(request);
    EXPECT_EQ(response.error, HttpResponse::Error::TimedOut) << response.errorText;
    EXPECT_TRUE(response.body.empty());
}

TEST(HttpClientTest, PostSendsTheFormAndItsValuesArriveUnchanged) {
    LocalHttpServer server;
    // Filled by the handler on a server's thread before it replies, and read here only after Run
    // has returned that reply.
    std::vector<std::pair<std::string, std::string>> received;
    std::string contentType;
    server.server().Post("/form", [&](const httplib::Request& request, httplib::Response& response) {
        for (const auto& [name, value] : request.params) received.emplace_back(name, value);
        contentType = request.get_header_value("Content-Type");
        response.set_content("ok", "text/plain");
    });
    // Characters with a meaning of their own in a form. Left as it is, "&" would start a new
    // field, "+" would arrive as a space and "%" would begin an escape.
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
    // The server keeps the fields in a map ordered by name, not in the order sent, so both lists
    // are sorted before they are compared.
    std::sort(expected.begin(), expected.end());
    std::sort(received.begin(), received.end());
    EXPECT_EQ(received, expected);
}

TEST(HttpClientTest, EscapeWritesQueryComponentsAsPercentEscapedUtf8) {
    // A space becomes "%20" and not "+", and a character outside ASCII gives one escape for each
    // of its UTF-8 bytes, three for "中". Letters and "-", "_", "." and "~" stay as they are.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"two words", "two%20words"}, {"a&b", "a%26b"}, {"x=y", "x%3Dy"},         {"#", "%23"},
        {"中", "%E4%B8%AD"},          {"a+b", "a%2Bb"}, {"safe-_.~", "safe-_.~"}, {"", ""}};
    for (const auto& [text, escaped] : cases) EXPECT_EQ(HttpClient::Escape(text), escaped) << text;
    // The "&" and "=" that join the fields stay plain, while the "&" inside a value is escaped;
    // this is how the receiver tells them apart.
    EXPECT_EQ(HttpClient::EncodeForm({{"token", "a b"}, {"key", "k&v"}}), "token=a%20b&key=k%26v");
}

TEST(HttpClientTest, UnusableAddressesFailAtOnceWithAReason) {
    // The port of a server that has just been shut down: nothing listens there any more, so a
    // connection to it is refused quickly instead of timing out.
    int closedPort = 0;
    {
        LocalHttpServer gone;
        closedPort = gone.port();
    }
    ClientFixture fixture;
    // The first address has no scheme or host and the second is no HTTP address, so both are
    // refused as addresses. The third is well formed and fails only when connecting.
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
    // The reply of 4096 bytes exceeds the bound of 1000. The error comes with an empty body, not
    // with the first 1000 bytes.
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
    // Waits until the request has reached the server, so the owner dies while the reply is pending
    // and not before the request was sent.
    ASSERT_TRUE(engine::testing::DrainUntil(fixture.queue, [&] { return arrived == 1; }));

    owner.Kill();
    server.Release();
    // The reply comes; the chain is found dead when it would resume, and is dropped.
    ASSERT_TRUE(
        engine::testing::DrainUntil(fixture.queue, [&] { return fixture.context.spawnedCount() == 0; }));
    // Still empty although the server replied: Keep was dropped at its co_await and did not get to
    // the assignment.
    EXPECT_FALSE(response.has_value());
    // Checked apart from spawnedCount, because the client counts its requests itself and has to
    // let go of this one too.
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
        // Declared before the context, and so destroyed after it: the waiting coroutine holds a
        // reference to this variable until the context destroys it.
        std::optional<HttpResponse> response;
        engine::AsyncContext scoped(fixture.workers, fixture.queue);
        engine::Spawn(scoped, Keep(fixture.client.Send(Get(server.Url("/never"))), response));
        ASSERT_TRUE(engine::testing::DrainUntil(fixture.queue, [&] { return arrived == 1; }));
        EXPECT_EQ(fixture.client.inFlight(), 1u);
    }  // the context destroys the waiting task
    // The request has to leave the client with no reply from the server, whose handler is still
    // holding it.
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
    // Held by pointer, so that the client can be destroyed while the queue and the context live on
    // to resume the waiting task.
    auto client = std::make_unique<HttpClient>(queue, HttpClient::Options{});
    std::optional<HttpResponse> response;
    engine::Spawn(context, Keep(client->Send(Get(server.Url("/never"))), response));
    ASSERT_TRUE(engine::testing::DrainUntil(queue, [&] { return arrived == 1; }));
    client.reset();
    // The awaiting coroutine outlives the client and is resumed through the queue, so the queue
    // must be drained after the reset. Unlike a dropped task, it does receive a reply, one marked
    // Cancelled.
    ASSERT_TRUE(engine::testing::DrainUntil(queue, [&] { return response.has_value(); }));
    EXPECT_EQ(response->error, HttpResponse::Error::Cancelled);
    EXPECT_FALSE(response->Succeeded());
}

}  // namespace
