// The account panels and the game-server session against the real velkie-server, a child process on
// 127.0.0.1: register, a heartbeat the server accepts, a code from its outbox, a new password, and
// the sign-in with it.

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/Debug.h"
#include "engine/net/HttpClient.h"
#include "game/frame/ServerManager.h"
#include "game/net/AsyncTcpClient.h"
#include "game/save/GameDataManager.h"
#include "tests/game/account/AccountPanelFixture.h"
#include "tests/game/net/NetTestSupport.h"
#include "tests/support/AppChild.h"
#include "tests/support/StepUntil.h"
#include "tests/support/TempDir.h"

namespace {

using account_test::Messages;
using GameManager::ServerManager;

constexpr const char* kAccount = "journey@example.org";

/// velkie-server on free ports of 127.0.0.1, with a cheap password hash and the test's scrambler.
class ServerChild {
public:
    ServerChild()
        : m_process(VELKIE_SERVER_PROGRAM,
                    {"--listen", "127.0.0.1:0", "--tcp-listen", "127.0.0.1:0", "--data-dir",
                     m_data.Path().string()},
                    m_data / "server.log",
                    {"VELKIE_SERVER_PASSWORD_MEMORY_KIB=8", "VELKIE_SERVER_PASSWORD_ITERATIONS=1",
                     "VELKIE_SERVER_UPLOAD_SCRAMBLER_K=0x5A", "VELKIE_SERVER_UPLOAD_SCRAMBLER_P=3"}) {
        const std::string ready = m_process.ReadLine(30).value_or("");
        if (std::sscanf(ready.c_str(), "velkie-server ready: http %d tcp %d", &m_http, &m_tcp) != 2)
            throw std::runtime_error("velkie-server did not start: " + ready);
    }

