#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class Text;
}  // namespace engine

namespace ScenesScripts::FocusClock {

/// The line of the song playing, on the label it shows in: while the song it was given lyrics for
/// plays on the music source, the line reached at the song's time; otherwise nothing.
class MusicLyricLine : public engine::Component {
public:
    engine::Ref<engine::Text> Text_Lyric;
    engine::Ref<engine::AudioSource> AudioSource_Music;

    /// The lyrics of `clip` (seconds → line), replacing any earlier ones.
    void Show(std::shared_ptr<const engine::AudioClip> clip, std::map<double, std::string> lines);

protected:
    void LateUpdate() override;

private:
    std::weak_ptr<const engine::AudioClip> m_clip;
    std::map<double, std::string> m_lines;
};

}  // namespace ScenesScripts::FocusClock
