// The music popup against a music service started by the test on 127.0.0.1: search, the song's
// address, the download and its playing, and every way an answer can go wrong.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/ArrivingBytes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/InputField.h"
#include "game/focus/MusicItemControler.h"
#include "game/frame/popup/PopupDynamicIsland.h"
#include "tests/engine/audio/AudioFixtures.h"
#include "tests/game/focus/FocusClockTestScene.h"
#include "tests/game/net/NetTestSupport.h"
#include "tests/support/LocalHttpServer.h"

namespace ScenesScripts::FocusClock {
namespace {

// Its children are the result items, reached by index in the helpers below.
constexpr const char* kContent = "Canvas/MusicCanvas/Panel/MusicList/Viewport/Content";

/// The service outlives the app's engine: its HTTP client lets go of its kept-alive connections
/// first, so the server stops at once.
struct MusicService {
    testing_support::LocalHttpServer service;
};

// The service is the earlier base, so it is built before the engine and destroyed after it.
class MusicPlayerTest : public ::testing::Test,
                        protected MusicService,
                        protected focustest::FocusClockFixture {
protected:
    // Sets up the routes first, then points the app at the server, and only then loads the clock
    // and opens the popup. Tests change an answer by assigning searchAnswer or songAnswer before
    // the request that should receive it.
    void SetUp() override {
        auto& http = service.server();
        http.Get("/search", [this](const httplib::Request& request, httplib::Response& response) {
            {
                // Handlers run on the server's own threads, so the list is locked here and
                // wherever a test reads it.
                std::lock_guard lock(mutex);
                keywords.push_back(request.get_param_value("keywords"));
            }
            response.set_content(searchAnswer, "application/json");
        });
        http.Get("/song/url", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string id = request.get_param_value("id");
            std::string answer = songAnswer;
            // Without an answer set by the test, the requested id leads to a matching file address
            // on this same server.
            if (answer.empty())
                answer = R"({"code": 200, "data": [{"id": )" + id + R"(, "url": ")" +
                         service.Url("/file/" + id) + R"("}]})";
            response.set_content(answer, "application/json");
        });
        http.Get(R"(/file/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
            // Song 7 gets twice as many frames as any other, about 5.2 seconds against 2.6.
            const int frames = request.matches[1] == "7" ? 200 : 100;
            response.set_content(audio_fixtures::MpegFrames(frames), "audio/mpeg");
        });
        // 500 frames with their length announced; the last 200 only once the test lets them go.
        http.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            const std::string song = audio_fixtures::MpegFrames(500);
            // The provider is called after this handler has returned, so it carries its own copy
            // of the song.
            response.set_content_provider(
                song.size(), "audio/mpeg",
                [this, song](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    // Despite its name this is 300 of the 500 frames. The first call sends them at
                    // once; the next call starts at this offset, waits in Hold, and then sends the
                    // remaining 200.
                    const std::size_t half = 300 * audio_fixtures::kMpeg1Layer3Bytes;
                    if (offset >= half) service.Hold(std::chrono::seconds(10));
                    const std::size_t end = offset < half ? half : song.size();
                    return sink.write(song.data() + offset, end - offset);
                });
        });
        http.Get("/lyric", [](const httplib::Request& request, httplib::Response& response) {
            // Only song 7 has lyrics. The \n in the raw string reaches the app as a JSON escape
            // and becomes a line break when the answer is parsed.
            if (request.get_param_value("id") != "7") {
                response.set_content(R"({"code": 404})", "application/json");
                return;
            }
            response.set_content(R"({"code": 200, "lrc": "[ti:星光]\n[00:00.00]第一句\n[00:01.50]第二句\n"})",
                                 "application/json");
        });
        http.Get("/missing",
                 [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
        http.Get("/stalled", [this](const httplib::Request&, httplib::Response& response) {
            // Chunked sending announces no length. Ten frames go out, then the next call waits in
            // Hold for up to ten seconds, so the transfer stays open with nothing arriving.
            response.set_chunked_content_provider(
                "audio/mpeg", [this](std::size_t offset, httplib::DataSink& sink) {
                    if (offset > 0) return !service.Hold(std::chrono::seconds(10));
                    const std::string start = audio_fixtures::MpegFrames(10);
                    return sink.write(start.data(), start.size());
                });
        });
        // Replaces the empty settings from the fixture's constructor. It has to happen here
        // because the address is known only once the service exists, and before the clock scene is
        // entered.
        engine::Platform::Configure(
            {.dataDir = data.Path()},
            engine::Settings::FromText("[services]\nmusic_url = " + service.Url() + "/\n", {}));
        EnterClock();
        pointer.Click("Canvas/Button_Music");
        // The popup needs time to open before its field and button are clicked.
        harness.RunFor(0.4);
    }

    void Search(const std::string& text) {
        pointer.Click("Canvas/MusicCanvas/Panel/InputField_Music");
        auto* field =
            harness.Require("Canvas/MusicCanvas/Panel/InputField_Music").GetComponent<engine::InputField>();
        field->SetText(text);
        pointer.Click("Canvas/MusicCanvas/Panel/Button_Search");
        // The request travels in real time on other threads, so plain frames would not be enough
        // for the answer to come in.
        net_test::RunWithNetwork(harness, 0.2);
    }
    std::vector<std::string> Items() {
        std::vector<std::string> labels;
        engine::GameObject& content = harness.Require(kContent);
        for (std::size_t i = 0; i < content.childCount(); ++i) {
            engine::GameObject& item = content.GetChild(i);
            // Inactive children are skipped, so the labels are those a player would see.
            if (item.activeSelf()) labels.push_back(item.GetComponent<MusicItemControler>()->Title->text());
        }
        return labels;
    }
    // The index counts every child, including inactive ones that Items leaves out, so the two
    // agree only while all children are active.
    MusicItemControler& Item(std::size_t index) {
        return *harness.Require(kContent).GetChild(index).GetComponent<MusicItemControler>();
    }
    /// Presses the item and runs frames until its song plays or a message shows (bounded real
    /// time); a download may still be under way.
    void Play(std::size_t index) {
        // The old clip is remembered because a song may already be playing; only a change of clip
        // shows that the new one has started.
        const auto before = Music().clip();
        pointer.Click(Item(index).gameObject());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // A message that is still open would end this wait at once, so a test has to close it
        // before calling Play again.
        while (Music().clip() == before && MessageText().empty() &&
               std::chrono::steady_clock::now() < deadline)
            net_test::StepWhenPosted(harness, 0.05);
        harness.Step(18);
    }
    engine::AudioSource& Music() {
        return *harness.Require("Audio Source-Music").GetComponent<engine::AudioSource>();
    }
    std::string IslandText() {
        engine::GameObject* island = engine::GameObject::Find("Popup_DynamicIsland");
        if (!island) return "";
        // The controller is looked up among the children as well, since it need not sit on the
        // popup's root.
        auto* controller = island->GetComponentInChildren<Common::PopupDynamicIsland>();
        return controller->Title->text() + "|" + controller->Content->text();
    }
    void CloseMessage() {
        engine::Destroy(harness.Require("Popup_Message"));
        // The frame lets the popup go before the next message is awaited, otherwise its old text
        // could be taken for a new one.
        harness.Step();
    }

    // Guards keywords, which server threads write and the test reads.
    std::mutex mutex;
    std::vector<std::string> keywords;
    // The first song has two artists, of which only the first appears in its label. The second has
    // an empty list.
    std::string searchAnswer = R"({"code": 200, "result": {"songCount": 2, "hasMore": false, "songs": [
        {"id": 7, "name": "星光", "artists": [{"id": 1, "name": "薇尔琪"}, {"name": "米欧"}]},
        {"id": 8, "name": "无名", "artists": []}]}})";
    // While empty, the route builds a working answer for the requested id.
    std::string songAnswer;
};

