// The settings canvas as the player works it: its tabs and pages, an unknown page, log-out, the
// weather city chosen, kept and tested, the sponsor cards saved, and the volumes and full screen
// kept for the next start.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/KeyCode.h"
#include "engine/io/AtomicFileWriter.h"
#include "engine/platform/Gallery.h"
#include "engine/platform/Platform.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/frame/AppAudio.h"
#include "game/frame/MenuComponentController.h"
#include "game/frame/ServerManager.h"
#include "game/save/GameDataManager.h"
#include "game/settings/Setting_CityWeather.h"
#include "game/settings/Setting_Sponsor.h"
#include "game/settings/Setting_Usetting.h"
#include "game/weather/WeatherAPI.h"
#include "tests/game/frame/StartupTestSupport.h"
#include "tests/game/settings/SettingTestScene.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestPki.h"

namespace ScenesScripts::Setting {
namespace {

using GameManager::AppAudio;

// Adds to SettingFixture the steps that the weather page's tests share: opening that page, closing
// the canvas and reading a dropdown. The harness, the pointer, the data folder and the settings
// store used below come from the base.
class SettingManagerTest : public ::testing::Test, protected settingtest::SettingFixture {
protected:
    Setting_Special& OpenSpecial() {
        SettingManager& manager = OpenSettings();
        manager.Button_Click_Switch("SpecialSetting");
        // The frames let the new page start and fill its lists before a test reads them. The
        // returned reference is good for as long as the page is shown; after CloseSettings a test
        // has to open the page again and use the new one.
        harness.Step(2);
        return *manager.PageItem->GetComponent<Setting_Special>();
    }
    void CloseSettings() {
        engine::Destroy(harness.Require("SettingCanvas"));
        // The step lets the destroyed canvas leave the scene, so that the next OpenSettings does
        // not find the old one.
        harness.Step();
    }
    static int Value(const engine::Ref<engine::Dropdown>& list) { return list->value(); }
    static std::vector<std::string> Options(const engine::Ref<engine::Dropdown>& list) {
        std::vector<std::string> texts;
        for (const auto& option : list->options()) texts.push_back(option.text);
        return texts;
    }
};

TEST_F(SettingManagerTest, TheCanvasOpensOnTheUserPageAndATabShowsOnePageAtATime) {
    SettingManager& manager = OpenSettings();
    EXPECT_EQ(PagesShown(manager), std::vector<std::string>{"Conent-Usetting"});
    EXPECT_EQ(Common::MenuComponentController::id, "Button_Setting");
    for (const SettingManager::PageEntry& page : SettingManager::PageTable()) {
        // The same page twice: still one instance of it.
        manager.Button_Click_Switch(page.name);
        manager.Button_Click_Switch(page.name);
        harness.Step();
        // The shown object is named after the last part of its template path: a path ending in
        // "/Conent-About" gives "Conent-About".
        const std::string name = std::string(page.templatePath).substr(page.templatePath.rfind('/') + 1);
        EXPECT_EQ(PagesShown(manager), std::vector<std::string>{name}) << page.name;
        EXPECT_EQ(manager.shownPage(), page.name);
        // The scroll content is as tall as the page.
        EXPECT_FLOAT_EQ(manager.Content->rect().height, engine::RectOf(*manager.PageItem).rect().height);
    }
    // A tab press reaches the switch.
    pointer.Click("SettingCanvas/Frame/Tabs/Tab_About");
    harness.Step();
    EXPECT_EQ(PagesShown(manager), std::vector<std::string>{"Conent-About"});
}

TEST_F(SettingManagerTest, AnUnknownPageNameWarnsLogsAndLeavesNoPage) {
    SettingManager& manager = OpenSettings();
    // "Theme" is not in the page table. The old page is taken away all the same, so the canvas
    // ends up empty and does not stay on the user page.
    manager.Button_Click_Switch("Theme");
    harness.Step();
    // MessageText gives the popup's title and content joined by "|".
    EXPECT_EQ(MessageText(), "警告|意外错误");
    EXPECT_TRUE(PagesShown(manager).empty());
    EXPECT_FALSE(manager.PageItem);  // the old page, gone with the frame
    std::string log;
    for (const auto& entry : std::filesystem::directory_iterator(data / "log"))
        log += engine::ReadWholeFile(entry.path());
    EXPECT_NE(log.find("msg : 错误的页面切换:Theme"), std::string::npos) << log;
}

TEST_F(SettingManagerTest, EscapeOrTheCrossCloseTheCanvas) {
    OpenSettings();
    engine::testing::Keyboard keyboard{harness};
    keyboard.Press(engine::KeyCode::Escape);
    // Closing takes effect over the following frames, so the canvas is looked for after two of
    // them.
    harness.Step(2);
    EXPECT_EQ(engine::GameObject::Find("SettingCanvas"), nullptr);
    OpenSettings();
    pointer.Click("SettingCanvas/Frame/Button_Close");
    harness.Step(2);
    EXPECT_EQ(engine::GameObject::Find("SettingCanvas"), nullptr);
}

TEST_F(SettingManagerTest, LogOutSignsOutLocallyAndGoesBackToTheStart) {
    // Logging out loads "Game-Init", so a minimal scene of that name is registered to give the
    // load somewhere to go.
    harness.engine().scenes().Register(
        {"Game-Init", [](engine::Scene& scene) { scene.CreateRoot("Canvas"); }});
    // The signed-in account is stored before the canvas opens, because the page's account text is
    // read from these values.
    for (const auto& [key, value] : {std::pair{"IsLogin", "True"},
                                     {"UID", "42"},
                                     {"Token", "t0k"},
                                     {"Type", "Account"},
                                     {"LoginType", "account"}})
        Store().SetValue("UserInfo", key, std::string(value));
    SettingManager& manager = OpenSettings();
    EXPECT_EQ(manager.PageItem->FindDescendant("Text_Account")->GetComponent<engine::Text>()->text(),
              "账户 42");
    // The button is at the foot of the page: scrolled to, as the player would.
    manager.Content->SetAnchoredPosition({0, 400});
    harness.Step();
    pointer.Click("SettingCanvas/Frame/Scroll View/Viewport/Content/Conent-Usetting/Button_LogOut");
    harness.Step();
    // A new IniConfig reads the file from disk, which shows that the log-out was written and not
    // just changed in the open store.
    const Common::IniConfig reread(data / "Config/GameCommonConfig.ini");
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"IsLogin", "False"}, {"UID", ""}, {"Token", ""}, {"Type", "Local"}, {"LoginType", "Local"}};
    for (const auto& [key, value] : expected)
        EXPECT_EQ(reread.GetValue("UserInfo", key).value_or("?"), value) << key;
    // The scene changes some frames after the click, so the test runs on until the new scene is
    // active or the limit is reached.
    ASSERT_TRUE(harness.RunUntil(
        [&] { return harness.engine().scenes().GetActiveScene().name() == "Game-Init"; }, 10));
    EXPECT_EQ(Setting_Usetting::AccountText(), "本地游玩");
}

