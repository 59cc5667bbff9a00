#pragma once

namespace engine {

/// Which output the engine's audio device opens at start.
enum class AudioOutput {
    Silent,  ///< keep time only (tests, headless runs)
    System,  ///< the sound card through SDL_mixer, silent when there is none
};

}  // namespace engine
