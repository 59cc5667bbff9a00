// HTTPS: certificates are always checked; the setting "tls.ca_file" adds one trusted authority.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/async/EngineTasks.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/testing/Harness.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPki.h"

namespace {

using engine::HttpResponse;
using testing_support::TestPki;

engine::Task<void> Keep(engine::Task<HttpResponse> request, std::optional<HttpResponse>& out) {
    out = co_await request;
}

// A GET on a fresh engine whose deployment settings name `caFile` (or none).
HttpResponse GetWithSettings(const std::string& url, const std::string& caFile) {
    testing_support::TempDir data;
    const std::string settings = caFile.empty() ? "" : "[tls]\nca_file = " + caFile + "\n";
    engine::Platform::Configure({.dataDir = data.Path()}, engine::Settings::FromText(settings, {}));
    engine::testing::Harness harness;
    std::optional<HttpResponse> response;
    engine::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = 5;
    engine::StartTask(Keep(harness.engine().Service<engine::HttpClient>().Send(request), response));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!response && std::chrono::steady_clock::now() < deadline) harness.Step();
    return response.value_or(HttpResponse{});
}

TEST(HttpsClientTest, OnlyAServerWhoseAuthorityIsTrustedIsAnswered) {
    TestPki pki;
    testing_support::LocalHttpServer server(
        std::make_unique<httplib::SSLServer>(pki.certFile().c_str(), pki.keyFile().c_str()), "https");
    server.server().Get("/secure", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("secret", "text/plain");
    });

    const HttpResponse trusted = GetWithSettings(server.Url("/secure"), pki.caFile().string());
    EXPECT_EQ(trusted.error, HttpResponse::Error::None) << trusted.errorText;
    EXPECT_EQ(trusted.body, "secret");

    for (const std::string& caFile : {std::string(), pki.otherCaFile().string()}) {
        const HttpResponse refused = GetWithSettings(server.Url("/secure"), caFile);
        EXPECT_EQ(refused.error, HttpResponse::Error::Connection) << caFile;
        EXPECT_EQ(refused.errorCode, 60) << refused.errorText;  // the peer's certificate was not trusted
        EXPECT_TRUE(refused.body.empty());
    }
}

TEST(HttpsClientTest, ARedirectIsFollowedOverHttpsButNeverDownToHttp) {
    TestPki pki;
    testing_support::LocalHttpServer server(
        std::make_unique<httplib::SSLServer>(pki.certFile().c_str(), pki.keyFile().c_str()), "https");
    const auto redirect = [](std::string location) {
        return [location](const httplib::Request&, httplib::Response& response) {
            response.status = 307;
            response.set_header("Location", location);
        };
    };
    server.server().Get("/secure", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("secret", "text/plain");
    });
    server.server().Get("/moved", redirect("/secure"));
    // The same host and port, plain HTTP: another origin.
    server.server().Get("/downgrade",
                        redirect("http://127.0.0.1:" + std::to_string(server.port()) + "/secure"));

    const HttpResponse followed = GetWithSettings(server.Url("/moved"), pki.caFile().string());
    EXPECT_EQ(followed.error, HttpResponse::Error::None) << followed.errorText;
    EXPECT_EQ(followed.body, "secret");

    const HttpResponse refused = GetWithSettings(server.Url("/downgrade"), pki.caFile().string());
    EXPECT_EQ(refused.error, HttpResponse::Error::Redirect) << refused.errorText;
    EXPECT_NE(refused.errorText.find("http://127.0.0.1:"), std::string::npos) << refused.errorText;
    EXPECT_TRUE(refused.body.empty());
}

}  // namespace