TEST_F(SettingManagerTest, TheFirstVisitListsTheFirstProvincesCitiesAndKeepsItsFirstCity) {
    Setting_Special& page = OpenSpecial();
    EXPECT_EQ(Options(page.Dropdown_Province), (std::vector<std::string>{"北京市", "甲省", "乙省"}));
    EXPECT_EQ(Options(page.Dropdown_City), std::vector<std::string>{"北京市"});
    // The first province has a single city, so there is nothing to pick and its code is stored at
    // once. ProvinceID and CityID are positions in the lists, counted from 0.
    EXPECT_EQ(Stored("Setting", "LocalAddress"), "110000");
    EXPECT_EQ(Stored("Setting", "ProvinceID"), "0");
    EXPECT_EQ(Stored("Setting", "CityID"), "0");
    EXPECT_EQ(Setting_Special::SelectCityEnName, "110000");
}

TEST_F(SettingManagerTest, AChosenCityIsKeptAndTheNextVisitShowsItAgain) {
    Setting_Special& page = OpenSpecial();
    page.Dropdown_Province->SetValue(1);
    // Changing the province refills the city list straight away, without a frame in between.
    EXPECT_EQ(Options(page.Dropdown_City), (std::vector<std::string>{"一市", "二市", "三市"}));
    // Three cities: nothing is chosen until the player picks one.
    EXPECT_EQ(Stored("Setting", "LocalAddress"), "110000");
    page.Dropdown_City->SetValue(2);
    // The code is kept as text; read as a number, "010300" would lose its zero.
    EXPECT_EQ(Stored("Setting", "LocalAddress"), "010300");  // the leading zero kept
    EXPECT_EQ(Stored("Setting", "ProvinceID"), "1");
    EXPECT_EQ(Stored("Setting", "CityID"), "2");

    CloseSettings();
    // The static code would outlive the canvas. Emptying it makes the second visit depend on the
    // stored choice.
    Setting_Special::SelectCityEnName.clear();
    Setting_Special& again = OpenSpecial();
    // Province 1 has to be selected before city 2 can be, since the city list depends on it. The
    // last check shows that restoring both did not store a different city.
    EXPECT_EQ(Value(again.Dropdown_Province), 1);
    EXPECT_EQ(Value(again.Dropdown_City), 2);
    EXPECT_EQ(Options(again.Dropdown_City), (std::vector<std::string>{"一市", "二市", "三市"}));
    EXPECT_EQ(again.Dropdown_City->captionText()->text(), "三市");
    EXPECT_EQ(Stored("Setting", "LocalAddress"), "010300");
}

