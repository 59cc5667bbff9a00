// The chat screen in the lobby: opened by the chat button, a question and her answer as bubbles,
// the answer spoken (a WAV from the game service written to "/audio" and played through her figure),
// the music turned down and back up, every failure's popup, and the close slide. The chat service is
// a WebSocket server and the game service an HTTP server, both on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/crypto/Crypto.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ai/AIChatBubble.h"
#include "game/ai/AIChatPaths.h"
#include "game/ai/ChatContent.h"
#include "game/ai/ImManager.h"
#include "game/ai/PersonaPrompt.h"
#include "game/ai/SparkDeskAPIManager.h"
#include "game/lobby/LobbyManager.h"
#include "tests/engine/audio/AudioFixtures.h"
#include "tests/game/lobby/LobbyTestScene.h"
#include "tests/game/net/NetTestSupport.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LocalWebSocketServer.h"

namespace AI {
namespace {

namespace fs = std::filesystem;
using testing_support::LocalWebSocketServer;
using testing_support::WebSocketPeer;

constexpr const char* kScreen = "AIChatCanvas";
constexpr const char* kInput = "AIChatCanvas/Popup/InputField_ChatInfo";
constexpr const char* kSend = "AIChatCanvas/Popup/Button_Send";
constexpr const char* kList = "AIChatCanvas/Popup/ChatList/Viewport/BackContent";

// A status of 2 marks the last frame of an answer, and smaller values mark pieces before it.
std::string Frame(int status, const std::string& content) {
    nlohmann::ordered_json frame;
    frame["header"] = {{"code", 0}, {"message", "Success"}};
    // Three braces open after "text": an array, one object in it, and that object's first key and
    // value. nlohmann reads a list of string-keyed pairs as an object and other lists as an array,
    // so dropping a level would change the shape.
    frame["payload"]["choices"] = {{"status", status},
                                   {"text", {{{"content", content}, {"role", "assistant"}}}}};
    // The client reads the usage of the last frame; without it the exchange would end in the JSON
    // reader's message instead of the answer.
    if (status == 2) frame["payload"]["usage"]["text"] = {{"total_tokens", 9}};
    return frame.dump();
}

// What the chat service and the game service were asked.
struct Asked {
    // The servers' handlers append while the test thread steps the engine, so both sides hold this
    // lock when they touch the two lists.
    std::mutex mutex;
    std::vector<std::string> questions;
    std::vector<std::string> spoken;
};

// The two services. Made before the lobby's engine and gone after it, so that no connection of the
// engine's HTTP client is left for the HTTP server to wait on as it stops.
struct ChatServices {
    // Installs both scripts. Each chat connection is one exchange: one request is read, then come
    // either two frames or a bare close.
    ChatServices()
        : chat([this](WebSocketPeer& peer) {
              const nlohmann::json request = nlohmann::json::parse(peer.ReadText());
              {
                  std::lock_guard lock(asked.mutex);
                  asked.questions.push_back(request["payload"]["message"]["text"][0]["content"]);
              }
              // With the flag set no frame is sent at all, so whatever appears as her answer is
              // the client's own text for a closed connection.
              if (closeWithStatus) {
                  peer.Close(1000);
              } else {
                  // The answer arrives in two pieces. With the default ending they join to
                  // "今晚的星星好漂亮哦。", which shows that the client collects pieces up to status 2.
                  peer.SendText(Frame(0, "今晚的星星"));
                  peer.SendText(Frame(2, answerEnd));
              }
              // Returning at once would end the connection without a close frame, which the client
              // reports as a failure to receive.
              peer.WaitForClientClose();
          }) {
        speech.server().Post("/ai/GetTTS",
                             [this](const httplib::Request& request, httplib::Response& response) {
                                 {
                                     std::lock_guard lock(asked.mutex);
                                     asked.spoken.push_back(request.get_param_value("content"));
                                 }
                                 // The reply goes out exactly as the test set it, so a test can
                                 // also send text that is no JSON under the JSON content type.
                                 response.set_content(speechReply, "application/json");
                             });
    }
    // Both addresses are asked of the running servers, so this can be called only once the two
    // server members exist.
    std::string Settings() const {
        return "[ai]\napp_id = 1a2b3c4d\napi_key = 0123456789abcdef0123456789abcdef\n"
               "api_secret = MDAbUvD4Vnj9OZJbO9HgAoQpGoH3QBK4\nurl = " +
               chat.HttpUrl("/v1.1/chat") + "\n[services]\ngame_url = " + speech.Url() + "\n";
    }

