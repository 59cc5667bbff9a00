#pragma once

#include <filesystem>
#include <vector>

namespace engine {

class Clock;

/// Which output the engine's audio device opens at start.
enum class AudioOutput {
    Silent,  ///< keep time only (tests, headless runs)
    System,  ///< the sound card through SDL_mixer, silent when there is none
};

struct EngineOptions {
    /// The frame's clock; the engine keeps a SystemClock of its own when null.
    Clock* clock = nullptr;
    std::vector<std::filesystem::path> resourceRoots;
    unsigned workerThreads = 2;
    /// Silent keeps sound time without a sound card (tests, headless); System opens one.
    AudioOutput audio = AudioOutput::Silent;
};

}  // namespace engine
