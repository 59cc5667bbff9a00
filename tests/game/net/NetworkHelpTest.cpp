/*
 * Checks the GET and POST helpers against HTTP servers on the local machine: how fields are
 * encoded and ordered, when a request gives up, and what a caller receives when it fails. Each
 * networked test sets up handlers, awaits the request on a headless engine and compares the reply
 * with what the handlers captured. Most failures arrive as the reply text, so callers have to tell
 * them from a real reply; a POST to an address without a host raises instead. The action passed to
 * a POST runs only after a successful reply.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "game/net/NetworkHelp.h"
#include "tests/game/net/NetTestSupport.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using Common::Network::NetworkHelp;
using Common::Network::QueryParameters;
using testing_support::LocalHttpServer;

// A parameter record as callers declare them: null members are left out.
struct SearchQuery {
    std::optional<std::string> keyword;
    std::optional<std::string> page;
    std::optional<std::string> filter;
    // The order of this list is the order on the wire. Null members stay in the list and are
    // skipped when it is encoded.
    QueryParameters Fields() const { return {{"keyword", keyword}, {"page", page}, {"filter", filter}}; }
};

TEST(NetworkHelpTest, GetSendsTheRecordsFieldsInOrderAndTheirValuesArriveUnchanged) {
    LocalHttpServer server;
    std::vector<std::string> targets;
    std::vector<std::pair<std::string, std::string>> received;
    server.server().Get("/search", [&](const httplib::Request& request, httplib::Response& response) {
        targets.push_back(request.target);
        // The library keeps decoded parameters in a map sorted by key, so `filter` comes before
        // `keyword` here although it was sent after it. The sending order is checked on the raw
        // targets instead.
        received.assign(request.params.begin(), request.params.end());
        response.set_content("{\"ok\":1}", "application/json");
    });
    engine::testing::Harness harness;
    engine::LogCapture log;
    // Each value holds characters that would break an unescaped query: '&' and '=' split fields,
    // '#' starts a fragment, and '%' and '+' are changed by decoding.
    for (const std::string value : {"a&b=c", "#1 two words", "中文 歌曲", "100%+x"}) {
        SearchQuery query{.keyword = value, .page = std::nullopt, .filter = "x"};
        const std::string reply =
            net_test::Await(harness, NetworkHelp::GetAsync(server.Url("/search?old=1"), query, 5));
        EXPECT_EQ(reply, "{\"ok\":1}");
        const std::vector<std::pair<std::string, std::string>> expected = {{"filter", "x"},
                                                                           {"keyword", value}};
        EXPECT_EQ(received, expected) << value;
    }
    ASSERT_EQ(targets.size(), 4u);
    // "old=1" from the address is gone, because the record replaces the query instead of adding to
    // it.
    EXPECT_EQ(targets[0], "/search?keyword=a%26b%3Dc&filter=x");
    EXPECT_TRUE(log.Contains(server.Url("/search?keyword=%231%20two%20words&filter=x")));
}

TEST(NetworkHelpTest, GetWithoutParametersKeepsTheUrlsQuery) {
    LocalHttpServer server;
    std::string target;
    server.server().Get("/info", [&](const httplib::Request& request, httplib::Response& response) {
        target = request.target;
        response.set_content("reply", "text/plain");
    });
    engine::testing::Harness harness;
    // Without a record the address is used as it stands, unlike with a record whose members are
    // all null, which removes the query.
    EXPECT_EQ(net_test::Await(harness, NetworkHelp::GetAsync(server.Url("/info?content=x"))), "reply");
    EXPECT_EQ(target, "/info?content=x");
}

TEST(NetworkHelpTest, GetAndPostEndAtTheTimeOutGivenWhenTheServerIsSilentOrTrickles) {
    LocalHttpServer server;
    const auto silent = [&](const httplib::Request&, httplib::Response& response) {
        server.Hold(std::chrono::seconds(6));
        response.set_content("{}", "application/json");
    };
    // A piece every 20 ms would keep resetting a limit on idle time, so only a limit of 0.3 s on
    // the whole request can end this one.
    const auto drip = [&](const httplib::Request&, httplib::Response& response) {
        server.Drip(response, std::chrono::milliseconds(20));
    };
    server.server().Get("/silent", silent);
    server.server().Post("/silent", silent);
    server.server().Get("/drip", drip);
    server.server().Post("/drip", drip);
    engine::testing::Harness harness;
    bool ran = false;
    for (const char* path : {"/silent", "/drip"}) {
        auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(net_test::Await(harness, NetworkHelp::GetAsync(server.Url(path), std::nullopt, 0.3)),
                  "Request timed out.")
            << path;
        // Three seconds leave room for a slow machine but stay below the six of the silent
        // handler, so a client that waited for the answer would fail.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3)) << path;
        started = std::chrono::steady_clock::now();
        const QueryParameters form = {{"token", "t"}};
        EXPECT_EQ(net_test::Await(harness, NetworkHelp::Post(
                                               server.Url(path), form, [&] { ran = true; }, 0.3)),
                  "Request timed out.")
            << path;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3)) << path;
    }
    // Set by the action of both POSTs, had either of them counted as a success.
    EXPECT_FALSE(ran);
    // Callers that give no time-out of their own get these.
    EXPECT_EQ(NetworkHelp::DefaultGetTimeoutSeconds, 5);
    EXPECT_EQ(NetworkHelp::DefaultPostTimeoutSeconds, 15);
}

TEST(NetworkHelpTest, GetFailuresYieldAMessageAndNeverTheErrorBody) {
    LocalHttpServer server;
    server.server().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
        // The error's body claims success on purpose: passed on to a caller, it would be read as a
        // good reply.
        response.set_content("{\"status\":\"success\"}", "application/json");
    });
    int closedPort = 0;
    {
        // Destroyed at the end of the block, which leaves a port that nobody listens on.
        LocalHttpServer gone;
        closedPort = gone.port();
    }
    engine::testing::Harness harness;
    const std::string notFound = net_test::Await(harness, NetworkHelp::GetAsync(server.Url("/missing")));
    EXPECT_NE(notFound.find("404"), std::string::npos) << notFound;
    EXPECT_EQ(notFound.find("success"), std::string::npos) << notFound;
    // One address refuses the connection and one has no host. For a GET both end in a text, and it
    // must differ from the one for a time-out.
    for (const std::string& url :
         {"http://127.0.0.1:" + std::to_string(closedPort) + "/", std::string("/info")}) {
        const std::string failure = net_test::Await(harness, NetworkHelp::GetAsync(url));
        EXPECT_FALSE(failure.empty()) << url;
        EXPECT_NE(failure, "Request timed out.") << url;
    }
}

TEST(NetworkHelpTest, PostSendsAFormInDeclarationOrderAndRunsTheActionOnlyOnSuccess) {
    LocalHttpServer server;
    std::string body;
    server.server().Post("/ok", [&](const httplib::Request& request, httplib::Response& response) {
        body = request.body;
        response.set_content("{\"status\":\"success\"}", "application/json");
    });
    // Again a success in the body of an error: the status code decides, not the content.
    server.server().Post("/error", [](const httplib::Request&, httplib::Response& response) {
        response.status = 500;
        response.set_content("{\"status\":\"success\"}", "application/json");
    });
    engine::testing::Harness harness;
    int actions = 0;
    const auto action = [&] { ++actions; };
    SearchQuery form{.keyword = "k&v", .page = std::nullopt, .filter = "中"};
    EXPECT_EQ(net_test::Await(harness, NetworkHelp::Post(server.Url("/ok"), form, action)),
              "{\"status\":\"success\"}");
    // The '&' inside the value is escaped, so it cannot start a new field; the null `page` leaves
    // no trace, not even an empty field.
    EXPECT_EQ(body, "keyword=k%26v&filter=%E4%B8%AD");
    EXPECT_EQ(actions, 1);

    EXPECT_EQ(net_test::Await(harness, NetworkHelp::Post(server.Url("/error"), form, action)),
              "ProtocolError");
    // No handler is registered for this path, so the server's own 404 gives the same text as the
    // 500.
    EXPECT_EQ(net_test::Await(harness, NetworkHelp::Post(server.Url("/missing"), form, action)),
              "ProtocolError");
    // Still 1 from the first POST: neither error ran the action.
    EXPECT_EQ(actions, 1);
}

TEST(NetworkHelpTest, PostConnectionFailuresAreTextsAndABadAddressRaises) {
    int closedPort = 0;
    {
        LocalHttpServer gone;
        closedPort = gone.port();
    }
    engine::testing::Harness harness;
    bool ran = false;
    const std::string url = "http://127.0.0.1:" + std::to_string(closedPort) + "/player/GetUserData";
    EXPECT_EQ(net_test::Await(harness, NetworkHelp::Post(url, QueryParameters{}, [&] { ran = true; })),
              "ConnectionError");
    EXPECT_FALSE(ran);
    // Unlike a GET, a POST to an address without a host throws, and Await passes the exception on
    // to the test.
    EXPECT_THROW(net_test::Await(harness, NetworkHelp::Post("/player/GetUserData", QueryParameters{})),
                 engine::EngineError);
}

TEST(NetworkHelpTest, WithQueryReplacesQueryAndFragmentAndSkipsNulls) {
    // A list with nothing but nulls is not the same as no list: it still removes the old query,
    // and leaves no '?' behind.
    const QueryParameters none = {{"a", std::nullopt}};
    // An empty text is a value and is sent as "c=", while the null `b` is left out. The fragment
    // "#f" goes along with the old query.
    EXPECT_EQ(NetworkHelp::WithQuery("http://h/p?x=1#f", {{"a", "1 2"}, {"b", std::nullopt}, {"c", ""}}),
              "http://h/p?a=1%202&c=");
    EXPECT_EQ(NetworkHelp::WithQuery("http://h/p?x=1", none), "http://h/p");
}

}  // namespace
