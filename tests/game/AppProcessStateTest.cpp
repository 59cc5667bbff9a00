// The app's statics register themselves where they are defined: one ResetProcessState puts
// them back, whether they live in a header or in a source file, whatever they start with.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Resources.h"
#include "game/frame/MenuComponentController.h"
#include "game/save/GameDataManager.h"
#include "game/story/GalController_Text.h"
#include "game/story/PlotIStartterManager.h"
#include "game/ui/GifPlay.h"
#include "game/ui/SupperButton.h"

namespace {

using GameManager::GameDataManager;
using OBJScripts::GifPlay;
using OBJScripts::SupperButton;
using ScenesScripts::GalPlot::GalController_Text;
using ScenesScripts::GalPlot::PlotIStartterManager;

TEST(AppProcessStateTest, ResetPutsTheAppsStaticsBackAsAProcessStartsWithThem) {
    engine::ResetProcessState();
    ASSERT_TRUE(GalController_Text::IsCanJump);
    ASSERT_EQ(Common::MenuComponentController::id, "Button_Setting");

    // Header statics with a start value of their own, and a save record in use.
    GalController_Text::IsCanJump = false;
    Common::MenuComponentController::id = "Button_Story";
    GameDataManager::GameData.Name = "小星";
    GameDataManager::ErrorTimes = 4;
    PlotIStartterManager::LockedNotice = "locked";
    // Statics defined in source files.
    GifPlay::LoadingImg[1] = std::make_shared<const engine::PictureData>();
    SupperButton::AudioEffict_Click = std::make_shared<const engine::AudioClip>(
        "click", engine::AudioFileInfo{}, std::make_shared<const std::string>());

    engine::ResetProcessState();

    EXPECT_TRUE(GalController_Text::IsCanJump);
    EXPECT_EQ(Common::MenuComponentController::id, "Button_Setting");
    EXPECT_EQ(GameDataManager::GameData.Name, GameManager::Model_UserInfo{}.Name);
    EXPECT_EQ(GameDataManager::ErrorTimes, 0);
    EXPECT_FALSE(PlotIStartterManager::LockedNotice);
    EXPECT_EQ(GifPlay::LoadingImg[1], nullptr);
    EXPECT_EQ(SupperButton::AudioEffict_Click, nullptr);
}

}  // namespace