    int HttpPort() const { return m_http; }
    /// The app's deployment settings for this server.
    std::string Settings() const {
        const std::string url = "http://127.0.0.1:" + std::to_string(m_http);
        return "[services]\ngame_url = " + url + "\naccount_url = " + url +
               "\n[game_server]\naddress = 127.0.0.1:" + std::to_string(m_tcp) +
               "\n[upload]\nscrambler_k = 0x5A\nscrambler_p = 3\n";
    }
    /// The last code the operator's outbox holds for the account.
    std::string CodeFor(const std::string& account) const {
        std::ifstream outbox(m_data / "outbox.txt");
        std::string line, code;
        while (std::getline(outbox, line)) {
            std::istringstream fields(line);
            std::string time, channel, to, digits;
            fields >> time >> channel >> to >> digits;
            if (to == account) code = digits;
        }
        return code;
    }

private:
    testing_support::TempDir m_data;
    testing_support::AppChild m_process;
    int m_http = 0;
    int m_tcp = 0;
};

struct ServerHolder {
    ServerChild server;
};

class AccountJourneyTest : public ::testing::Test,
                           protected ServerHolder,
                           protected startscreen_test::StartSceneFixture {
protected:
    AccountJourneyTest() : StartSceneFixture(server.Settings()) {
        Store().SetValue("UserInfo", "IsReadInstructions", "True");
        EnterStartScene();
        // The version check passes (the server tells the app's own version) and the start screen comes.
        EXPECT_TRUE(StepUntil([&] { return Find("Canvas/StartGame/AccountButton") != nullptr; }));
        harness.RunFor(0.5);
    }

    void Type(const std::string& field, const std::string& text) {
        harness.Require(field).GetComponent<engine::InputField>()->SetText(text);
    }
    void Press(const std::string& path) {
        pointer.Click(path);
        harness.Step();
    }
    /// The message popups open now, oldest first; they are closed.
    Messages Dismiss() {
        Messages messages;
        for (engine::GameObject* root : scenes().GetActiveScene().GetRootGameObjects()) {
            if (auto* popup = root->GetComponent<Common::PopupMessageControler>()) {
                messages.emplace_back(popup->Title->text(), popup->Content->text());
                engine::Destroy(*root);
            }
        }
        harness.Step();
        return messages;
    }
    /// Runs until the service's reply was taken in; the messages it brought (closed).
    Messages Answered() {
        EXPECT_TRUE(StepUntil([&] {
            const auto* http = harness.engine().FindService<engine::HttpClient>();
            return (!http || http->inFlight() == 0) && harness.engine().mainThread().Empty();
        }));
        harness.Step(2);
        return Dismiss();
    }
    /// Once a panel has closed: runs until the new bootstrap's reload and session are under way and
    /// the reload is done; the messages they brought (closed).
    Messages AfterTheReload() {
        harness.RunFor(0.6);
        const auto client = ServerManager::Network::TcpClient_Game;
        EXPECT_TRUE(StepUntil([&] { return client->IsConnected(); }));
        return Answered();
    }
    /// What the game server says to the stored token. The session's own heartbeat went first, so its
    /// answer has been taken in too.
    std::string Heartbeat(const std::string& token) {
        return net_test::Await(harness, ServerManager::Network::TcpClient_Game->SendMessage_TCP(
                                            Common::Network::AsyncTcpClient::HeartbeatMessage(token)))
            .value_or("(no reply)");
    }
    std::string UserInfo(const char* key) { return Store().GetValue("UserInfo", key).value_or(""); }
    /// Registers kAccount through the panels; the player is then signed in and the reload is done.
    void Register() {
        pointer.Click("Canvas/StartGame/AccountButton");
        harness.RunFor(0.4);
        Press("Popup_UserLogin/MainPopup/Button_Register");
        Type("Popup_Register/MainPopup/InputField_User", kAccount);
        Type("Popup_Register/MainPopup/InputField_Password", "abc123");
        Type("Popup_Register/MainPopup/InputField_Password_Repeat", "abc123");
        Press("Popup_Register/MainPopup/Button_Register");
        EXPECT_EQ(Answered(), (Messages{{"恭喜！", "恭喜您成为Gloamery的一员！"}}));
        EXPECT_EQ(AfterTheReload(), (Messages{{"同步成功", "成功同步数据。"}}));
    }
    /// The record the server keeps for the token's account, as the server answers it.
    nlohmann::json StoredRecord(const std::string& token) {
        httplib::Client client("127.0.0.1", server.HttpPort());
        const auto result = client.Post("/player/GetUserData",
                                        httplib::Params{{"token", token}, {"key", "GameUserJsonData"}});
        if (!result) return nullptr;
        const auto reply = nlohmann::json::parse(result->body, nullptr, false);
        if (!reply.is_object() || !reply.contains("value")) return nullptr;
        return nlohmann::json::parse(reply["value"].get<std::string>(), nullptr, false);
    }
};

TEST_F(AccountJourneyTest, RegisterResetThePasswordAndSignInAgainstTheRealServer) {
    using Message = account_test::Message;
    // Registration signs the player in; the reload fetches the new account's record, and the session's
    // heartbeat is accepted.
    Register();
    EXPECT_EQ(UserInfo("LoginType"), "account");
    const std::string firstToken = UserInfo("Token");
    EXPECT_EQ(firstToken.size(), 32u);
    EXPECT_EQ(Heartbeat(firstToken), R"({"status":"success"})");
    EXPECT_EQ(UserInfo("IsLogin"), "True") << "the session's heartbeat kept the sign-in";
    EXPECT_TRUE(Dismiss().empty());

    // A code by e-mail (to the operator's outbox, as no mail server is set up), then the new password.
    pointer.Click("Canvas/StartGame/AccountButton");
    harness.RunFor(0.4);
    Press("Popup_UserLogin/MainPopup/Button_ResetPassword");
    Type("Popup_ResetPassword/MainPopup/InputField_User", kAccount);
    Press("Popup_ResetPassword/MainPopup/Button_SendVerification");
    EXPECT_TRUE(Answered().empty());
    const std::string code = server.CodeFor(kAccount);
    ASSERT_EQ(code.size(), 6u);
    Type("Popup_ResetPassword/MainPopup/InputField_Verification", code == "000000" ? "111111" : "000000");
    Type("Popup_ResetPassword/MainPopup/InputField_NewPassword", "xyz789");
    Press("Popup_ResetPassword/MainPopup/Button_Reset");
    EXPECT_EQ(Answered(), (Messages{{"重置失败", " 验证码不正确！"}}));
    Type("Popup_ResetPassword/MainPopup/InputField_Verification", code);
    Press("Popup_ResetPassword/MainPopup/Button_Reset");
    EXPECT_EQ(Answered(), (Messages{{"重置成功", " 点击登录。"}}));
    harness.RunFor(0.6);

    // The old password is refused; the new one signs in with a new token, whose heartbeat is accepted.
    Type("Popup_UserLogin/MainPopup/InputField_User", kAccount);
    Type("Popup_UserLogin/MainPopup/InputField_Password", "abc123");
    Press("Popup_UserLogin/MainPopup/Button_Login");
    EXPECT_EQ(Answered(), (Messages{{"好像哪里不对", "账号或密码错误！"}}));
    Type("Popup_UserLogin/MainPopup/InputField_Password", "xyz789");
    Press("Popup_UserLogin/MainPopup/Button_Login");
    EXPECT_TRUE(Answered().empty());
    const std::string token = UserInfo("Token");
    EXPECT_EQ(token.size(), 32u);
    EXPECT_NE(token, firstToken);
    for (const Message& message : AfterTheReload()) EXPECT_NE(message.first, "网络错误") << message.second;
    EXPECT_EQ(Heartbeat(token), R"({"status":"success"})");
    EXPECT_EQ(UserInfo("IsLogin"), "True");

    // A token the server never issued is refused.
    EXPECT_EQ(Heartbeat(std::string(32, '0')).find(R"("status":"failure")"), 1u);
}

TEST_F(AccountJourneyTest, StartingAfterASignInKeepsTheAccountAndItsPeriodicUploads) {
    Register();
    const std::string token = UserInfo("Token");
    ASSERT_EQ(token.size(), 32u);
    pointer.Click("Canvas/StartGame/StartButton");
    EXPECT_EQ(UserInfo("LoginType"), "account");
    EXPECT_EQ(UserInfo("IsLogin"), "True");
    EXPECT_EQ(UserInfo("Token"), token);
    ASSERT_TRUE(testing_support::StepUntil(harness, [&] { return ActiveScene() == "Game-Lobby"; }));

    // What the player does in the lobby reaches the account's cloud copy at the next periodic save.
    GameManager::GameDataManager::GameData.Money = 4321;
    net_test::RunWithNetwork(harness, 3.5);
    const nlohmann::json stored = StoredRecord(token);
    ASSERT_TRUE(stored.is_object()) << stored.dump();
    EXPECT_EQ(stored.value("Money", std::int64_t{-1}), 4321);
}

}  // namespace