    // The recorded lists and the reply fields stand before the servers on purpose: members are
    // built in this order and destroyed in reverse, so the handlers, which reach them through
    // `this`, never outlive them.
    Asked asked;
    // Written by the test between exchanges, read by the servers during them.
    std::string answerEnd = "好漂亮哦。";
    bool closeWithStatus = false;
    std::string speechReply;
    LocalWebSocketServer chat;
    testing_support::LocalHttpServer speech;
};

// The order of the bases matters: ChatServices comes before LobbyFixture, so the servers are
// running before the engine is made and stop only after it is gone.
class ImManagerTest : public ::testing::Test, protected ChatServices, protected lobbytest::LobbyFixture {
protected:
    // The platform is configured with the servers' addresses before the lobby is entered, and the
    // chat content is registered before any test can press the chat button.
    ImManagerTest() {
        ResetVoice();
        engine::Platform::Configure({.dataDir = data.Path()}, engine::Settings::FromText(Settings(), {}));
        RegisterAIChatContent(harness.engine());
        WriteSaveFile(R"({"Name":"小明"})");
        EnterLobby();
    }
    // This body runs before the bases are torn down, so the held voice is let go while the engine
    // that owns it still exists.
    ~ImManagerTest() override { ResetVoice(); }

    // The held voice is a static of ImManager and outlives a fixture. Clearing it before and after
    // each test keeps one test from seeing the audio source of another test's engine.
    static void ResetVoice() { ImManager::VelkieAudioPlayer = {}; }

    // Calls the button's handler directly, without a pointer click, and steps once before looking
    // the screen up. The returned reference is good only until that screen closes.
    ImManager& Open() {
        harness.Require("MainCanvas")
            .GetComponent<ScenesScripts::Lobby::LobbyManager>()
            ->Button_Click_AIChat();
        harness.Step();
        return *harness.Require(kScreen).GetComponent<ImManager>();
    }
    engine::InputField& Input() { return *harness.Require(kInput).GetComponent<engine::InputField>(); }
    engine::GameObject& List() { return harness.Require(kList); }
    // Texts in child order, oldest first. An exchange adds two, so even indices are questions and
    // odd ones her answers.
    std::vector<std::string> Bubbles() {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < List().childCount(); ++i)
            texts.push_back(List().GetChild(i).GetComponent<AIChatBubble>()->Content->text());
        return texts;
    }
    engine::AudioSource& Music() {
        return *harness.Require("AudioSystem/Audio_Back").GetComponent<engine::AudioSource>();
    }
    engine::AudioSource& Voice() {
        return *harness.Require(AIChatPaths::VelkieBody).GetComponent<engine::AudioSource>();
    }
    bool Waiting() { return engine::GameObject::Find("WaitLoading") != nullptr; }
    std::vector<fs::path> AudioFiles() {
        std::vector<fs::path> files;
        // The directory is made only when a sound is written, and iterating over a missing
        // directory would throw. The order of the result is unspecified, so tests rely on the
        // count or on a single file.
        if (fs::exists(data / "audio"))
            for (const auto& entry : fs::directory_iterator(data / "audio")) files.push_back(entry.path());
        return files;
    }
    /// Types the question and presses Enter; runs until the exchange is over (bounded real time).
    void Ask(const std::string& question) {
        pointer.Click(kInput);
        harness.Step();
        Input().SetText(question);
        keyboard.Press(engine::KeyCode::Return);
        // After this step the waiting object must be there. If it were not, the loop below would
        // end at once and the test would look at the screen before any answer came.
        harness.Step();
        // The limit is in real time because the answers come over real sockets, whose pace has
        // nothing to do with the engine's clock. Running out is no failure here; the caller's
        // expectations then fail.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (SendUnderWay() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
            Settle();
        }
        Settle();
    }
    bool SendUnderWay() { return Waiting(); }

    // Members are built after the bases, so the fixture's harness already exists when the keyboard
    // is tied to it.
    engine::testing::Keyboard keyboard{harness};
};

// The text is pasted in without escaping. That holds for Base64 and its data prefix, which contain
// neither quotes nor backslashes.
std::string SpeechReply(const std::string& base64) {
    return R"({"status":"success","Audio":")" + base64 + R"("})";
}

const std::string kWav = audio_fixtures::Wav(8000, 1, 8, 8000);  // one second

