/*
 * Follows one audio control from creation to destruction: it publishes itself in
 * ServerManager::Audio::AudioControl, passes volumes to its mixer and leaves that slot empty once
 * its object is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "game/frame/ServerManager.h"
#include "game/frame/UIAudioControl.h"

namespace {

using GameManager::ServerManager;

TEST(UIAudioControlTest, PublishesItselfAndSetsExposedParameters) {
    engine::testing::Harness harness;
    auto mixer = std::make_shared<engine::AudioMixer>("MainMixer");
    mixer->ExposeParameter("BackVolume", 0);
    // Differs from both the exposed 0 and the later -12.5, so the check on it passes only if the
    // listener ran.
    float heard = 1;
    mixer->AddListener([&](const std::string& name, float value) {
        if (name == "BackVolume") heard = value;
    });

    engine::GameObject& audio = engine::GameObject::Create("AudioSystem");
    auto& control = audio.AddComponent<Common::UIAudioControl>();
    ASSERT_TRUE(ServerManager::Audio::AudioControl);
    EXPECT_EQ(ServerManager::Audio::AudioControl.TryGet(), &control);

    EXPECT_THROW(control.SetVolume("BackVolume", -10), engine::EngineError);  // no mixer yet
    control.audioMixer = mixer;
    ServerManager::Audio::AudioControl->SetVolume("BackVolume", -12.5f);
    float stored = 0;
    ASSERT_TRUE(mixer->GetFloat("BackVolume", stored));
    EXPECT_FLOAT_EQ(stored, -12.5f);
    EXPECT_FLOAT_EQ(heard, -12.5f);

    engine::LogCapture log;
    // Unlike a missing mixer, an unknown parameter does not throw: a warning is logged and the
    // mixer does not gain the name.
    control.SetVolume("NoSuchVolume", 0);
    EXPECT_TRUE(log.Contains("NoSuchVolume", engine::LogLevel::Warning));
    EXPECT_FALSE(mixer->HasParameter("NoSuchVolume"));

    engine::Destroy(audio);
    harness.Step();
    EXPECT_FALSE(ServerManager::Audio::AudioControl);
}

}  // namespace