TEST_F(MusicPlayerTest, ABlankSearchIsRefusedWithoutARequest) {
    // The three bytes are the ideographic space in UTF-8, so blank means more than ASCII spaces
    // and tabs.
    Search(" \t\xE3\x80\x80 ");
    EXPECT_EQ(MessageText(), "提示|请正确输入歌曲名。");
    std::lock_guard lock(mutex);
    EXPECT_TRUE(keywords.empty());
}

TEST_F(MusicPlayerTest, SearchListsArtistAndTitleAndSendsTheTextAsTyped) {
    Search(" 星光 ");
    {
        // The lock has its own block because the later searches make the server take the same
        // mutex; holding it until the end of the test would block them.
        std::lock_guard lock(mutex);
        EXPECT_EQ(keywords, std::vector<std::string>{" 星光 "});
    }
    // An empty artist list reads as an unknown singer.
    EXPECT_EQ(Items(), (std::vector<std::string>{"薇尔琪 - 星光", "未知歌手 - 无名"}));
    EXPECT_EQ(Item(0).MusicID, 7);
    EXPECT_EQ(MessageText(), "");

    // A failed search keeps the list; a good one replaces it.
    searchAnswer = R"({"code": 500})";
    Search("x");
    EXPECT_EQ(MessageText(), "错误|搜索失败！");
    CloseMessage();
    harness.Step();
    EXPECT_EQ(Items().size(), 2u);
    searchAnswer =
        R"({"code": 200, "result": {"songs": [{"id": 9, "name": "晚安", "artists": [{"name": "A"}]}]}})";
    Search("y");
    harness.Step();
    EXPECT_EQ(Items(), std::vector<std::string>{"A - 晚安"});
}

