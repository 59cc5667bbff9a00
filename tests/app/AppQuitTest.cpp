// The velkie process itself, on the scripted driver: however it is told to end, the player's
// record is saved last, and the end never waits on the network.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/io/AtomicFileWriter.h"
#include "game/save/Model_UserInfo.h"
#include "tests/support/AppChild.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::AppChild;

// A child under the sanitizers walks to the lobby in seconds; these bounds only stop a hang.
constexpr double kAnswerSeconds = 120;
constexpr double kExitSeconds = 60;

class AppProcess {
public:
    explicit AppProcess(const std::string& settings = "") {
        std::ofstream(folder / "settings.ini") << settings;
        app = std::make_unique<AppChild>(
            VELKIE_APP_PROGRAM,
            std::vector<std::string>{"--drive", "--data-dir", Data().string(), "--config",
                                     (folder / "settings.ini").string()},
            folder / "stderr.txt");
    }

    fs::path Data() const { return folder / "data"; }
    fs::path SaveFile() const { return Data() / "gameData.json"; }
    GameManager::Model_UserInfo Saved() const {
        return GameManager::UserInfoFromJson(engine::ReadWholeFile(SaveFile()));
    }
    std::string Errors() const {
        std::ifstream file(folder / "stderr.txt");
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    void Expect(const std::string& command, const std::string& answerStart = "ok") {
        const std::string answer = app->Ask(command, kAnswerSeconds);
        ASSERT_TRUE(answer.starts_with(answerStart)) << command << " → " << answer << "\n" << Errors();
    }

    /// A first start: the instructions read, start pressed, the nickname confirmed in the lobby.
    void NameThePlayer(const std::string& name) {
        Expect("waitfor Canvas_Popup_PlayInstructions/MainPopup/OKButton 60");
        Expect("wait 0.6");
        Expect("press Canvas_Popup_PlayInstructions/MainPopup/OKButton");
        Expect("waitfor Canvas/StartGame/StartButton 60");
        Expect("press Canvas/StartGame/StartButton");
        Expect("waitfor NameSetCanvas/Frame/InputField_Name 60");
        Expect("wait 0.6");
        Expect("type NameSetCanvas/Frame/InputField_Name \"" + name + "\"");
        Expect("press NameSetCanvas/Frame/Button_Set");
        Expect("wait 0.5");
        Expect("text MainCanvas/TopBar/Text_UserName", "text " + name);
    }

    testing_support::TempDir folder;
    std::unique_ptr<AppChild> app;
};

struct QuitPath {
    const char* name;
    void (*quit)(AppChild&);
};

void PrintTo(const QuitPath& path, std::ostream* out) { *out << path.name; }

class AppQuitTest : public ::testing::TestWithParam<QuitPath> {};

TEST_P(AppQuitTest, TheRecordIsSavedLastHoweverTheAppIsEnded) {
    AppProcess process;
    ASSERT_NO_FATAL_FAILURE(process.NameThePlayer("小星"));
    // The name is in the file already; no frame runs between this read and the quit, so a newer
    // save time can only come from the quit.
    const GameManager::Model_UserInfo named = process.Saved();
    EXPECT_EQ(named.Name, "小星");

    GetParam().quit(*process.app);
    const std::optional<int> exit = process.app->Wait(kExitSeconds);
    ASSERT_TRUE(exit) << "the app did not end";
    EXPECT_EQ(*exit, 0) << process.Errors();
    const GameManager::Model_UserInfo saved = process.Saved();
    EXPECT_EQ(saved.Name, "小星");
    EXPECT_GT(saved.DataTime.Ticks, named.DataTime.Ticks) << process.Errors();
}

INSTANTIATE_TEST_SUITE_P(
    Paths, AppQuitTest,
    ::testing::Values(QuitPath{"QuitCommand", [](AppChild& app) { EXPECT_EQ(app.Ask("quit"), "bye"); }},
                      QuitPath{"EndOfInput", [](AppChild& app) { app.CloseInput(); }},
                      QuitPath{"Sigterm", [](AppChild& app) { app.Signal(SIGTERM); }},
                      QuitPath{"Sigint", [](AppChild& app) { app.Signal(SIGINT); }}),
    [](const ::testing::TestParamInfo<QuitPath>& info) { return std::string(info.param.name); });

/// Tells when a file is put in place in a folder (the atomic writer renames it there).
class FilePlaced {
public:
    explicit FilePlaced(const fs::path& folder) : m_descriptor(::inotify_init1(IN_CLOEXEC)) {
        if (m_descriptor < 0 || ::inotify_add_watch(m_descriptor, folder.c_str(), IN_MOVED_TO) < 0)
            throw std::runtime_error("inotify failed");
    }
    ~FilePlaced() { ::close(m_descriptor); }
    /// True once a file named `name` was placed, within `seconds` of real time.
    bool Wait(const std::string& name, double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd wait{m_descriptor, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) return false;
            alignas(inotify_event) char events[4096];
            const ssize_t count = ::read(m_descriptor, events, sizeof events);
            for (ssize_t at = 0; at < count;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                if (event->len > 0 && name == event->name) return true;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int m_descriptor;
};

TEST(AppQuitFrameLoopTest, SigtermEndsTheFrameLoopWithASave) {
    testing_support::TempDir folder;
    const fs::path data = folder / "data";
    fs::create_directories(data / "Config");
    std::ofstream(data / "Config/GameCommonConfig.ini")
        << "[UserInfo]\r\nIsLogin=True\r\nLoginType=local\r\nIsReadInstructions=True\r\n";
    std::ofstream(data / "gameData.json") << R"({"DataTime":"2026-05-01T08:00:00Z","Name":"file"})";
    std::ofstream(folder / "settings.ini") << "";
    FilePlaced placed(data);
    AppChild app(VELKIE_APP_PROGRAM,
                 {"--headless", "--data-dir", data.string(), "--config", (folder / "settings.ini").string()},
                 folder / "stderr.txt");
    // The periodic save comes right after the load, then every 3 s: just after the first one, the
    // next write can only be the quit's.
    ASSERT_TRUE(placed.Wait("gameData.json", kAnswerSeconds));
    const auto loaded = GameManager::UserInfoFromJson(engine::ReadWholeFile(data / "gameData.json"));
    app.Signal(SIGTERM);
    const std::optional<int> exit = app.Wait(kExitSeconds);
    ASSERT_TRUE(exit);
    EXPECT_EQ(*exit, 0);
    const auto saved = GameManager::UserInfoFromJson(engine::ReadWholeFile(data / "gameData.json"));
    EXPECT_EQ(saved.Name, "file");
    EXPECT_GT(saved.DataTime.Ticks, loaded.DataTime.Ticks);
}

TEST(AppQuitNetworkTest, AQuitDoesNotWaitForARequestThatNeverEnds) {
    // The game service takes the request for the player's record and never finishes its reply, and
    // the request may take ten minutes: an app that waited for it would not end within kExitSeconds.
    testing_support::LocalHttpServer server;
    std::mutex mutex;
    int requests = 0;
    server.server().Post("/player/GetUserData", [&](const httplib::Request&, httplib::Response& response) {
        {
            std::lock_guard lock(mutex);
            ++requests;
        }
        server.Drip(response, std::chrono::milliseconds(50));
    });
    AppProcess process("[services]\ngame_url = " + server.Url() + "\npost_timeout = 600\n");
    // An account player with a local record: the load asks the service for its copy.
    fs::create_directories(process.Data() / "Config");
    std::ofstream(process.Data() / "Config/GameCommonConfig.ini")
        << "[UserInfo]\r\nIsLogin=True\r\nLoginType=account\r\nToken=tok\r\n";
    const std::string record = R"({"DataTime":"2026-05-01T08:00:00Z","Name":"file"})";
    std::ofstream(process.SaveFile()) << record;

    const auto asked = [&] {
        std::lock_guard lock(mutex);
        return requests > 0;
    };
    for (int step = 0; step < 600 && !asked(); ++step) process.Expect("wait 0.1");
    ASSERT_TRUE(asked()) << process.Errors();

    EXPECT_EQ(process.app->Ask("quit"), "bye");
    const std::optional<int> exit = process.app->Wait(kExitSeconds);
    server.Release();
    ASSERT_TRUE(exit) << "the quit waited for the request";
    EXPECT_EQ(*exit, 0) << process.Errors();
    // The load never chose a record, so the quit wrote none over the file.
    EXPECT_EQ(engine::ReadWholeFile(process.SaveFile()), record);
}

}  // namespace