TEST_F(ImManagerTest, TheChatButtonOpensTheScreenAndTurnsTheMusicDown) {
    pointer.Click("MainCanvas/Buttons/Button_Chat");
    harness.Step();
    ASSERT_NE(engine::GameObject::Find(kScreen), nullptr);
    EXPECT_EQ(ImManager::VelkieAudioPlayer.TryGet(), &Voice());
    harness.RunFor(0.5);
    // The fade runs from 1 to 0.25 in one second, so half way it is 1 - 0.75 * 0.5 = 0.625. The
    // tolerance of 0.02 covers roughly 0.027 s of fade, about a frame's worth of difference.
    EXPECT_NEAR(Music().volume(), 0.625f, 0.02f);
    // Together that makes 1.1 s, past the end of the fade, so the final volume can be compared
    // without the wide tolerance.
    harness.RunFor(0.6);
    EXPECT_FLOAT_EQ(Music().volume(), 0.25f);
    // The empty list says what to do.
    EXPECT_TRUE(harness.Require("AIChatCanvas/Popup/ChatList/Hint").activeSelf());
}

TEST_F(ImManagerTest, AQuestionGetsBothBubblesHerAnswerAndItsSpeech) {
    speechReply = SpeechReply("data:audio/wav;base64," + engine::crypto::Base64Encode(kWav));
    Open();
    Ask("今晚能看到星星吗？");
    EXPECT_EQ(Bubbles(), (std::vector<std::string>{"今晚能看到星星吗？", "今晚的星星好漂亮哦。"}));
    EXPECT_EQ(Input().text(), "") << "the field is cleared for the next question";
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(engine::GameObject::Find("Popup_Message"), nullptr);
    {
        std::lock_guard lock(asked.mutex);
        // The service gets the question wrapped in the persona's text, while the bubble above
        // shows only what the player typed.
        EXPECT_EQ(asked.questions, std::vector<std::string>{PersonaPrompt::Wrap("今晚能看到星星吗？")});
        // One speech request for the joined answer, not one for each piece.
        EXPECT_EQ(asked.spoken, std::vector<std::string>{"今晚的星星好漂亮哦。"});
    }
    const std::vector<fs::path> files = AudioFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".wav");
    EXPECT_EQ(files[0].stem().string().size(), 36u);
    // Binary mode keeps the bytes as they are on platforms that translate line ends in text mode.
    std::ifstream written(files[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), kWav);
    // Playing may begin some frames after the exchange is over, so it is awaited for up to a
    // second.
    EXPECT_TRUE(harness.RunUntil([&] { return Voice().isPlaying(); }, 1));
    ASSERT_NE(Voice().clip(), nullptr);
    EXPECT_DOUBLE_EQ(Voice().clip()->length(), 1.0);

    // A second answer: a second file beside the first; the list keeps the newest in view.
    answerEnd = "我们一起去天台吧，带上热可可，还有望远镜和毯子，一直看到流星雨出现为止！";
    Ask("那我们去哪里看？");
    EXPECT_EQ(Bubbles().size(), 4u);
    EXPECT_EQ(AudioFiles().size(), 2u);
    auto& scroll = *harness.Require("AIChatCanvas/Popup/ChatList").GetComponent<engine::ScrollRect>();
    harness.Step();
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0, 0.01) << "the newest bubble is in view";
    // Her long answer wraps: its bubble is no wider than the widest bubble, and taller than one line.
    auto& last = engine::RectOf(List().GetChild(3).GetChild(1));
    // The four bubbles are question, answer, question, answer, so children 1 and 3 are her short
    // and her long answer.
    auto& first = engine::RectOf(List().GetChild(1).GetChild(1));
    EXPECT_LE(last.rect().width, 560.5f);
    EXPECT_LT(first.rect().width, 450) << "a short line keeps a short bubble";
    // The factor stays below 2 because part of a bubble's height, such as its margins, need not
    // grow with the number of lines.
    EXPECT_GT(last.rect().height, 1.8f * first.rect().height);
    EXPECT_FALSE(harness.Require(kScreen).GetComponent<ImManager>()->Hint->activeSelf());
}