TEST_F(MusicPlayerTest, AnUnreadableOrIncompleteSearchAnswerFails) {
    // The four answers fail at different points: a code of the wrong type, a missing result, text
    // that is not JSON, and a null id deep inside a song. All must end in the same message.
    for (const char* answer :
         {R"({"code": "200", "result": {}})", R"({"code": 200})", "<html>", R"({"code": 200,
             "result": {"songs": [{"id": null}]}})"}) {
        searchAnswer = answer;
        Search("x");
        EXPECT_EQ(MessageText(), "错误|搜索失败！") << answer;
        // The waiting display must be gone after a failure too, not just after a success.
        EXPECT_EQ(engine::GameObject::Find("WaitLoading"), nullptr);
        CloseMessage();
    }
}

TEST_F(MusicPlayerTest, PressingASongPlaysItAndANewSongReplacesIt) {
    Search("星");
    Play(0);
    EXPECT_EQ(MessageText(), "");
    ASSERT_TRUE(Music().clip());
    EXPECT_EQ(Music().clip()->name(), "薇尔琪 - 星光");
    EXPECT_TRUE(Music().isPlaying());
    // An MPEG-1 Layer III frame holds 1152 samples, so 200 frames at 44100 per second last about
    // 5.22 seconds.
    EXPECT_NEAR(Music().clip()->length(), 200 * 1152 / 44100.0, 0.05);
    EXPECT_EQ(IslandText(), "正在播放|薇尔琪 - 星光");

    harness.RunFor(1);
    const double firstSongAt = Music().time();
    EXPECT_GT(firstSongAt, 1);
    Play(1);
    EXPECT_EQ(Music().clip()->name(), "未知歌手 - 无名");
    EXPECT_TRUE(Music().isPlaying());
    // The new song starts from its beginning in the same source.
    EXPECT_LT(Music().time(), firstSongAt - 0.5);
    // Only the part before the bar is compared here, which leaves the song text open.
    EXPECT_EQ(IslandText().substr(0, IslandText().find('|')), "正在播放");
}

TEST_F(MusicPlayerTest, TheLineOfTheSongPlayingShowsWhenTheServiceHasLyrics) {
    Search("星");
    Play(0);
    net_test::RunWithNetwork(harness, 0.2);
    EXPECT_EQ(Text("Canvas/Text_Lyric"), "第一句");
    // The second line is due at 1.5 seconds; together with the frames already run since the start,
    // this takes the song past it.
    harness.RunFor(1.2);
    EXPECT_EQ(Text("Canvas/Text_Lyric"), "第二句");
    // The next song has none: the line goes with the song it belonged to.
    Play(1);
    net_test::RunWithNetwork(harness, 0.2);
    EXPECT_EQ(Text("Canvas/Text_Lyric"), "");
}

