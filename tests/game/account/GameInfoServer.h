#pragma once

// A game service on 127.0.0.1 that answers "/info/GetInfo" as the test says: one reply body
// per `content`, 404 for a content without one, or no answer at all for a held content, so
// that the client's time-out is what ends the request.

#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/LocalHttpServer.h"

namespace startscreen_test {

class GameInfoServer {
public:
    GameInfoServer() {
        m_http.server().Get(
            "/info/GetInfo", [this](const httplib::Request& request, httplib::Response& response) {
                const std::string content = request.get_param_value("content");
                bool held = false;
                {
                    std::lock_guard lock(m_mutex);
                    m_queries.push_back(content);
                    held = m_held.count(content) > 0;
                    if (!held) {
                        const auto reply = m_replies.find(content);
                        if (reply == m_replies.end()) {
                            response.status = 404;
                        } else {
                            response.set_content(reply->second, "application/json; charset=utf-8");
                        }
                    }
                }
                if (held) {
                    m_http.Hold(std::chrono::seconds(15));
                    response.status = 503;
                }
            });
    }

    /// The reply body for a `content`.
    void Answer(const std::string& content, const std::string& body) {
        std::lock_guard lock(m_mutex);
        m_replies[content] = body;
    }
    /// {"status":"success","info":"<info>"}; `info` must need no JSON escapes.
    void AnswerInfo(const std::string& content, const std::string& info) {
        Answer(content, R"({"status":"success","info":")" + info + "\"}");
    }
    /// Holds the queries for `content` without an answer.
    void Hold(const std::string& content) {
        std::lock_guard lock(m_mutex);
        m_held.insert(content);
    }

    /// The `content` of every query so far, in order.
    std::vector<std::string> queries() const {
        std::lock_guard lock(m_mutex);
        return m_queries;
    }
    /// The deployment settings that point the app at this server.
    std::string Settings() const { return "[services]\ngame_url = " + m_http.Url() + "\n"; }

private:
    // Declared first: its destructor releases a held handler and joins the server's thread
    // before the state below goes.
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_replies;
    std::set<std::string> m_held;
    std::vector<std::string> m_queries;
    testing_support::LocalHttpServer m_http;
};

}  // namespace startscreen_test