TEST_F(ImManagerTest, EveryFailureOfTheSpeakingPartShowsTheNetworkErrorAndKeepsTheAnswer) {
    const std::string wav = engine::crypto::Base64Encode(kWav);
    // Each reply fails for a reason of its own: text that cannot be parsed, an object without the
    // key, a key of the wrong type, and good audio inside an array instead of an object.
    const struct {
        const char* name;
        std::string reply;
    } cases[] = {
        {"not JSON", "<html>502</html>"},
        {"no Audio", R"({"status":"failure","message":"nothing to speak"})"},
        {"Audio not a text", R"({"status":"success","Audio":7})"},
        {"a JSON array", "[\"" + wav + "\"]"},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        speechReply = c.reply;
        Ask("你好");
        EXPECT_EQ(MessageText(), "错误|网络错误");
        // Bubbles pile up over the cases, two for each, so only the newest is compared.
        EXPECT_EQ(Bubbles().back(), "今晚的星星好漂亮哦。");
        EXPECT_EQ(Input().text(), "你好") << "the question stays in the field";
        EXPECT_FALSE(Waiting());
        // Removed so that the popup read in the next case can only be that case's own.
        engine::Destroy(harness.Require("Popup_Message"));
        harness.Step();
    }
    EXPECT_TRUE(AudioFiles().empty());
    EXPECT_FALSE(Voice().isPlaying());

    // No game service at all: the request fails the same way.
    engine::Platform::Configure(
        {.dataDir = data.Path()},
        engine::Settings::FromText("[ai]\napp_id = 1a2b3c4d\napi_key = k\napi_secret = s\nurl = " +
                                       chat.HttpUrl("/v1.1/chat") + "\n",
                                   {}));
    // The new settings have no game_url but keep the chat address, so the answer still arrives and
    // only the speaking part can fail.
    Ask("你好");
    EXPECT_EQ(MessageText(), "错误|网络错误");
}

TEST_F(ImManagerTest, TheServicesErrorTextIsHerAnswerAndIsSpokenToo) {
    closeWithStatus = true;
    speechReply = SpeechReply(engine::crypto::Base64Encode(kWav));
    Open();
    // An empty question is not held back: it gets its bubble and is sent.
    Ask("");
    EXPECT_EQ(Bubbles(), (std::vector<std::string>{"", "错误"}));
    std::lock_guard lock(asked.mutex);
    // An empty question is the persona's two parts alone.
    EXPECT_EQ(asked.questions.at(0),
              std::string(PersonaPrompt::Preamble) + std::string(PersonaPrompt::Closing));
    EXPECT_EQ(asked.spoken, std::vector<std::string>{"错误"});
    EXPECT_EQ(AudioFiles().size(), 1u);
}

TEST_F(ImManagerTest, AudioFilesAreDecodedWithOrWithoutTheirPrefix) {
    Open();
    const std::string base64 = engine::crypto::Base64Encode(kWav);
    // `written` says whether a path comes back. In the third case dropping "x," leaves "y," before
    // the data, and a comma is no Base64 character. Empty text is valid Base64 of nothing and
    // gives an empty file.
    const struct {
        std::string text;
        bool written;
    } cases[] = {
        {"data:audio/wav;base64," + base64, true},
        {"  \n" + base64 + "\r\n ", true},
        {"x,y," + base64, false},  // only up to the first comma is dropped
        {"not base64!", false},
        {"", true},
    };
    std::vector<fs::path> paths;
    for (const auto& c : cases) {
        const std::string path = net_test::Await(harness, ImManager::Base64StringToFile(c.text));
        EXPECT_EQ(!path.empty(), c.written) << c.text.substr(0, 30);
        if (path.empty()) continue;
        EXPECT_EQ(fs::path(path).parent_path(), data / "audio");
        paths.push_back(path);
    }
    // Three of the five cases write a file: with prefix, with surrounding white space, and empty.
    ASSERT_EQ(paths.size(), 3u);
    // The same sound decoded twice gets two names, so a later answer cannot overwrite an earlier
    // file.
    EXPECT_NE(paths[0], paths[1]);
    std::ifstream a(paths[0], std::ios::binary), b(paths[1], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}),
              std::string(std::istreambuf_iterator<char>(b), {}));
    EXPECT_EQ(fs::file_size(paths[2]), 0u);

    // An empty or unreadable file plays nothing.
    for (const std::string& file : {std::string(), paths[2].string(), (data / "absent.wav").string()}) {
        // Stopped first, so that silence afterwards is owed to the file under test and not to what
        // was playing before.
        Voice().Stop();
        harness.Require(kScreen).GetComponent<ImManager>()->StartCoroutine(ImManager::PlayAudio(file));
        Settle();
        EXPECT_FALSE(Voice().isPlaying()) << file;
    }
}