TEST_F(MusicPlayerTest, TheSongStartsWhileItIsStillArriving) {
    Search("星");
    songAnswer = R"({"code": 200, "data": [{"url": ")" + service.Url("/slow") + R"("}]})";
    Play(0);
    ASSERT_TRUE(Music().clip());
    ASSERT_TRUE(Music().clip()->arriving());
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_FALSE(Music().clip()->arriving()->finished());
    // Checks that part of the file is really still outstanding, which holds because the server is
    // waiting for Release.
    EXPECT_LT(Music().clip()->arriving()->size(), 500 * audio_fixtures::kMpeg1Layer3Bytes);
    // Its length comes from the announced size, not from the part that is in.
    EXPECT_NEAR(Music().clip()->length(), 500 * 1152 / 44100.0, 0.05);
    EXPECT_EQ(IslandText(), "正在播放|薇尔琪 - 星光");

    // Release must come after the checks above, since from here on the rest may arrive at any
    // moment.
    service.Release();
    // Keeping the handle lets the test wait for the bytes and inspect the end state of the same
    // download.
    const auto arriving = Music().clip()->arriving();
    EXPECT_TRUE(arriving->WaitFor(500 * audio_fixtures::kMpeg1Layer3Bytes, std::chrono::seconds(10)));
    net_test::RunWithNetwork(harness, 0.2);
    EXPECT_TRUE(arriving->finished());
    EXPECT_EQ(arriving->error(), "");
    EXPECT_TRUE(Music().isPlaying());
}

TEST_F(MusicPlayerTest, EveryFailureWhilePlayingShowsItsText) {
    Search("星");
    // The rows follow the path of a press. A bad code or missing data gives the general text, even
    // when an address is present. An empty list, a song without address and a wrongly typed code
    // each have their own text. The last row passes all of that and fails in the download itself.
    const struct {
        std::string answer;
        std::string message;
    } cases[] = {
        {R"({"code": 404, "data": [{"url": "x"}]})", "错误|播放失败！"},
        {R"({"code": 200})", "错误|播放失败！"},
        {R"({"code": 200, "data": []})", "错误|The music service named no address for the song"},
        {R"({"code": 200, "data": [{"id": 7}]})", "错误|The music service's song has no address"},
        {R"({"code": "200", "data": []})",
         "错误|The music service's answer has song answer.code that is not a whole number"},
        {R"({"code": 200, "data": [{"url": ")" + service.Url("/missing") + R"("}]})", "错误|HTTP/1.1 404"},
    };
    for (const auto& c : cases) {
        songAnswer = c.answer;
        Play(0);
        EXPECT_EQ(MessageText(), c.message) << c.answer;
        EXPECT_FALSE(Music().isPlaying());
        // Without this the next Play would see the old message and return before its own request
        // had been answered.
        CloseMessage();
    }
}

TEST_F(MusicPlayerTest, AStalledDownloadIsGivenUp) {
    Search("星");
    songAnswer = R"({"code": 200, "data": [{"url": ")" + service.Url("/stalled") + R"("}]})";
    // The limit belongs to the item, so it can be set only after the search has created one.
    Item(0).downloadStallSeconds = 1;  // the transfer library counts whole seconds
    pointer.Click(Item(0).gameObject());
    // Eight seconds are longer than the one-second limit but shorter than the server's ten-second
    // hold, so the message can come only from the app giving up, not from the server ending the
    // transfer.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (MessageText().empty() && std::chrono::steady_clock::now() < deadline)
        net_test::StepWhenPosted(harness, 0.05);
    // Only the title is compared; the wording of the reason is left open.
    EXPECT_EQ(MessageText().substr(0, MessageText().find('|')), "错误");
    EXPECT_FALSE(Music().isPlaying());
    EXPECT_EQ(engine::GameObject::Find("WaitLoading"), nullptr);
    // Frees the handler still waiting in Hold, so the server need not sit out the rest of its ten
    // seconds when it stops.
    service.Release();
}

}  // namespace
}  // namespace ScenesScripts::FocusClock
