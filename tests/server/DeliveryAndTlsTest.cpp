// Codes by e-mail through a real (small) SMTP server, and the services over HTTPS.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "tests/server/ChatTestClient.h"
#include "tests/server/ServerTestSupport.h"
#include "tests/server/SigningForTests.h"

namespace {

using namespace server_testing;

/// Accepts one SMTP session on 127.0.0.1 and keeps the message it was given.
class OneMailSmtpServer {
public:
    // Binds to port 0 on loopback and reads the chosen port back. The socket is already listening
    // when the thread starts, so a client that connects before accept() is reached simply waits in
    // the queue.
    OneMailSmtpServer() {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 1);
        // getsockname reads this as the room available and writes back the size used, so it has to
        // be set beforehand.
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    // The shutdown wakes an accept() that is still waiting, for a test in which no client ever
    // connected. The descriptor is closed only after the join, so the thread never works on a
    // number that has been handed out again.
    ~OneMailSmtpServer() {
        ::shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
    }
    int Port() const { return m_port; }
    /// The session's commands and the message, once it has ended.
    std::string Transcript() {
        // Waits for the session to end, which also makes it possible to read m_transcript without
        // a lock. It blocks until a client has come and gone, so it is called after the request
        // that sends the mail.
        m_thread.join();
        // Joining a thread twice throws, so an empty one takes its place for the destructor, or a
        // second call, to join.
        m_thread = std::thread([] {});
        return m_transcript;
    }

private:
    void Serve() {
        const int client = ::accept(m_listener, nullptr, nullptr);
        // accept() fails when the destructor shuts the listener down before any client came.
        if (client < 0) return;
        // A client that falls silent ends the session after ten seconds instead of blocking the
        // join for good.
        timeval timeout{10, 0};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        const auto say = [&](const std::string& text) {
            ::send(client, text.data(), text.size(), MSG_NOSIGNAL);
        };
        say("220 test SMTP\r\n");
        std::string pending;
        bool inData = false;
        for (;;) {
            // TCP does not keep line boundaries, so bytes collect in `pending` until a terminator
            // is there. A command ends at a line break, the message at a dot alone on its line.
            const std::size_t end = pending.find(inData ? "\r\n.\r\n" : "\r\n");
            if (end == std::string::npos) {
                char buffer[4096];
                const ssize_t count = ::recv(client, buffer, sizeof buffer, 0);
                // Zero means the client closed the connection; a negative count is an error or the
                // timeout.
                if (count <= 0) break;
                pending.append(buffer, static_cast<std::size_t>(count));
                continue;
            }
            const std::string line = pending.substr(0, end);
            // Drops the terminator too: "DATA\r\n" ends at 4 and 6 bytes go, while the message's
            // own terminator is 5 bytes long.
            pending.erase(0, end + (inData ? 5 : 2));
            m_transcript += line + "\n";
            if (inData) {
                // The whole message was taken as a single piece, so the next bytes are commands
                // again.
                inData = false;
                say("250 queued\r\n");
            } else if (line.starts_with("EHLO")) {
                // In a multi-line SMTP reply a hyphen after the code means more follows, and a
                // space marks the last line. No login or encryption is offered, which suits the
                // empty user name and password in the tests.
                say("250-test\r\n250 8BITMIME\r\n");
            } else if (line.starts_with("DATA")) {
                inData = true;
                say("354 go on\r\n");
            } else if (line.starts_with("QUIT")) {
                say("221 bye\r\n");
                break;
            } else {
                // MAIL FROM and RCPT TO end up here; the server accepts whatever sender and
                // recipient it is told.
                say("250 ok\r\n");
            }
        }
        ::close(client);
    }

    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
    std::string m_transcript;
};

TEST(DeliveryTest, EmailCodesGoBySmtpAndPhoneCodesStillToTheOutbox) {
    OneMailSmtpServer smtp;
    TestServer server([&](server::ServerConfig& config) {
        config.smtp = server::SmtpConfig{"smtp://127.0.0.1:" + std::to_string(smtp.Port()), "", "",
                                         "noreply@velkie.test", ""};
    });
    ASSERT_EQ(server
                  .Post("/Account/Register",
                        {{"account", "mail@example.org"}, {"password", PasswordDigest("abc123")}})
                  .Status(),
              "success");
    ASSERT_EQ(server.Post("/Account/SendVerification_Email", {{"email", "mail@example.org"}}).Status(),
              "success");
    // Joins the server's thread, so the session is complete before anything is searched for.
    const std::string transcript = smtp.Transcript();
    EXPECT_NE(transcript.find("MAIL FROM:<noreply@velkie.test>"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("RCPT TO:<mail@example.org>"), std::string::npos) << transcript;
    const std::size_t said = transcript.find("verification code is ");
    ASSERT_NE(said, std::string::npos) << transcript;
    // The phrase is 21 characters long, and the six digits of the code follow it directly.
    const std::string code = transcript.substr(said + 21, 6);
    ASSERT_EQ(code.find_first_not_of("0123456789"), std::string::npos) << code;
    // An e-mailed code must not be left in the outbox as well; an empty string means none was
    // found.
    EXPECT_EQ(server.CodeFromOutbox("mail@example.org"), "");
    // Using the code proves that the one in the mail is the one the server stored, not just six
    // digits.
    EXPECT_EQ(server
                  .Post("/Account/ResetPassword", {{"account", "mail@example.org"},
                                                   {"newPassword", PasswordDigest("new123")},
                                                   {"verification", code}})
                  .Status(),
              "success");

    ASSERT_EQ(
        server.Post("/Account/Register", {{"account", "13712345678"}, {"password", PasswordDigest("abc123")}})
            .Status(),
        "success");
    EXPECT_EQ(server.Post("/Account/SendVerification_Phone", {{"phoneNo", "13712345678"}}).Status(),
              "success");
    EXPECT_EQ(server.CodeFromOutbox("13712345678").size(), 6u);
}

TEST(DeliveryTest, AMailServerThatIsNotThereFailsTheRequest) {
    int port = 0;
    {
        // Destroying the small server right away leaves a port on which nothing listens, so the
        // connection for the mail fails.
        OneMailSmtpServer closed;
        port = closed.Port();
    }
    TestServer server([&](server::ServerConfig& config) {
        config.smtp =
            server::SmtpConfig{"smtp://127.0.0.1:" + std::to_string(port), "", "", "noreply@velkie.test", ""};
    });
    server.Post("/Account/Register",
                {{"account", "lost@example.org"}, {"password", PasswordDigest("abc123")}});
    // The account was registered just above, so the failure comes from the delivery and not from
    // an unknown address.
    EXPECT_EQ(server.Post("/Account/SendVerification_Email", {{"email", "lost@example.org"}}).Status(),
              "failure");
}

// ---- TLS ----

void WriteSelfSignedCertificate(const std::filesystem::path& certificate, const std::filesystem::path& key) {
    // One key pair serves as the certificate's own key and signs it. The ASSERT below returns from
    // this helper only, and gtest allows it only in a function that returns void.
    EVP_PKEY* pair = EVP_EC_gen("P-256");
    ASSERT_NE(pair, nullptr);
    X509* cert = X509_new();
    // The field counts from zero, so 2 means X.509 version 3, the version that has extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from an hour ago until a day ahead, so small clock differences do not matter.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, pair);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same, as a self-signed certificate requires.
    X509_set_issuer_name(cert, X509_get_subject_name(cert));
    // The client checks the address it connects to against the alternative name, and CA:TRUE lets
    // the same file serve as the trusted root.
    for (const auto& [nid, value] : std::vector<std::pair<int, const char*>>{
             {NID_subject_alt_name, "IP:127.0.0.1"}, {NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509V3_CTX context;
        X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        X509_add_ext(cert, extension, -1);
        // X509_add_ext stores a copy, so the extension made here still has to be freed.
        X509_EXTENSION_free(extension);
    }
    // The signature covers the extensions and the dates, so signing has to come after every other
    // change.
    X509_sign(cert, pair, EVP_sha256());
    FILE* out = std::fopen(certificate.c_str(), "w");
    PEM_write_X509(out, cert);
    std::fclose(out);
    out = std::fopen(key.c_str(), "w");
    // Without a cipher the key is written unencrypted, and the server needs no passphrase to load
    // it.
    PEM_write_PrivateKey(out, pair, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
    X509_free(cert);
    EVP_PKEY_free(pair);
}

TEST(TlsTest, WithCertificateAndKeyTheServicesSpeakHttpsOnly) {
    testing_support::TempDir keys;
    WriteSelfSignedCertificate(keys / "cert.pem", keys / "key.pem");
    TestServer server([&](server::ServerConfig& config) {
        config.tlsCertificate = (keys / "cert.pem").string();
        config.tlsPrivateKey = (keys / "key.pem").string();
    });
    httplib::SSLClient client("127.0.0.1", server.HttpPort());
    // Trusting exactly this certificate lets verification stay on, so the test also covers the
    // names in it.
    client.set_ca_cert_path((keys / "cert.pem").c_str());
    client.enable_server_certificate_verification(true);
    const auto info = client.Get("/info/GetInfo?content=gameVersion");
    ASSERT_TRUE(info) << httplib::to_string(info.error());
    EXPECT_NE(info->body.find("1.2.3"), std::string::npos);

    httplib::Client plain("127.0.0.1", server.HttpPort());
    const auto refused = plain.Get("/info/GetInfo?content=gameVersion");
    // Either outcome will do: no response at all, or a reply that is not a success. How the TLS
    // side turns plain HTTP away is left open.
    EXPECT_TRUE(!refused || refused->status != 200);
}

TEST(TlsTest, AMissingCertificateStopsTheServer) {
    testing_support::TempDir data;
    server::ServerConfig config = TestConfig(data.Path());
    // The directory exists but neither file was written to it, so the constructor has to throw and
    // must not fall back to plain HTTP.
    config.tlsCertificate = (data / "none.pem").string();
    config.tlsPrivateKey = (data / "none.key").string();
    ManualClock clock;
    CapturingLog log;
    EXPECT_THROW(server::ServerApp(config, clock, log), std::runtime_error);
}

TEST(TlsTest, WithCertificateAndKeyTheChatEndpointSpeaksWssOnly) {
    testing_support::TempDir keys;
    WriteSelfSignedCertificate(keys / "cert.pem", keys / "key.pem");
    const ChatCredentials credentials;
    TestServer server([&](server::ServerConfig& config) {
        config.tlsCertificate = (keys / "cert.pem").string();
        config.tlsPrivateKey = (keys / "key.pem").string();
        // The endpoint needs its address and all three credentials set here; the certificate and
        // key are the ones given for the HTTP services.
        config.chat.listen = server::Endpoint{"127.0.0.1", 0};
        config.chat.appId = credentials.appId;
        config.chat.apiKey = credentials.apiKey;
        config.chat.apiSecret = credentials.apiSecret;
    });
    const std::string host = "127.0.0.1:" + std::to_string(server.ChatPort());
    const std::string target =
        SignedChatTarget("127.0.0.1", RfcDate(server.clock.Now()), credentials.apiKey, credentials.apiSecret);
    // Neither uid nor the parameter section is sent, so the exchange also shows that a request can
    // do without them.
    const std::string request =
        nlohmann::json{
            {"header", {{"app_id", credentials.appId}}},
            {"payload",
             {{"message", {{"text", nlohmann::json::array({{{"role", "user"}, {"content", "晚安"}}})}}}}}}
            .dump();
    // The server's certificate is handed over as the only trusted one, so a failed verification
    // would show up in `error` as a TLS handshake failure.
    const ChatExchange secure =
        RunSecureChatExchange(server.ChatPort(), (keys / "cert.pem").string(), host, target, request);
    ASSERT_TRUE(secure.upgraded) << secure.error;
    EXPECT_GE(secure.frames.size(), 2u);
    EXPECT_TRUE(secure.closedByServer) << secure.error;
    // Address and request are the ones that just worked, so the missing TLS is the only
    // difference. The short limit keeps the test quick if the server merely waits for a handshake.
    EXPECT_FALSE(RunChatExchange(server.ChatPort(), host, target, request, std::chrono::seconds(5)).upgraded);
}

}  // namespace
