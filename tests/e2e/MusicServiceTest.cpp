// The focus clock's music player against the real velkie-server, a child process on 127.0.0.1
// offering the songs the build made: search, the song's address, playing while it streams, its
// lyrics, and a second song replacing the first.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/ui/InputField.h"
#include "game/focus/MusicItemControler.h"
#include "tests/game/focus/FocusClockTestScene.h"
#include "tests/game/net/NetTestSupport.h"
#include "tests/support/AppChild.h"
#include "tests/support/TempDir.h"

namespace {

using ScenesScripts::FocusClock::MusicItemControler;

// Drives the music panel as a player does, with the songs served by a child process. SetUp points
// the app at that server and opens the panel; Search then fills the list, and PlayFirst clicks its
// first entry and waits for a new clip. The order matters, since PlayFirst needs a list that
// Search has filled. The test goes through this twice to show that the second song replaces the
// clip and lyric of the first.
constexpr const char* kContent = "Canvas/MusicCanvas/Panel/MusicList/Viewport/Content";

class MusicServerChild {
public:
    MusicServerChild()
        : m_process(VELKIE_SERVER_PROGRAM,
                    {"--listen", "127.0.0.1:0", "--tcp-listen", "127.0.0.1:0", "--data-dir",
                     m_data.Path().string()},
                    m_data / "server.log",
                    {std::string("VELKIE_SERVER_MUSIC_LIBRARY=") + VELKIE_MUSIC_LIBRARY}) {
        const std::string ready = m_process.ReadLine(30).value_or("");
        int tcp = 0;
        if (std::sscanf(ready.c_str(), "velkie-server ready: http %d tcp %d", &m_http, &tcp) != 2)
            throw std::runtime_error("velkie-server did not start: " + ready);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_http); }

private:
    testing_support::TempDir m_data;
    testing_support::AppChild m_process;
    int m_http = 0;
};

// Holds the server in a base class so that it can be placed ahead of the scene fixture in the list
// of bases.
struct ServerHolder {
    MusicServerChild server;
};

// Bases are built in the order listed and destroyed in reverse, so the server is running before
// the clock fixture exists and outlives it.
class MusicServiceTest : public ::testing::Test,
                         protected ServerHolder,
                         protected focustest::FocusClockFixture {
protected:
    void SetUp() override {
        // The address must be set before EnterClock, so that the scene already runs with it.
        engine::Platform::Configure(
            {.dataDir = data.Path()},
            engine::Settings::FromText("[services]\nmusic_url = " + server.Url() + "\n", {}));
        EnterClock();
        pointer.Click("Canvas/Button_Music");
        harness.RunFor(0.4);
    }
    std::vector<std::string> Search(const std::string& text) {
        harness.Require("Canvas/MusicCanvas/Panel/InputField_Music")
            .GetComponent<engine::InputField>()
            ->SetText(text);
        pointer.Click("Canvas/MusicCanvas/Panel/Button_Search");
        net_test::RunWithNetwork(harness, 0.2);
        std::vector<std::string> labels;
        engine::GameObject& content = harness.Require(kContent);
        // Returns the titles in list order. The tests compare the whole vector, so entries left
        // from an earlier search would fail them.
        for (std::size_t i = 0; i < content.childCount(); ++i)
            labels.push_back(content.GetChild(i).GetComponent<MusicItemControler>()->Title->text());
        return labels;
    }
    engine::AudioSource& Music() {
        return *harness.Require("Audio Source-Music").GetComponent<engine::AudioSource>();
    }
    void PlayFirst() {
        // Remembers the clip from before the click, so that a song already loaded does not end the
        // wait. For the second song this is the first song's clip.
        const auto before = Music().clip();
        pointer.Click(harness.Require(kContent).GetChild(0));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Ends on a new clip, on a message or after 20 seconds, and reports none of them as a
        // failure; the caller checks which it was.
        while (Music().clip() == before && MessageText().empty() &&
               std::chrono::steady_clock::now() < deadline)
            net_test::StepWhenPosted(harness, 0.05);
    }
};

TEST_F(MusicServiceTest, ThePackagedSongsAreFoundPlayedWithTheirLyricsAndReplaced) {
    if (!std::filesystem::exists(std::filesystem::path(VELKIE_MUSIC_LIBRARY) / "focus-flow.mp3"))
        GTEST_SKIP() << "the build made no songs (lame is missing: scripts/install-deps.sh installs it)";
    EXPECT_EQ(Search("星光"), std::vector<std::string>{"薇尔琪 - 星光小夜曲"});
    PlayFirst();
    EXPECT_EQ(MessageText(), "");
    // An ASSERT, because the lines after it dereference the clip.
    ASSERT_TRUE(Music().clip());
    EXPECT_EQ(Music().clip()->name(), "薇尔琪 - 星光小夜曲");
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_GT(Music().clip()->length(), 15);
    // Gives the lyrics, which are checked separately from the clip, time to arrive and show their
    // first line.
    net_test::RunWithNetwork(harness, 0.3);
    EXPECT_EQ(Text("Canvas/Text_Lyric"), "（前奏）");

    // ASCII without regard to case; a song without lyrics leaves the line empty.
    EXPECT_EQ(Search("focus FLOW"), std::vector<std::string>{"Velkie Band - Focus Flow"});
    PlayFirst();
    EXPECT_EQ(Music().clip()->name(), "Velkie Band - Focus Flow");
    EXPECT_TRUE(Music().isPlaying());
    net_test::RunWithNetwork(harness, 0.3);
    // The first song's line must be cleared, not left standing under a song that has no lyrics.
    EXPECT_EQ(Text("Canvas/Text_Lyric"), "");
    // One query can match several songs; the two searches above each had a single hit.
    EXPECT_EQ(Search("书桌旁的歌").size(), 5u);
}

}  // namespace
