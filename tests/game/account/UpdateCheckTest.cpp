/*
 * Runs the start scene against a scripted game-info server and follows the update check to each of
 * its ends. The panel asks for "gameVersion" first: the same version brings the start screen,
 * another one leads to "updateContent" and the new-version popup, and a failure leaves the panel
 * up with an error message. From there the player goes on by download, later, Escape or skip, and
 * the start screen takes the panel's place. Replies have to be scripted before the scene is
 * entered, since entering it starts the check. The server also records its queries, which shows
 * what was asked and in which order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Platform.h"
#include "engine/testing/BrowserCapture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/account/HotUpdateControler.h"
#include "game/account/StartGameControler.h"
#include "game/frame/popup/PopupMessageControler.h"
#include "game/net/GameService.h"
#include "tests/game/account/GameInfoServer.h"
#include "tests/game/account/StartSceneFixture.h"

namespace {

using GameManager::HotUpdateControler;
using startscreen_test::GameInfoServer;
using startscreen_test::StartSceneFixture;

// The panel and the start screen are siblings under one canvas, which is why tests can count start
// screens below "Canvas" to find a duplicate.
constexpr const char* kPanel = "Canvas/HotUpdate";
constexpr const char* kStartScreen = "Canvas/StartGame";
constexpr const char* kDownloadButton = "Canvas/HotUpdate/Popup/Card/DownloadButton";
constexpr const char* kCloseButton = "Canvas/HotUpdate/Popup/Card/CloseButton";
constexpr const char* kSkipButton = "Canvas/HotUpdate/SkipButton";

/// What reading `text` as a game-service reply raises.
std::string ReadErrorOf(const std::string& text) {
    // Expected messages are made with the game's own reader, so the tests do not depend on the
    // exact wording of its parse errors.
    try {
        (void)Common::Network::GameService::ParseInfo(text);
    } catch (const std::exception& error) {
        return error.what();
    }
    // Marks a text that was read without error. A test that expected a failure then shows this
    // word in its mismatch.
    return "(read)";
}

class UpdateCheckTest : public ::testing::Test {
protected:
    // Keeps the instructions popup away, which would otherwise cover the start screen and take
    // part in the clicks.
    UpdateCheckTest() { scene.Store().SetValue("UserInfo", "IsReadInstructions", "True"); }

    // For use only while the panel exists. A test that has to outlive it keeps an engine::Ref
    // instead and tests that before use.
    HotUpdateControler& Panel() { return *scene.harness.Require(kPanel).GetComponent<HotUpdateControler>(); }
    bool Shows(const char* path) { return scene.Find(path) != nullptr; }
    /// Enters the start scene and runs it until the check is over.
    void EnterAndCheck() {
        scene.EnterStartScene();
        // The reference turns false once the panel is destroyed. With the same version the panel
        // goes away by itself, so the wait below has to end on that as well as on a finished
        // check.
        engine::Ref<HotUpdateControler> panel(&Panel());
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on and
        // reports its own failures too.
        ASSERT_TRUE(scene.StepUntil([&] { return !panel || !panel->isChecking(); }));
        scene.harness.Step();
    }
    /// The contents of the message popups on screen.
    std::vector<std::string> Messages() {
        // Joins title and content as "title|content", so one comparison covers both texts and the
        // number of messages.
        std::vector<std::string> messages;
        for (engine::GameObject* root : scene.scenes().GetActiveScene().GetRootGameObjects()) {
            if (auto* message = root->GetComponent<Common::PopupMessageControler>())
                messages.push_back(message->Title->text() + "|" + message->Content->text());
        }
        return messages;
    }
    std::string FileLog() {
        std::string text;
        const auto folder = scene.environment.data / "log";
        // No folder means nothing has been logged yet, which reads as an empty log and not as an
        // error. The download test polls this from the start.
        if (!std::filesystem::exists(folder)) return text;
        // Joins the files in whatever order the directory lists them, so search the result for a
        // text but do not rely on the order of entries.
        for (const auto& day : std::filesystem::directory_iterator(folder)) {
            std::ifstream stream(day.path(), std::ios::binary);
            text.append(std::istreambuf_iterator<char>(stream), {});
        }
        return text;
    }

    // Has to stay above the scene: members are built in order of declaration, and the scene's
    // settings come from this server. On the way out the scene goes first, while the server still
    // exists.
    GameInfoServer server;
    StartSceneFixture scene{server.Settings()};
};

TEST_F(UpdateCheckTest, TheSameVersionFillsTheBarAndTheStartScreenReplacesThePanelAtOnce) {
    server.AnswerInfo("gameVersion", engine::Platform::Version());
    scene.EnterStartScene();
    // Checked without running the scene first: the panel is there from the moment of entry.
    ASSERT_TRUE(Shows(kPanel));
    EXPECT_FALSE(Shows(kStartScreen)) << "no start screen before the check is done";
    // Held as a reference because the slider dies with the panel; later the test uses its turning
    // false as proof of that.
    engine::Ref<engine::Slider> slider = Panel().Slider;
    EXPECT_EQ(slider->value(), 0);

    // No value the bar takes, so a probe that never saw the slider cannot pass for 0 or 100.
    float lastSeen = -1;
    // The panel goes as soon as the start screen comes, so the bar's final value has to be caught
    // while the scene runs. Reading it afterwards would be too late.
    startup_test::AddProbe([&] {
        if (slider) lastSeen = slider->value();
    });
    ASSERT_TRUE(scene.StepUntil([&] { return Shows(kStartScreen); }));
    EXPECT_EQ(lastSeen, 100);
    scene.harness.Step();
    EXPECT_FALSE(slider);
    EXPECT_FALSE(Shows(kPanel));
    EXPECT_TRUE(Messages().empty());
    // One query only: when the versions match, no notes are asked for.
    EXPECT_EQ(server.queries(), std::vector<std::string>{"gameVersion"});
}

TEST_F(UpdateCheckTest, AnotherVersionOpensTheNewVersionPanelWithItsNotes) {
    const struct {
        // Versions are compared as whole texts, not by order. A trailing space or a leading "v"
        // already makes another version.
        std::string version;
        // A success with empty notes and one with no notes at all both end in the failed-notes
        // status, yet the popup still opens.
        std::string notesReply;
        std::string notes;
        std::string status;
    } cases[] = {
        {"0.0.9", R"({"status":"success","info":"1. 新增专注时钟\n2. 修复了若干问题"})",
         "1. 新增专注时钟\n2. 修复了若干问题", "检查完成：发现新版本。"},
        {engine::Platform::Version() + " ", R"({"status":"success","info":""})", "", "获取更新内容失败。"},
        {"v" + engine::Platform::Version(), R"({"status":"success"})", "", "获取更新内容失败。"},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.version);
        server.AnswerInfo("gameVersion", example.version);
        server.Answer("updateContent", example.notesReply);
        EnterAndCheck();
        HotUpdateControler& panel = Panel();
        EXPECT_TRUE(panel.Popup->activeInHierarchy());
        EXPECT_EQ(panel.Text_GameVer->text(), "检测到新版本：<color=#FF6400>" + example.version + "</color>");
        EXPECT_EQ(panel.UpdateContent->text(), example.notes);
        // The status line and the bar say the check is over, not that it is still running.
        EXPECT_EQ(panel.Text_Info->text(), example.status);
        EXPECT_EQ(panel.Slider->value(), 100);
        EXPECT_FALSE(Shows(kStartScreen));
        EXPECT_TRUE(Messages().empty());
        // The rows share one server and its list keeps growing, so only the last two queries
        // belong to this row. The size check keeps end() - 2 inside the list.
        const std::vector<std::string> queries = server.queries();
        ASSERT_GE(queries.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(queries.end() - 2, queries.end()),
                  (std::vector<std::string>{"gameVersion", "updateContent"}));
    }
}

TEST_F(UpdateCheckTest, EscapeOnTheNewVersionPanelPutsTheUpdateOffAsLaterDoes) {
    server.AnswerInfo("gameVersion", "9.9.9");
    server.Answer("updateContent", R"({"status":"success","info":"说明"})");
    EnterAndCheck();
    ASSERT_TRUE(Panel().Popup->activeInHierarchy());
    engine::testing::Keyboard(scene.harness).Press(engine::KeyCode::Escape);
    // Closing takes effect over a step: only after it is the panel gone and the start screen in
    // its place.
    scene.harness.Step();
    EXPECT_FALSE(Shows(kPanel));
    EXPECT_TRUE(Shows(kStartScreen));
}

TEST_F(UpdateCheckTest, AFailedCheckIsAFatalErrorMessageAndThePanelStays) {
    const struct {
        const char* name;
        std::string versionReply;  ///< none: the server answers 404
        // A reply that can be read but does not report success gives a fixed text. One that cannot
        // be read gives the reader's own error.
        std::string message;
    } cases[] = {
        {"status not success", R"({"status":"fail","info":"0.0.1"})", "致命错误：通讯错误！"},
        {"no status", R"({"info":"0.0.1"})", "致命错误：通讯错误！"},
        {"not JSON", "<html>502 Bad Gateway</html>",
         "致命错误：" + ReadErrorOf("<html>502 Bad Gateway</html>")},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        server.Answer("gameVersion", example.versionReply);
        EnterAndCheck();
        // The exact match also shows that entering the scene again has cleared the message of the
        // row before.
        EXPECT_EQ(Messages(), std::vector<std::string>{"错误|" + example.message});
        EXPECT_TRUE(Shows(kPanel));
        EXPECT_FALSE(Panel().Popup->activeSelf());
        EXPECT_EQ(Panel().Text_Info->text(), "检查更新失败。");
        EXPECT_FALSE(Shows(kStartScreen));
    }
}

TEST_F(UpdateCheckTest, AfterAFailedCheckThePlayerCanSkipToTheStartScreen) {
    server.Answer("gameVersion", R"({"status":"fail"})");
    // EnterAndCheck() would run past the moment of interest: the skip button has to be looked for
    // while the check is still going.
    scene.EnterStartScene();
    EXPECT_EQ(scene.Find(kSkipButton), nullptr) << "hidden while checking";
    engine::Ref<HotUpdateControler> panel(&Panel());
    ASSERT_TRUE(scene.StepUntil([&] { return !panel->isChecking(); }));
    scene.harness.Step();
    // Close the message with its cross, then skip.
    scene.pointer.Click("Popup_Message/MainPopup/Close");
    // Gives the closed message time to leave the screen before the button behind it is clicked.
    scene.harness.RunFor(0.5);
    scene.pointer.Click(kSkipButton);
    // The start screen is there right after the click, while the panel's absence is checked only
    // after one more step.
    EXPECT_TRUE(Shows(kStartScreen));
    scene.harness.Step();
    EXPECT_FALSE(Shows(kPanel));
}

TEST_F(UpdateCheckTest, AnErrorStatusOfTheServiceIsAFatalErrorWithTheRequestsMessage) {
    // No reply for "gameVersion": the server answers 404, and the request's error text is
    // what the check tries to read.
    EnterAndCheck();
    const std::vector<std::string> messages = Messages();
    // Stops the test before messages[0] is read from an empty list.
    ASSERT_EQ(messages.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix. The rest of the text comes from the reader and is left open.
    EXPECT_EQ(messages[0].rfind("错误|致命错误：", 0), 0u) << messages[0];
    EXPECT_TRUE(Shows(kPanel));
    EXPECT_FALSE(Shows(kStartScreen));
}

TEST_F(UpdateCheckTest, ATimedOutCheckReportsTheParseErrorOfTheTimeOutText) {
    // The reply is held back, so the check can end only through the request's time limit.
    server.Hold("gameVersion");
    // Shorter than the 5 s of the default, through the same setting a deployment would use.
    scene.UseDeploymentSettings(server.Settings() + "get_timeout = 0.3\n");
    EnterAndCheck();
    // The request's error text is handed to the reader as if it were a reply. It is not JSON, so
    // the player sees the reader's complaint about it.
    const std::string readError = ReadErrorOf("Request timed out.");
    // Makes sure the expected error quotes that text. Without the quote, the comparison below
    // could not tell a time-out from another unreadable reply.
    EXPECT_NE(readError.find("Request timed out."), std::string::npos) << readError;
    EXPECT_EQ(Messages(), std::vector<std::string>{"错误|致命错误：" + readError});
    EXPECT_TRUE(Shows(kPanel));
    EXPECT_FALSE(Shows(kStartScreen));
}

TEST_F(UpdateCheckTest, TheNotesAreaFollowsTheNotesHeightEveryFrame) {
    std::string notes;
    // The doubled backslash puts the two characters \n into the reply, which JSON reads as a line
    // break. A real line break inside a JSON string would make the reply unreadable.
    for (int line = 1; line <= 30; ++line) notes += "第" + std::to_string(line) + "条：改进了体验\\n";
    server.AnswerInfo("gameVersion", "9.0.0");
    server.Answer("updateContent", R"({"status":"success","info":")" + notes + "\"}");
    EnterAndCheck();
    HotUpdateControler& panel = Panel();
    engine::RectTransform& notesRect = engine::RectOf(panel.UpdateContent->gameObject());
    const float width = panel.View_Content->rect().width;
    // Moved off on purpose: the panel has to bring the notes back to (0, 0) besides fitting the
    // height of the area around them.
    notesRect.SetAnchoredPosition({0, -80});
    scene.harness.Step(2);
    EXPECT_GT(notesRect.rect().height, 600) << "thirty lines";
    EXPECT_FLOAT_EQ(panel.View_Content->rect().height, notesRect.rect().height);
    // Only the height may follow the notes; the width has to stay as it was before the steps.
    EXPECT_FLOAT_EQ(panel.View_Content->rect().width, width);
    EXPECT_EQ(notesRect.anchoredPosition(), (engine::Vector2{0, 0}));
}

TEST_F(UpdateCheckTest, DownloadShowsTheStartScreenAndOpensThePageForThisKindOfDevice) {
    engine::testing::BrowserCapture browser;
    server.AnswerInfo("gameVersion", "9.0.0");
    server.AnswerInfo("updateContent", "新版本");
    // Both pages are on offer, so opening the Windows one shows a choice and not merely the only
    // address available.
    server.AnswerInfo("downloadURL_Windows", "https://velkie.test/download/windows");
    server.AnswerInfo("downloadURL_Android", "https://velkie.test/download/android");
    EnterAndCheck();

    scene.pointer.Click(kDownloadButton);
    EXPECT_TRUE(Shows(kStartScreen)) << "at once, before the reply";
    // The address arrives with a later reply, after the panel has given way, so the request has to
    // outlive the panel's closing.
    ASSERT_TRUE(scene.StepUntil([&] { return !browser.opened().empty(); }));
    EXPECT_EQ(browser.opened(), std::vector<std::string>{"https://velkie.test/download/windows"});
    EXPECT_FALSE(Shows(kPanel));
    EXPECT_EQ(server.queries().back(), "downloadURL_Windows");
    EXPECT_EQ(scene.Find("Canvas")->GetComponentsInChildren<GameManager::StartGameControler>().size(), 1u);
}

TEST_F(UpdateCheckTest, ADownloadPageThatCannotBeOpenedGoesToTheFileLogOnly) {
    engine::testing::BrowserCapture browser;
    server.AnswerInfo("gameVersion", "9.0.0");
    server.AnswerInfo("updateContent", "新版本");
    // Not a web address, so it has to be turned down and never reach the browser.
    server.AnswerInfo("downloadURL_Windows", "javascript:alert(1)");
    EnterAndCheck();

    scene.pointer.Click(kDownloadButton);
    // Nothing on screen tells when the address has been refused, so the log is polled for its
    // error entry.
    ASSERT_TRUE(scene.StepUntil([&] { return FileLog().find("error : ") != std::string::npos; }));
    EXPECT_NE(FileLog().find("cannot open this address"), std::string::npos) << FileLog();
    EXPECT_NE(FileLog().find("HotUpdate"), std::string::npos) << "names the panel";
    EXPECT_TRUE(browser.opened().empty());
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(Shows(kStartScreen));
}

TEST_F(UpdateCheckTest, LaterClosesThePanelIntoOneStartScreen) {
    server.AnswerInfo("gameVersion", "9.0.0");
    server.AnswerInfo("updateContent", "新版本");
    EnterAndCheck();
    scene.pointer.Click(kCloseButton);
    EXPECT_TRUE(Shows(kStartScreen));
    EXPECT_FALSE(Shows(kPanel));

    EnterAndCheck();
    HotUpdateControler& panel = Panel();
    // No step runs between these calls, so the later ones reach a panel that is already closing.
    // They must add neither a second start screen nor a request for a page.
    panel.Close();
    panel.Close();
    panel.OpenWeb();
    scene.harness.Step();
    EXPECT_FALSE(Shows(kPanel));
    EXPECT_EQ(scene.Find("Canvas")->GetComponentsInChildren<GameManager::StartGameControler>().size(), 1u);
    EXPECT_EQ(server.queries().back(), "updateContent") << "closing asks for no download page";
}

}  // namespace
