/*
 * Checks how the lobby camera moves between its areas. NextScene and BackScene change CameraIndex,
 * play a sound and start the animator state of the new area, while ToScene only plays a state. The
 * tests look at the three results separately: the state name, the sound player and the camera's
 * real position and size while frames run. Poses and durations come from the constants of the
 * animations, so the tests follow when those are retuned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/lobby/LobbyAnimations.h"
#include "game/lobby/LobbyCamerManager.h"
#include "tests/game/lobby/LobbyTestScene.h"

namespace ScenesScripts::Lobby {
namespace {

class LobbyCamerManagerTest : public ::testing::Test, protected lobbytest::LobbyFixture {
protected:
    void SetUp() override {
        WriteSaveFile(R"({"Name":"小明"})");
        EnterLobby();
    }
    // Looked up on each call, because EnterLobby() builds a new lobby and a kept reference would
    // point to the old camera.
    LobbyCamerManager& Camera() { return *harness.Require("Main Camera").GetComponent<LobbyCamerManager>(); }
    std::string State() { return Camera().M_Animator->GetCurrentAnimatorStateInfo().name; }
    CameraPose Pose() {
        engine::GameObject& object = harness.Require("Main Camera");
        const engine::Vector3 position = object.transform().localPosition();
        return {{position.x, position.y}, object.GetComponent<engine::Camera>()->orthographicSize()};
    }
    static void ExpectPose(const CameraPose& actual, const CameraPose& expected) {
        EXPECT_NEAR(actual.position.x, expected.position.x, 1e-4);
        EXPECT_NEAR(actual.position.y, expected.position.y, 1e-4);
        EXPECT_NEAR(actual.orthographicSize, expected.orthographicSize, 1e-4);
    }
};

TEST_F(LobbyCamerManagerTest, NextAndBackStepThroughTheAreasAndWrapAround) {
    // There are two areas, index 0 for ToAIChat and 1 for ToPet, so a step in either direction
    // from 0 wraps to ToPet. Three steps back go 0, 1, 0, 1 and play ToPet, ToAIChat, ToPet.
    const struct {
        std::vector<int> presses;  // +1 NextScene, -1 BackScene
        std::vector<std::string> states;
    } cases[] = {
        {{+1, +1}, {"ToPet", "ToAIChat"}},
        {{-1}, {"ToPet"}},
        {{-1, -1, -1}, {"ToPet", "ToAIChat", "ToPet"}},
        {{+1, -1}, {"ToPet", "ToAIChat"}},
    };
    for (const auto& c : cases) {
        EnterLobby();  // a fresh lobby starts at index 0
        EXPECT_EQ(Camera().CameraIndex, 0);
        std::vector<std::string> played;
        for (int press : c.presses) {
            if (press > 0)
                Camera().NextScene();
            else
                Camera().BackScene();
            played.push_back(State());
        }
        EXPECT_EQ(played, c.states);
    }
}

TEST_F(LobbyCamerManagerTest, StepsPlayTheMoveSoundAndToSceneIsSilent) {
    engine::AudioSource& player = *Camera().AudioPlayer_Effict;
    Camera().ToScene("ToPet");
    harness.Step();
    EXPECT_FALSE(player.isPlaying());
    // ToScene leaves the index alone, so the next step counts from the last area reached by
    // stepping, not from the state now playing.
    EXPECT_EQ(Camera().CameraIndex, 0);

    Camera().NextScene();
    EXPECT_TRUE(player.isPlaying());
    // The extra 0.05 seconds carry the clock past the end of the sound.
    harness.RunFor(kMoveSoundSeconds + 0.05);
    EXPECT_FALSE(player.isPlaying());
    Camera().BackScene();
    EXPECT_TRUE(player.isPlaying());
}

TEST_F(LobbyCamerManagerTest, TheCameraGlidesToEachAreaAndOnFromWhereverItIs) {
    ExpectPose(Pose(), kRoomView);
    Camera().NextScene();  // the pet corner
    harness.RunFor(kCameraMoveSeconds + 0.1);
    ExpectPose(Pose(), kPetCornerView);

    // Half-way to her corner, turned back to the room: no jump, it goes on from there.
    Camera().NextScene();
    harness.RunFor(kCameraMoveSeconds / 2);
    const CameraPose halfWay = Pose();
    // A margin of one unit on both sides makes sure the camera is really between the two corners
    // when it is turned back.
    EXPECT_LT(halfWay.position.x, kPetCornerView.position.x - 1);
    EXPECT_GT(halfWay.position.x, kHerCornerView.position.x + 1);
    Camera().ToScene("Start");
    harness.Step();
    // One frame of movement is allowed for; a restart from the state's usual starting pose would
    // miss this by far more.
    EXPECT_NEAR(Pose().position.x, halfWay.position.x, 0.1);
    harness.RunFor(kCameraMoveSeconds);
    ExpectPose(Pose(), kRoomView);

    // The same state again once it ended stays put.
    Camera().ToScene("Start");
    harness.RunFor(0.3);
    ExpectPose(Pose(), kRoomView);
}

TEST_F(LobbyCamerManagerTest, WithoutAnAnimatorItLogsInsteadOfFailing) {
    engine::Destroy(*Camera().M_Animator);
    // The Step() completes the removal, so that NextScene() finds no animator.
    harness.Step();
    engine::LogCapture log;
    Camera().NextScene();
    // The index still advances although there is nothing to play.
    EXPECT_EQ(Camera().CameraIndex, 1);
    EXPECT_TRUE(log.Contains("has no Animator", engine::LogLevel::Error));
}

}  // namespace
}  // namespace ScenesScripts::Lobby