TEST_F(SettingManagerTest, AProvinceOfOneCityIsStoredAtOnce) {
    Setting_Special& page = OpenSpecial();
    // The test first moves to another province and its second city, so that the return to province
    // 0 has something to change: the code goes from 020200 to 110000 and CityID from 1 to 0.
    page.Dropdown_Province->SetValue(2);
    page.Dropdown_City->SetValue(1);
    EXPECT_EQ(Stored("Setting", "LocalAddress"), "020200");
    page.Dropdown_Province->SetValue(0);
    EXPECT_EQ(Stored("Setting", "LocalAddress"), "110000");
    EXPECT_EQ(Stored("Setting", "ProvinceID"), "0");
    EXPECT_EQ(Stored("Setting", "CityID"), "0");
}

TEST_F(SettingManagerTest, AStoredChoiceThatIsNotANumberIsReportedAsAnError) {
    // An address is stored as an earlier visit would leave it, and the ProvinceID beside it cannot
    // be parsed. The message names the key and quotes the value.
    Store().SetValue("Setting", "LocalAddress", "010300");
    Store().SetValue("Setting", "ProvinceID", "甲");
    OpenSpecial();
    EXPECT_EQ(MessageText(), "错误|The stored \"ProvinceID\" is not a number: \"甲\"");
}

