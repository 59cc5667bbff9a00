#pragma once

// The account panels on the start scene, headless, against an account service on 127.0.0.1 that
// answers each path as the test says (a reply body, or an HTTP status) and keeps every form.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/account/StartScreenPaths.h"
#include "game/frame/popup/PopupMessageControler.h"
#include "game/save/GameDataManager.h"
#include "tests/game/account/StartSceneFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace account_test {

using Form = std::map<std::string, std::string>;
using Message = std::pair<std::string, std::string>;
using Messages = std::vector<Message>;

class AccountServer {
public:
    static constexpr const char* kPaths[] = {"/Account/Login", "/Account/Register",
                                             "/Account/SendVerification_Email",
                                             "/Account/SendVerification_Phone", "/Account/ResetPassword"};

    AccountServer() {
        for (const char* path : kPaths) {
            m_http.server().Post(
                path, [this, path](const httplib::Request& request, httplib::Response& response) {
                    std::lock_guard lock(m_mutex);
                    m_requests.emplace_back(path, Form(request.params.begin(), request.params.end()));
                    const auto reply = m_replies.find(path);
                    if (reply == m_replies.end()) {
                        response.status = 404;
                    } else if (reply->second.status != 200) {
                        response.status = reply->second.status;
                    } else {
                        response.set_content(reply->second.body, "application/json; charset=utf-8");
                    }
                });
        }
    }

    void Answer(const std::string& path, std::string body, int status = 200) {
        std::lock_guard lock(m_mutex);
        m_replies[path] = {std::move(body), status};
    }
    /// (path, form) of every request so far, in order.
    std::vector<std::pair<std::string, Form>> requests() const {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    std::string Settings() const { return "[services]\naccount_url = " + m_http.Url() + "\n"; }

private:
    struct Reply {
        std::string body;
        int status = 200;
    };
    mutable std::mutex m_mutex;
    std::map<std::string, Reply> m_replies;
    std::vector<std::pair<std::string, Form>> m_requests;
    testing_support::LocalHttpServer m_http;
};

/// A token of `length` hexadecimal characters.
inline std::string Token(std::size_t length = 32) { return std::string(length, 'a'); }

/// Made before the start scene, which is pointed at it.
struct AccountServiceHolder {
    AccountServer service;
};

class AccountPanelFixture : public AccountServiceHolder, public startscreen_test::StartSceneFixture {
public:
    AccountPanelFixture() : StartSceneFixture(service.Settings()) {
        Store().SetValue("UserInfo", "IsReadInstructions", "True");
        EnterStartScene();
        harness.RunFor(2.1);
    }

    /// Opens a panel the way the player does: the start screen's account button opens sign-in, and its
    /// links lead on.
    void OpenSignIn() {
        pointer.Click("Canvas/StartGame/AccountButton");
        harness.RunFor(0.3);
    }
    void Type(const std::string& field, const std::string& text) {
        harness.Require(field).GetComponent<engine::InputField>()->SetText(text);
    }
    void Press(const std::string& path) {
        pointer.Click(path);
        harness.Step();
    }
    /// Runs frames until the service has had `requests` requests and their replies were taken in.
    void UntilAnswered(std::size_t requests) {
        ASSERT_TRUE(StepUntil([&] {
            const auto* client = harness.engine().FindService<engine::HttpClient>();
            return service.requests().size() >= requests && client && client->inFlight() == 0 &&
                   harness.engine().mainThread().Empty();
        }));
        harness.Step(2);
    }
    /// The message popups open now, oldest first.
    Messages Shown() {
        Messages messages;
        for (engine::GameObject* root : scenes().GetActiveScene().GetRootGameObjects()) {
            for (auto* popup : root->GetComponentsInChildren<Common::PopupMessageControler>())
                messages.emplace_back(popup->Title->text(), popup->Content->text());
        }
        return messages;
    }
    /// Closes every message popup at once.
    void DismissMessages() {
        for (engine::GameObject* root : scenes().GetActiveScene().GetRootGameObjects()) {
            if (root->GetComponent<Common::PopupMessageControler>()) engine::Destroy(*root);
        }
        harness.Step();
    }
    std::string UserInfo(const char* key) { return Store().GetValue("UserInfo", key).value_or("(none)"); }
    std::string UserInfoInFile(const char* key) {
        return Common::IniConfig::GetValue(SettingsFile(), "UserInfo", key).value_or("(none)");
    }
    /// Bootstrap objects in the scene now.
    int Bootstraps() {
        int count = 0;
        for (engine::GameObject* root : scenes().GetActiveScene().GetRootGameObjects()) {
            if (root->name() == "ServerManager") ++count;
        }
        return count;
    }

    engine::testing::Keyboard keyboard{harness};
};

}  // namespace account_test
