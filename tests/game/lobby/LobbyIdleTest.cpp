/*
 * Checks the idle animation of the lobby figure by sampling it frame by frame for one full round
 * of kIdleSeconds. It counts how often the body's height changes and notes when the blink object
 * turns on and off, then compares both with the animation's constants.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/lobby/LobbyAnimations.h"
#include "tests/game/lobby/LobbyTestScene.h"

namespace ScenesScripts::Lobby {
namespace {

class LobbyIdleTest : public ::testing::Test, protected lobbytest::LobbyFixture {};

TEST_F(LobbyIdleTest, SheBreathesInAFewStepsAndBlinksOncePerRound) {
    WriteSaveFile(R"({"Name":"小明"})");
    harness.engine().scenes().LoadScene("Game-Lobby");
    harness.Step();
    engine::GameObject& body = harness.Require("Vozadivade/Vozadivade_AIChat/Body");
    engine::GameObject& blink = *body.FindDescendant("Blink");

    int changes = 0;
    float lastHeight = body.transform().localScale().y;
    float tallest = lastHeight;
    double blinkStart = -1;
    double blinkEnd = -1;
    const double frame = harness.frameSeconds();
    for (double t = 0; t < kIdleSeconds; t += frame) {
        // The state before and after the step is compared to catch the frame in which the eyes
        // shut or open.
        const bool wasShut = blink.activeSelf();
        harness.Step();
        const float height = body.transform().localScale().y;
        // The comparison adds 1 for a changed height and 0 otherwise.
        changes += height != lastHeight;
        lastHeight = height;
        tallest = std::max(tallest, height);
        if (!wasShut && blink.activeSelf()) blinkStart = t;
        if (wasShut && !blink.activeSelf()) blinkEnd = t;
    }
    // Each change redraws the screen: a whole breath takes only twice its steps.
    EXPECT_EQ(changes, 2 * kBreathSteps);
    EXPECT_FLOAT_EQ(tallest, kBreathScale);
    EXPECT_FLOAT_EQ(body.transform().localScale().x, 1);
    // A start of -1 means that no blink was seen, so the length below would be meaningless.
    ASSERT_GE(blinkStart, 0);
    // Both edges are seen only at frame boundaries, which can put the measured length off by up to
    // a frame at each end.
    EXPECT_NEAR(blinkEnd - blinkStart, kBlinkSeconds, 2 * frame);
}

}  // namespace
}  // namespace ScenesScripts::Lobby
