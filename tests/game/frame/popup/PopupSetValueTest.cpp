/*
 * Checks that a pop-up's SetValue hook writes a setting given as one underscore-separated string.
 * The fixture swaps the shared GameCommonConfig for one backed by a file in a temporary directory
 * and puts the earlier one back afterwards. Results are read both through that shared object and
 * straight from the file, which shows that a value is saved at once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/frame/ServerManager.h"
#include "game/frame/popup/PopupManager.h"
#include "game/frame/popup/PopupMessageControler.h"
#include "game/frame/settings/IniConfig.h"
#include "tests/game/frame/popup/PopupTestScene.h"
#include "tests/support/TempDir.h"

namespace {

using Common::IniConfig;
using Common::PopupManager;
using Common::PopupMessageControler;
using GameManager::ServerManager;
using popuptest::Part;
using popuptest::PopupScene;

class PopupSetValueTest : public ::testing::Test {
protected:
    // data is initialised before this body runs, so file() already has a directory to build on.
    PopupSetValueTest() {
        saved = ServerManager::Config::GameCommonConfig;
        ServerManager::Config::GameCommonConfig = std::make_shared<IniConfig>(file());
    }
    ~PopupSetValueTest() override { ServerManager::Config::GameCommonConfig = saved; }
    std::filesystem::path file() const { return data / "Config" / "GameCommonConfig.ini"; }
    PopupMessageControler& Controller(engine::GameObject& popup) {
        return *popup.GetComponent<PopupMessageControler>();
    }

    testing_support::TempDir data;
    std::shared_ptr<IniConfig> saved;
    PopupScene scene;
};

TEST_F(PopupSetValueTest, AControlOfThePopupRecordsTheReadMarkInTheSettingsFile) {
    // The play-instructions page binds its button to the hook, as its template does.
    engine::GameObject& popup = PopupManager::PopMessage("提示", "玩法说明", [] {});
    auto& controller = Controller(popup);
    // The listener keeps a reference to the controller, valid as long as the pop-up lives; the
    // click comes while it does.
    controller.OKButton->onClick.AddListener(
        [&controller] { controller.SetValue("UserInfo_IsReadInstructions_True"); });
    scene.harness.Step();
    scene.pointer.Click(Part(popup, "MainPopup/OKButton"));

    EXPECT_EQ(ServerManager::Config::GameCommonConfig->GetValue("UserInfo", "IsReadInstructions"), "True");
    EXPECT_EQ(IniConfig::GetValue(file(), "UserInfo", "IsReadInstructions"), "True");
}

TEST_F(PopupSetValueTest, PiecesAfterTheThirdAreIgnoredAndFewerThanThreeAreRefused) {
    engine::GameObject& popup = PopupManager::PopMessage("提示", "内容");
    // Splits into Setting, CityID, 12, extra and more: section, key and value are taken, the last
    // two dropped.
    Controller(popup).SetValue("Setting_CityID_12_extra_more");
    EXPECT_EQ(IniConfig::GetValue(file(), "Setting", "CityID"), "12");
    // The trailing underscore yields an empty third piece, so this counts as three and stores an
    // empty value.
    Controller(popup).SetValue("Setting_ProvinceID_");
    EXPECT_EQ(IniConfig::GetValue(file(), "Setting", "ProvinceID"), "");
    // Reading back an empty text says little by itself; the list of pairs proves that the key was
    // stored.
    EXPECT_TRUE(ServerManager::Config::GameCommonConfig->KeyPairs().contains({"Setting", "ProvinceID"}));

    EXPECT_THROW(Controller(popup).SetValue("Setting_CityID"), engine::EngineError);
    EXPECT_THROW(Controller(popup).SetValue(""), engine::EngineError);
    EXPECT_EQ(IniConfig::GetValue(file(), "Setting", "CityID"), "12");

    ServerManager::Config::GameCommonConfig.reset();
    // The string is well formed here, so the error comes from the absent settings object.
    EXPECT_THROW(Controller(popup).SetValue("A_B_C"), engine::EngineError);
}

}  // namespace