TEST_F(SettingManagerTest, TheWeatherTestShowsTheCurrentWeatherOrTheError) {
    testing_support::TestPki pki;
    // The gateway speaks HTTPS with a certificate made for this test; the ca_file setting below
    // tells the app's client which authority to accept.
    testing_support::LocalHttpServer gateway(
        std::make_unique<httplib::SSLServer>(pki.certFile().c_str(), pki.keyFile().c_str()), "https");
    // One request per connection: the app's client keeps none open past the test's end.
    gateway.server().set_keep_alive_max_count(1);
    std::string asked;
    // The handler captures `answer` by reference, so assigning to it between runs changes what the
    // gateway sends next.
    std::string answer = R"({"code":"0","desc":"ok","data":{"now":{"weather":"多云"}}})";
    gateway.server().Get(std::string(Common::WeatherAPI::kPath),
                         [&](const httplib::Request& request, httplib::Response& response) {
                             asked = request.get_param_value("areaCode");
                             response.set_content(answer, "application/json");
                         });
    Configure("[tls]\nca_file = " + pki.caFile().string() +
              "\n[weather]\nsecret_id = AKID0123456789012345678901234567890123456\n"
              "secret_key = 0123456789012345678901234567890123456789\nurl = " +
              gateway.Url() + "\n");
    Setting_Special& page = OpenSpecial();
    // Province 1 and city 0 stand for the code 010100, which the gateway must receive as areaCode.
    page.Dropdown_Province->SetValue(1);
    page.Dropdown_City->SetValue(0);
    const auto test = [&] {
        page.GetWeatherTest();
        harness.Step();
        EXPECT_NE(engine::GameObject::Find("WaitLoading"), nullptr);
        // The reply comes over a real connection, so the wait is limited by the clock and not by a
        // number of frames.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (MessageText().empty() && std::chrono::steady_clock::now() < deadline) harness.Step();
        const std::string shown = MessageText();
        EXPECT_EQ(engine::GameObject::Find("WaitLoading"), nullptr);
        // The message is removed before the next run. Otherwise MessageText would still return it
        // and the loop above would end before the new reply arrived.
        engine::Destroy(harness.Require("Popup_Message"));
        harness.Step();
        return shown;
    };
    EXPECT_EQ(test(), "测试|测试成功，该地区天气为：多云。");
    EXPECT_EQ(asked, "010100");
    // A code other than "0" and, further down, a body that is not JSON both lead to the same
    // message for the player.
    answer = R"({"code":"1","desc":"no forecast service"})";
    EXPECT_EQ(test(), "错误|获取天气错误，请检查位置选项是否正确。");
    answer = "not json";
    EXPECT_EQ(test(), "错误|获取天气错误，请检查位置选项是否正确。");
}

/// A gallery in a test folder that counts what it was told.
class FolderGallery : public engine::Gallery {
public:
    explicit FolderGallery(std::filesystem::path root) : m_root(std::move(root)) {}
    std::filesystem::path AlbumFolder(std::string_view album) override {
        // The album is created when it is first asked for; create_directories does nothing if the
        // folder already exists.
        std::filesystem::create_directories(m_root / album);
        return m_root / album;
    }
    void Announce(const std::filesystem::path& file) override { announced.push_back(file); }
    std::vector<std::filesystem::path> announced;

private:
    std::filesystem::path m_root;
};

TEST_F(SettingManagerTest, SavingASponsorCardTwiceLeavesOneFileWithTheLatestCopy) {
    testing_support::TempDir pictures;
    auto gallery = std::make_shared<FolderGallery>(pictures.Path());
    // The gallery device is shared by the whole process, so the earlier one is kept here and put
    // back at the end of the test.
    const auto before = engine::Gallery::SetDevice(gallery);
    SettingManager& manager = OpenSettings();
    manager.Button_Click_Switch("Sponsor");
    harness.Step(2);
    engine::GameObject& page = *manager.PageItem;
    pointer.Click(*page.FindDescendant("Card_W_Save"));
    harness.Step();
    const std::filesystem::path file = pictures / "Gloamery/WX.png";
    // Pixels are compared and not file bytes, so the way the PNG is compressed plays no part.
    EXPECT_EQ(engine::LoadPng(file).rgba, Picture({200, 40, 90, 255}).rgba);

    // The card now shows the other picture: the second save replaces the first.
    engine::Image& card = *page.FindDescendant("Card_W")->GetComponent<engine::Image>();
    card.SetSprite(page.FindDescendant("Card_A")->GetComponent<engine::Image>()->sprite());
    pointer.Click(*page.FindDescendant("Card_W_Save"));
    harness.Step();
    // The second picture is half transparent, and its alpha of 128 must survive the saving.
    EXPECT_EQ(engine::LoadPng(file).rgba, Picture({30, 160, 90, 128}).rgba);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(pictures / "Gloamery"))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"WX.png"});
    // A save that replaces a file is announced again, so the same path stands in the list twice.
    EXPECT_EQ(gallery->announced, (std::vector<std::filesystem::path>{file, file}));

    pointer.Click(*page.FindDescendant("Card_A_Save"));
    harness.Step();
    EXPECT_TRUE(std::filesystem::exists(pictures / "Gloamery/ALI.png"));
    engine::Gallery::SetDevice(before);
}

