#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class Text;
}  // namespace engine

namespace ScenesScripts::FocusClock {

/// One song of the search results, a button: pressing it asks the music service for the song's
/// address, fetches the song and plays it on the scene's "Audio Source-Music", which every item
/// shares, so a new song replaces the one playing.
class MusicItemControler : public engine::Component {
public:
    static constexpr const char* kMusicSourceObject = "Audio Source-Music";
    static constexpr const char* kPlayingIcon = "Texture2D/FocusClock/PictoIcon_Music_On";

    engine::Ref<engine::Text> Title;
    std::int64_t MusicID = 0;
    /// Found when the item is created.
    engine::Ref<engine::AudioSource> AudioSource_Music;
    /// A song download that moves no byte for this long is given up.
    double downloadStallSeconds = 10;

    /// Fetches and plays the song (asynchronous).
    void Button_Click_Play();

protected:
    void Awake() override;

private:
    engine::Task<void> Play();
    bool m_fetching = false;
};

}  // namespace ScenesScripts::FocusClock
