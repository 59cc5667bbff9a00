/*
 * Keeps one song's lyrics and in each LateUpdate writes the line due at the music source's time to
 * the label, or empties it.
 */
#include "game/focus/MusicLyricLine.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"

namespace ScenesScripts::FocusClock {

void MusicLyricLine::Show(std::shared_ptr<const engine::AudioClip> clip,
                          std::map<double, std::string> lines) {
    // Held weakly, so the lyrics do not keep a replaced clip alive.
    m_clip = clip;
    m_lines = std::move(lines);
}

void MusicLyricLine::LateUpdate() {
    engine::Text* label = Text_Lyric.TryGet();
    if (!label) return;
    std::string line;
    const engine::AudioSource* source = AudioSource_Music.TryGet();
    const auto clip = m_clip.lock();
    if (source && clip && source->clip() == clip && source->isPlaying() && !m_lines.empty()) {
        // The first line after the current time; the one before it is due. With lines at 10 and
        // 20, 15 s shows the first and 5 s none.
        auto reached = m_lines.upper_bound(source->time());
        if (reached != m_lines.begin()) line = std::prev(reached)->second;
    }
    if (label->text() != line) label->SetText(std::move(line));
}

}  // namespace ScenesScripts::FocusClock
