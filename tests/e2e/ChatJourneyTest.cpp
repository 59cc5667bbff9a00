// Chat with her, end to end: the whole app from its first scene to the lobby, the chat button, a
// question typed and sent with Enter, both bubbles and her answer from a chat service over TLS (a
// test WebSocket server with a test authority), her answer spoken by the real velkie-server (a child
// process) and played through her figure, the music turned down while the screen is open and back up
// once it is closed.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/InputField.h"
#include "game/ai/AIChatBubble.h"
#include "game/ai/AIChatPaths.h"
#include "game/ai/ImManager.h"
#include "tests/e2e/AppRun.h"
#include "tests/support/AppChild.h"
#include "tests/support/LocalWebSocketServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPki.h"

namespace {

namespace fs = std::filesystem;
using testing_support::LocalWebSocketServer;
using testing_support::WebSocketPeer;

// Starts a scripted chat server and a speech server, then runs the app against both and checks
// what is shown, written and played. The servers come first because the settings text needs their
// addresses. The chat server sends the answer in two frames, and this string is the two pieces
// joined, as the answer bubble must show it. The waits follow the answer: the waiting sign goes,
// the voice starts, and only then are the text and the audio file checked.
constexpr const char* kAnswer = "当然可以哦，今晚一起去天台看星星吧！";

std::string Frame(int status, const std::string& content) {
    nlohmann::ordered_json frame;
    frame["header"] = {{"code", 0}, {"message", "Success"}};
    // The triple braces make "text" an array holding one object: nlohmann json turns a list of
    // string-keyed pairs into an object and other lists into arrays.
    frame["payload"]["choices"] = {{"status", status},
                                   {"text", {{{"content", content}, {"role", "assistant"}}}}};
    if (status == 2) frame["payload"]["usage"]["text"] = {{"total_tokens", 30}};
    return frame.dump();
}

/// velkie-server on a free port of 127.0.0.1: the game service that speaks.
class SpeechServer {
public:
    SpeechServer()
        : m_process(VELKIE_SERVER_PROGRAM,
                    {"--listen", "127.0.0.1:0", "--tcp-listen", "127.0.0.1:0", "--data-dir",
                     m_data.Path().string()},
                    m_data / "server.log") {
        const std::string ready = m_process.ReadLine(30).value_or("");
        int tcp = 0;
        // Both numbers must be read although only the http port is kept. If no line arrives, the
        // empty string matches nothing and the constructor throws.
        if (std::sscanf(ready.c_str(), "velkie-server ready: http %d tcp %d", &m_http, &tcp) != 2)
            throw std::runtime_error("velkie-server did not start: " + ready);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_http); }

private:
    // Declared before m_process, whose initialiser uses this path for its arguments and log.
    // Destruction runs the other way, so the process object goes before its folder.
    testing_support::TempDir m_data;
    testing_support::AppChild m_process;
    int m_http = 0;
};

TEST(ChatJourneyTest, AQuestionFromTheLobbyIsAnsweredSpokenAndPlayed) {
    testing_support::TestPki pki;
    LocalWebSocketServer chat(
        [](WebSocketPeer& peer) {
            peer.ReadText();
            peer.SendText(Frame(0, "当然可以哦，"));
            peer.SendText(Frame(2, "今晚一起去天台看星星吧！"));
            peer.WaitForClientClose();
        },
        LocalWebSocketServer::Tls{pki.certFile(), pki.keyFile()});
    SpeechServer speech;
    testing_support::TempDir data;
    // The temporary stream closes at the end of this statement, so the record is complete before
    // the app starts. With a name in it, no name panel stands between the test and the chat
    // button.
    std::ofstream(data / "gameData.json") << R"({"Name":"小明"})";
    const std::string settings =
        "[ai]\napp_id = 1a2b3c4d\napi_key = 0123456789abcdef0123456789abcdef\n"
        "api_secret = MDAbUvD4Vnj9OZJbO9HgAoQpGoH3QBK4\nurl = " +
        chat.HttpUrl("/v1.1/chat") + "\n[services]\ngame_url = " + speech.Url() +
        "\n[tls]\nca_file = " + pki.caFile().string() + "\n";

    e2e::AppRun run(data.Path(), settings);
    run.EnterLobby();
    run.SettleLobby();
    auto& music = *run.harness->Require(AI::AIChatPaths::BackgroundMusic).GetComponent<engine::AudioSource>();
    auto& voice = *run.harness->Require(AI::AIChatPaths::VelkieBody).GetComponent<engine::AudioSource>();
    EXPECT_FLOAT_EQ(music.volume(), 1);

    run.ClickWhenShown("MainCanvas/Buttons/Button_Chat");
    run.harness->RunFor(1.0);
    EXPECT_FLOAT_EQ(music.volume(), 0.25f);

    constexpr const char* kInput = "AIChatCanvas/Popup/InputField_ChatInfo";
    run.ClickWhenShown(kInput);
    run.harness->Step();
    run.keyboard->Type("今晚可以一起看星星吗？");
    run.keyboard->Press(engine::KeyCode::Return);
    run.harness->Step();
    engine::GameObject& list = run.harness->Require("AIChatCanvas/Popup/ChatList/Viewport/BackContent");
    // An index past the end gives an empty string, so a missing bubble fails the comparison
    // instead of reaching GetChild. The list is read afresh on each call.
    const auto bubble = [&](std::size_t i) {
        return list.childCount() > i ? list.GetChild(i).GetComponent<AI::AIChatBubble>()->Content->text()
                                     : "";
    };
    EXPECT_EQ(bubble(0), "今晚可以一起看星星吗？");
    EXPECT_EQ(bubble(1), "正在思考中.......");
    ASSERT_TRUE(run.StepUntil([&] { return !engine::GameObject::Find("WaitLoading"); }));
    ASSERT_TRUE(run.StepUntil([&] { return voice.isPlaying(); })) << "her answer is never heard";
    // Still two: the answer took the place of the waiting text in bubble 1 instead of adding a
    // third.
    EXPECT_EQ(list.childCount(), 2u);
    EXPECT_EQ(bubble(1), kAnswer);
    EXPECT_EQ(engine::GameObject::Find("Popup_Message"), nullptr);
    EXPECT_EQ(run.harness->Require(kInput).GetComponent<engine::InputField>()->text(), "");

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(data / "audio")) files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    std::ifstream wav(files[0], std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(wav), {});
    // A WAV file starts with RIFF, then four bytes of size, then WAVE at offset 8.
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 4), "WAVE");
    ASSERT_NE(voice.clip(), nullptr);
    EXPECT_GT(voice.clip()->length(), 1.0) << "a spoken sentence, not a click";

    // Escape closes the screen; the music comes back up.
    run.keyboard->Press(engine::KeyCode::Escape);
    run.harness->RunFor(0.6);
    EXPECT_EQ(engine::GameObject::Find("AIChatCanvas"), nullptr);
    run.harness->RunFor(0.5);
    EXPECT_FLOAT_EQ(music.volume(), 1);
}

}  // namespace