TEST_F(ImManagerTest, ClosingSlidesThePanelOutThenTheScreenGoesAndTheMusicComesBack) {
    Open();
    // Lets the music finish its way down, so that its rise starts from a known 0.25.
    harness.RunFor(1.0);
    ASSERT_FLOAT_EQ(Music().volume(), 0.25f);
    keyboard.Press(engine::KeyCode::Escape);
    harness.Step();
    auto& panel = engine::RectOf(harness.Require("AIChatCanvas/Popup"));
    // The slide takes about half a second: at 0.45 s the screen must still exist, and 0.1 s later
    // it must be gone. The panel reference may not be used after that.
    harness.RunFor(0.45);
    ASSERT_NE(engine::GameObject::Find(kScreen), nullptr) << "still sliding";
    EXPECT_GT(panel.anchoredPosition().x, -540);
    harness.RunFor(0.1);
    EXPECT_EQ(engine::GameObject::Find(kScreen), nullptr);
    // The music takes longer to return than the panel to leave, so its fade has to go on without
    // the screen. About 1.05 s after the key it is back at 1.
    EXPECT_LT(Music().volume(), 1);
    harness.RunFor(0.5);
    EXPECT_FLOAT_EQ(Music().volume(), 1);

    // The held voice outlives the screen and serves the next one.
    Open();
    EXPECT_EQ(ImManager::VelkieAudioPlayer.TryGet(), &Voice());
    pointer.Click("AIChatCanvas/Popup/Button_Close");
    harness.Step();
    // Overwritten on every frame in which the screen exists, so in the end it tells where the
    // panel stood on the last of them. The panel is looked up only while the screen is there.
    bool sawEnd = false;
    harness.RunUntil(
        [&] {
            auto* screen = engine::GameObject::Find(kScreen);
            if (screen)
                sawEnd =
                    engine::RectOf(harness.Require("AIChatCanvas/Popup")).anchoredPosition().x <= -499.9f;
            return !screen;
        },
        1);
    EXPECT_TRUE(sawEnd) << "the panel reached x = -500 before the screen went";
}

TEST(PersonaPromptTest, HerPromptIsThePreambleTheQuestionAndTheClosing) {
    // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
    // skipped. "你好" is six bytes, of which two start a character, so it counts as 2.
    const auto count = [](std::string_view text) {
        std::size_t points = 0;
        for (unsigned char c : text) points += (c & 0xC0) != 0x80;
        return points;
    };
    EXPECT_EQ(count(PersonaPrompt::Preamble), 172u);
    EXPECT_EQ(count(PersonaPrompt::Closing), 49u);
    EXPECT_EQ(count(PersonaPrompt::AddressQuestion), 258u);
    EXPECT_TRUE(PersonaPrompt::Preamble.ends_with("如果我问你："));
    EXPECT_NE(PersonaPrompt::Closing.find("不超过30个字"), std::string_view::npos);
    EXPECT_EQ(PersonaPrompt::Wrap("你好"),
              std::string(PersonaPrompt::Preamble) + "你好" + std::string(PersonaPrompt::Closing));
}

TEST(ChatTestSceneTest, TheDiagnosticSceneShowsTheAnswerOfItsFixedQuestion) {
    // The mutex and the text are declared before the server, so they are still there while its
    // script can run.
    std::mutex mutex;
    std::string asked;
    LocalWebSocketServer chat([&](WebSocketPeer& peer) {
        const std::string request = peer.ReadText();
        {
            std::lock_guard lock(mutex);
            asked = request;
        }
        peer.SendText(Frame(2, "叫我小薇就好啦！"));
        peer.WaitForClientClose();
    });
    testing_support::TempDir data;
    engine::Platform::Configure(
        {.dataDir = data.Path()},
        engine::Settings::FromText("[ai]\napp_id = 1a2b3c4d\napi_key = k\napi_secret = s\nurl = " +
                                       chat.HttpUrl("/v1.1/chat") + "\n",
                                   {}));
    // Made last and so destroyed first: the engine and its connection are gone before the data
    // directory and the chat server.
    engine::testing::Harness harness;
    RegisterAIChatContent(harness.engine());
    harness.engine().scenes().LoadScene(AIChatPaths::TestScene);
    ASSERT_TRUE(
        harness.RunUntil([] { return engine::GameObject::Find("Canvas/Card/Text_Answer") != nullptr; }, 1));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    engine::Text& answer = *harness.Require("Canvas/Card/Text_Answer").GetComponent<engine::Text>();
    // Steps the engine while the server works on its own time. The real-time limit keeps a missing
    // answer from hanging the test, and the comparison after the loop reports it.
    while (answer.text() != "叫我小薇就好啦！" && std::chrono::steady_clock::now() < deadline) {
        harness.Step();
        std::this_thread::yield();
    }
    EXPECT_EQ(answer.text(), "叫我小薇就好啦！");
    std::lock_guard lock(mutex);
    // The raw request is searched, so the question must stand in it as plain UTF-8, without
    // escapes for its characters.
    EXPECT_NE(asked.find(std::string(PersonaPrompt::AddressQuestion)), std::string::npos);
}

}  // namespace
}  // namespace AI
