// The pet screen as the player works it from the lobby: the strip's moves and their wrap, presses
// during a move, the lobby switched off and back, and an adoption that the save file keeps and
// the lobby's pet corner shows after a restart.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/io/AtomicFileWriter.h"
#include "game/frame/ServerManager.h"
#include "game/frame/settings/IniConfig.h"
#include "game/lobby/LobbyAnimations.h"
#include "game/lobby/PetCatalogue.h"
#include "game/lobby/PetCorner.h"
#include "game/lobby/PetSelectManager.h"
#include "tests/game/lobby/LobbyTestScene.h"

namespace ScenesScripts::Lobby {
namespace {

using GameManager::GameDataManager;

class PetSelectManagerTest : public ::testing::Test, protected lobbytest::LobbyFixture {
protected:
    // The name goes into the file and the record alike, so no naming panel opens over the lobby's
    // buttons when a test enters it.
    PetSelectManagerTest() {
        WriteSaveFile(R"({"Name":"小明"})");
        GameDataManager::GameData.Name = "小明";
    }
    // The adoption test sets these statics to make saving possible. They are put back here rather
    // than at that test's end, so they are reset even when an assertion stops it early.
    ~PetSelectManagerTest() override {
        GameDataManager::LoadSucceeded = false;
        GameManager::ServerManager::Config::GameCommonConfig.reset();
    }

    /// Enters the lobby, presses its pet button and waits for the camera to reach the corner.
    PetSelectManager& OpenFromLobby() {
        EnterLobby();
        pointer.Click("MainCanvas/Buttons/Button_Pet");
        // The screen is created only once the camera has arrived, so Require would find no canvas
        // if it were asked earlier. The returned reference is good until the screen closes.
        harness.RunFor(1.1);
        return *harness.Require("PetSelectCanvas").GetComponent<PetSelectManager>();
    }
    float StripX(PetSelectManager& screen) { return screen.PetsBack->transform().localPosition().x; }
    float Scale(PetSelectManager& screen, int index) {
        return screen.Obj_Pets[index]->transform().localScale().x;
    }
    // Calls the button's handler directly and waits the move out, because a press during a move is
    // ignored and a series of steps would lose presses.
    void Move(PetSelectManager& screen, int num) {
        screen.Button_Click_Change(num);
        harness.RunFor(PetSelectManager::kMoveSeconds + 0.05);
    }
    static bool Active(const char* path) {
        engine::GameObject* object = engine::GameObject::Find(path);
        return object && object->activeInHierarchy();
    }