TEST_F(SettingManagerTest, VolumesAndFullScreenChosenHereAreAppliedAtTheNextStart) {
    SettingManager& manager = OpenSettings();
    auto& user = *manager.PageItem->GetComponent<Setting_Usetting>();
    EXPECT_FLOAT_EQ(user.Slider_Music->value(), 100);
    // Setting a control's value runs the same change handling as the player's hand: the label, the
    // store and the platform follow at once, with no separate step to apply them.
    user.Slider_Music->SetValue(30);
    user.Slider_Voice->SetValue(0);
    user.Toggle_FullScreen->SetIsOn(true);
    EXPECT_EQ(user.Text_MusicValue->text(), "30%");
    EXPECT_EQ(Stored("Setting", "MusicVolume"), "30");
    EXPECT_EQ(Stored("Setting", "VoiceVolume"), "0");
    EXPECT_EQ(Stored("Setting", "FullScreen"), "True");
    EXPECT_TRUE(engine::Platform::FullScreen());

    // A fresh process: the mixer and the platform start over, then the start-up opens the store.
    engine::ResetProcessState();
    // Full screen is switched off by hand, so that finding it on after Init can come only from the
    // stored setting.
    engine::Platform::SetFullScreen(false);
    float volume = 1;
    ASSERT_TRUE(AppAudio::Mixer()->GetFloat("MusicVolume", volume));
    // The mixer works in decibels, where 0 means unchanged loudness. `volume` starts at 1, so the
    // 0 must have come from GetFloat.
    EXPECT_FLOAT_EQ(volume, 0);
    // Init opens the store and carries the saved values over to the mixer and the platform.
    GameManager::ServerManager::Init();
    ASSERT_TRUE(AppAudio::Mixer()->GetFloat("MusicVolume", volume));
    // A stored 30 is a gain of 0.3, or 20 * log10(0.3), about -10.46 dB. The gain checked on the
    // next line is that value turned back.
    EXPECT_NEAR(volume, 20 * std::log10(0.3f), 1e-4);
    EXPECT_NEAR(AppAudio::Mixer()->GroupGain("Music"), 0.3f, 1e-4);
    // Zero has no logarithm, so silence is a very low level in decibels; the wider tolerance
    // leaves room for the small gain that remains.
    EXPECT_NEAR(AppAudio::Mixer()->GroupGain("Voice"), 0, 1e-3);
    EXPECT_NEAR(AppAudio::Mixer()->GroupGain("Effect"), 1, 1e-4);
    EXPECT_TRUE(engine::Platform::FullScreen());
    // Full screen belongs to the process, so it is switched off again for the tests that follow.
    engine::Platform::SetFullScreen(false);

    engine::GameObject& object = engine::GameObject::Create("Player");
    auto& player = object.AddComponent<engine::AudioSource>();
    // A routed source takes its loudness from the channel's mixer group, so a player created after
    // the start gets the stored 0.3 as well.
    AppAudio::Route(player, AppAudio::Channel::Music);
    EXPECT_NEAR(player.outputAudioMixerGroup().Gain(), 0.3f, 1e-4);
}

TEST_F(SettingManagerTest, TheUserPageFollowsTheNicknameAndOpensTheNamingPanel) {
    GameManager::GameDataManager::GameData.Name = "小明";
    SettingManager& manager = OpenSettings();
    engine::Text& name = *manager.PageItem->FindDescendant("Text_Name")->GetComponent<engine::Text>();
    EXPECT_EQ(name.text(), "小明");
    pointer.Click(*manager.PageItem->FindDescendant("Button_Rename"));
    harness.Step(2);
    ASSERT_NE(engine::GameObject::Find("NameSetCanvas"), nullptr);
    // The name is changed directly in the shared record, without telling the page. One frame later
    // the text has followed, so the page reads the record while it is shown, even with the naming
    // panel open.
    GameManager::GameDataManager::GameData.Name = "小红";
    harness.Step();
    EXPECT_EQ(name.text(), "小红");
}

}  // namespace
}  // namespace ScenesScripts::Setting
