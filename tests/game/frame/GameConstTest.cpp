/*
 * Checks that the base addresses of GameConst follow the current platform settings and are empty
 * when a setting is missing.
 */
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "game/frame/GameConst.h"
#include "tests/support/TempDir.h"

namespace {

using GameManager::GameConst;

class GameConstTest : public ::testing::Test {
protected:
    void Configure(std::string_view settings) {
        engine::Platform::Configure({.dataDir = data.Path()}, engine::Settings::FromText(settings, {}));
    }
    testing_support::TempDir data;
};

TEST_F(GameConstTest, BaseUrlsComeFromTheDeploymentSettings) {
    // The slash at the end of game_url is cut, so that a path starting with a slash can be
    // appended without doubling it.
    Configure("[services]\ngame_url = https://game.test/api/\naccount_url = https://account.test\n");
    EXPECT_EQ(GameConst::API_URL(), "https://game.test/api");
    EXPECT_EQ(GameConst::API_URL_Account(), "https://account.test");
    EXPECT_EQ(GameConst::API_URL() + "/info/GetInfo", "https://game.test/api/info/GetInfo");

    // Leaves out both keys, so addresses kept from the first Configure would show up here.
    Configure("[services]\nmusic_url = https://music.test\n");
    EXPECT_EQ(GameConst::API_URL(), "") << "no host is built in";
    EXPECT_EQ(GameConst::API_URL_Account(), "");
}

}  // namespace
