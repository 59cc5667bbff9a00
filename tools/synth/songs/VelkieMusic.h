#pragma once

#include <vector>

#include "tools/synth/RhythmSong.h"

/// The rhythm game's songs, in the order of its song list.
namespace synth::songs {

/// Music of the rhythm game is rendered at half the effects' rate, like the story's themes.
constexpr int kSongSampleRate = 22050;

/// 草莓圆舞曲: a waltz in F major, 126 beats a minute, 80 s.
RhythmSong StrawberryWaltz();
/// 蜂蜜松饼: a bouncy pop tune in G major with a light beat, 112 beats a minute, about 103 s.
RhythmSong HoneyPancakes();
/// 汽水星空: bells and a pad in A minor with two-handed taps in its chorus, 96 beats a minute, 95 s.
RhythmSong SodaStarrySky();

std::vector<RhythmSong> VelkieMusic();

}  // namespace synth::songs