    engine::testing::Keyboard keyboard{harness};
};

TEST_F(PetSelectManagerTest, TheStripStepsAPetAtATimeAndWrapsAtBothEnds) {
    struct Case {
        int startIndex;
        std::vector<int> presses;
        int index;
        float x;
    };
    // The strip slides left by 0.264 for each pet, so the expected x is −0.264 times the final
    // index: 2 gives −0.528 and 5 gives −1.32. Stepping back from 0 lands on 5, and stepping on
    // from 5 lands on 0.
    const Case cases[] = {
        {0, {1, 1}, 2, -0.528f},
        {0, {-1}, 5, -1.32f},
        {5, {1}, 0, 0.0f},
        {3, {-1, -1}, 1, -0.264f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.startIndex));
        // The record keeps the index as text. It has to be set before the screen opens, which
        // takes its starting pet from it.
        GameDataManager::GameData.UserPetInfo.PetSelect = std::to_string(c.startIndex);
        PetSelectManager& screen = OpenFromLobby();
        ASSERT_EQ(screen.SelectIndex, c.startIndex);
        EXPECT_NEAR(StripX(screen), -PetSelectManager::kPetSpacing * c.startIndex, 1e-5);
        for (int press : c.presses) Move(screen, press);
        EXPECT_EQ(screen.SelectIndex, c.index);
        EXPECT_NEAR(StripX(screen), c.x, 1e-5);
        EXPECT_TRUE(screen.isOk);
        // The selected pet stands at full size and the other five at half, so this also catches a
        // pet left large after a move.
        for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(Scale(screen, i), i == c.index ? 1.0f : 0.5f) << i;
        // The screen is closed and two frames run before the next round enters the lobby again, so
        // each round starts without an old pet screen.
        screen.Button_Click_Close();
        harness.Step(2);
    }
}

TEST_F(PetSelectManagerTest, APressDuringTheMoveIsIgnored) {
    PetSelectManager& screen = OpenFromLobby();
    screen.Button_Click_Change(1);
    harness.RunFor(0.5);
    EXPECT_FALSE(screen.isOk);
    // Halfway through the move both ways of pressing are tried, the real button and the handler,
    // in opposite directions.
    pointer.Click("PetSelectCanvas/Button_Next");
    screen.Button_Click_Change(-1);
    harness.RunFor(0.55);
    // By now 0.5 + 0.55 = 1.05 s have passed since the first press. The strip rests one step on
    // with isOk set, so the later presses were neither queued nor did they turn the move round.
    EXPECT_EQ(screen.SelectIndex, 1);
    EXPECT_NEAR(StripX(screen), -0.264f, 1e-5);
    EXPECT_TRUE(screen.isOk);
    // Once it is there the buttons answer again.
    pointer.Click("PetSelectCanvas/Button_Previous");
    harness.RunFor(1.05);
    EXPECT_EQ(screen.SelectIndex, 0);
}

TEST_F(PetSelectManagerTest, TheLobbyIsOffWhileTheScreenIsOpenAndEscapeBringsItBack) {
    EnterLobby();
    pointer.Click("MainCanvas/Buttons/Button_Pet");
    harness.Step();
    // The screen waits for the camera to reach the pet corner; another press opens no second one.
    EXPECT_EQ(engine::GameObject::Find("PetSelectCanvas"), nullptr);
    // This second press falls while the camera is still travelling; the count of screens below
    // shows that it started nothing.
    pointer.Click("MainCanvas/Buttons/Button_Pet");
    harness.RunFor(1.1);
    ASSERT_NE(engine::GameObject::Find("PetSelectCanvas"), nullptr);
    harness.Step();
    EXPECT_FALSE(Active("Main Camera"));
    EXPECT_FALSE(Active("MainCanvas"));
    int screens = 0;
    // Find returns a single object and could not reveal a duplicate, so the roots are counted;
    // each match adds 1.
    for (engine::GameObject* root : harness.engine().scenes().GetActiveScene().GetRootGameObjects())
        screens += root->name() == "PetSelectCanvas";
    EXPECT_EQ(screens, 1);
    keyboard.Press(engine::KeyCode::Escape);
    harness.Step(2);
    EXPECT_EQ(engine::GameObject::Find("PetSelectCanvas"), nullptr);
    EXPECT_TRUE(Active("Main Camera"));
    EXPECT_TRUE(Active("MainCanvas"));
}

TEST_F(PetSelectManagerTest, AnAdoptedPetIsSavedShownInTheCornerAndOpensTheScreenAfterARestart) {
    // Login and a successful load are both in place before the adoption, since the record is read
    // back from the save file below.
    GameManager::ServerManager::Config::GameCommonConfig =
        std::make_shared<Common::IniConfig>(data / "Config/GameCommonConfig.ini");
    GameManager::ServerManager::Config::GameCommonConfig->SetValue("UserInfo", "IsLogin", "True");
    GameDataManager::LoadSucceeded = true;
    PetSelectManager& screen = OpenFromLobby();
    // With no pet adopted the corner keeps its body switched off.
    EXPECT_FALSE(harness.Require("Pet").GetComponent<PetCorner>()->Body->gameObject().activeSelf());
    Move(screen, 1);
    screen.Button_Click_Select();
    harness.Step();
    EXPECT_EQ(MessageText(), "恭喜！|成功领养宠物小柴犬");
    EXPECT_EQ(GameDataManager::GameData.UserPetInfo.PetSelect, "1");
    EXPECT_EQ(GameDataManager::GameData.UserPetInfo.PetName, "小柴犬");

    // The next run reads the record back from the file.
    const GameManager::Model_UserInfo saved =
        GameManager::UserInfoFromJson(engine::ReadWholeFile(data / "gameData.json"));
    EXPECT_EQ(saved.UserPetInfo.PetSelect, "1");
    EXPECT_EQ(saved.UserPetInfo.PetName, "小柴犬");
    // Stands in for a restart: the record in memory is replaced by what the file held, and loading
    // the scene builds the corner and its body anew from it.
    GameDataManager::GameData = saved;
    harness.engine().scenes().LoadScene("Game-Lobby");
    harness.Step(3);
    PetCorner& corner = *harness.Require("Pet").GetComponent<PetCorner>();
    EXPECT_EQ(corner.shown(), "1");
    EXPECT_TRUE(corner.Body->gameObject().activeInHierarchy());
    // It breathes: a little taller at the top of a breath, back at the end of the loop.
    harness.RunFor(1.0);
    EXPECT_NEAR(corner.Body->transform().localScale().y, kPetBreathScale, 1e-4);
    // The 1.0 s already run is taken off, so the check falls one full loop after the first
    // measurement began.
    harness.RunFor(kPetIdleSeconds - 1.0);
    EXPECT_NEAR(corner.Body->transform().localScale().y, 1, 0.011);
    pointer.Click("MainCanvas/Buttons/Button_Pet");
    harness.RunFor(1.1);
    PetSelectManager& again = *harness.Require("PetSelectCanvas").GetComponent<PetSelectManager>();
    // The screen opens on the adopted pet, with the strip already moved to it, rather than on the
    // first one.
    EXPECT_EQ(again.SelectIndex, 1);
    EXPECT_NEAR(StripX(again), -0.264f, 1e-5);
}

// The whole text must be an index from 0 to 5. With six pets 6 is already out of range, and a
// sign, a leading blank or a trailing letter makes the text no index at all.
TEST(PetCatalogueTest, OnlyADecimalIndexOfTheStripNamesAnAdoptedPet) {
    EXPECT_EQ(Pets().size(), 6u);
    EXPECT_EQ(AdoptedPetIndex("0"), 0);
    EXPECT_EQ(AdoptedPetIndex("5"), 5);
    for (const char* text : {"", "6", "-1", "1a", " 1", "01x"})
        EXPECT_EQ(AdoptedPetIndex(text), std::nullopt) << text;
}

}  // namespace
}  // namespace ScenesScripts::Lobby
