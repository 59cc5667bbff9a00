/*
 * Renders songs to sound, derives their taps and writes the texts that go with them. RenderSong
 * and SongBeats parse the same melody text at the same tempo, which keeps taps and music aligned.
 * MakeSong ties rendering to a cache: it hashes the song's settings with SongKey, compares the
 * result with the key file and calls RenderSong only when the kept sound can't be reused.
 */
#include "tools/synth/RhythmSong.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "tools/synth/Effects.h"
#include "tools/synth/Melody.h"
#include "tools/synth/SynthError.h"
#include "tools/synth/WavFile.h"

namespace synth {
namespace {

void CheckSong(const RhythmSong& song) {
    if (song.parts.empty()) throw SynthError("Song '" + song.id + "' has no parts");
    // `tapPart` is unsigned, so this one comparison covers the whole range. RenderSong and
    // SongBeats both run these checks before they touch `parts`.
    if (song.tapPart >= song.parts.size())
        throw SynthError("Song '" + song.id + "': its tap part is not one of its parts");
}

// to_chars without a precision writes the shortest text that reads back as the same double,
// independent of locale. Different values therefore give different text in the key.
std::string Shortest(double value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

// Covers element text, the only place it is used here. Quotes pass through unchanged, so the
// result does not suit an attribute value.
std::string EscapeXml(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// FNV-1a over the text that describes the song.
std::string Fingerprint(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    // Reading bytes as unsigned keeps those above 0x7F from being sign-extended into the hash, so
    // the key does not depend on whether char is signed.
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

// Order, letters and separators are all part of the key, so changing them makes kept songs render
// again. An instrument setting left out here could change without changing the key, and the old
// sound would be kept.
void Describe(std::string& out, const Instrument& instrument) {
    const Envelope& e = instrument.envelope;
    out += "w" + std::to_string(static_cast<int>(instrument.waveform));
    for (const double value : {e.attack, e.decay, e.sustain, e.release, instrument.glideFromRatio,
                               instrument.glideSeconds, instrument.vibratoHz, instrument.vibratoCents,
                               instrument.lowPassHz, instrument.resonance, instrument.gain}) {
        out += ' ' + Shortest(value);
    }
    out += e.curved ? " c" : " s";
    out += " seed" + std::to_string(instrument.seed);
    for (const Partial& partial : instrument.partials)
        out += " p" + Shortest(partial.ratio) + ',' + Shortest(partial.gain) + ',' + Shortest(partial.decay);
}

}  // namespace

Sound RenderSong(const RhythmSong& song) {
    CheckSong(song);
    const double secondsPerBeat = 60 / song.bpm;
    Sound music(song.sampleRate);
    for (const SongPart& part : song.parts) {
        Sound played = Render(part.instrument, ParseMelody(part.melody), song.bpm, song.sampleRate);
        if (part.echoRepeats > 0)
            played = Echo(played, part.echoBeats * secondsPerBeat, part.echoFeedback, part.echoRepeats);
        music.Mix(played, 0, part.gain);
    }
    // The fade lies within the mix and does not lengthen it. Normalising comes second, so the 0.7
    // peak is measured on what the fade leaves. A song made only of rests raises here, because
    // NormalizePeak refuses silence.
    return music.FadeOut(std::min(song.fadeOutSeconds, music.seconds())).NormalizePeak(0.7f);
}

std::vector<SongBeat> SongBeats(const RhythmSong& song) {
    CheckSong(song);
    const std::vector<Note> notes = ParseMelody(song.parts[song.tapPart].melody);
    if (notes.empty()) return {};
    std::vector<double> pitches;
    for (const Note& note : notes) pitches.push_back(note.frequency);
    // Puts at index size / 2 the value a full sort would put there; with four pitches that is the
    // third lowest. It reorders its input, hence the separate copy of the frequencies.
    std::nth_element(pitches.begin(), pitches.begin() + static_cast<std::ptrdiff_t>(pitches.size() / 2),
                     pitches.end());
    const double middle = pitches[pitches.size() / 2];

    // Notes struck together, lowest first.
    std::map<double, std::vector<double>> struck;
    // Exact doubles work as keys because ParseMelody gives all notes of a chord the same `beat`
    // value. The map's ordering also puts the taps in time order.
    for (const Note& note : notes) struck[note.beat].push_back(note.frequency);
    std::vector<SongBeat> beats;
    const double secondsPerBeat = 60 / song.bpm;
    for (auto& [beat, frequencies] : struck) {
        std::sort(frequencies.begin(), frequencies.end());
        for (std::size_t i = 0; i < frequencies.size(); ++i) {
            // "E5+G5+C6" yields three taps at the same second: E5 left, G5 and C6 right.
            const bool right = frequencies.size() == 1 ? frequencies[i] >= middle : i > 0;
            beats.push_back({beat * secondsPerBeat, right ? 2 : 1});
        }
    }
    return beats;
}

std::string BeatMapJson(const std::vector<SongBeat>& beats) {
    std::string json = "[";
    for (std::size_t i = 0; i < beats.size(); ++i) {
        json += i == 0 ? "\n  " : ",\n  ";
        json += R"({"seconds": )" + Shortest(beats[i].seconds) + R"(, "direction": )" +
                std::to_string(beats[i].direction) + "}";
    }
    return json + "\n]\n";
}

std::string SongListXml(const std::vector<RhythmSong>& songs, const std::vector<double>& lengths) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VelkieMusic>\n";
    for (std::size_t i = 0; i < songs.size(); ++i) {
        const RhythmSong& song = songs[i];
        char seconds[32];
        // A song without a matching entry in `lengths` is listed with 0.0 seconds.
        std::snprintf(seconds, sizeof seconds, "%.1f", i < lengths.size() ? lengths[i] : 0.0);
        xml += "  <song>\n    <name>" + EscapeXml(song.title) + "</name>\n    <id>" + EscapeXml(song.id) +
               "</id>\n    <seconds>" + seconds + "</seconds>\n    <taps>" +
               std::to_string(SongBeats(song).size()) + "</taps>\n  </song>\n";
    }
    return xml + "</VelkieMusic>\n";
}

// The id, title and tap part are left out because they don't affect the sound, so editing them
// keeps the cached file. The melody goes in as raw text, so even a changed space gives a new key.
std::string SongKey(const RhythmSong& song) {
    std::string text = "v" + std::to_string(kRenderVersion) + " bpm" + Shortest(song.bpm) + " rate" +
                       std::to_string(song.sampleRate) + " fade" + Shortest(song.fadeOutSeconds);
    for (const SongPart& part : song.parts) {
        text += "\npart ";
        Describe(text, part.instrument);
        text += " gain" + Shortest(part.gain) + " echo" + Shortest(part.echoBeats) + ',' +
                Shortest(part.echoFeedback) + ',' + std::to_string(part.echoRepeats) + '\n' + part.melody;
    }
    return Fingerprint(text);
}

double MakeSong(const RhythmSong& song, const std::filesystem::path& sound,
                const std::filesystem::path& keyFile) {
    const std::string key = SongKey(song);
    if (std::filesystem::exists(sound)) {
        std::ifstream kept(keyFile);
        std::string keptKey;
        double seconds = 0;
        // A missing or empty key file fails the extraction, which leads to a fresh render just as
        // a different key does.
        if (kept >> keptKey >> seconds && keptKey == key) return seconds;
    }
    const Sound music = RenderSong(song);
    // The sound is written before its key. If the second write fails, the old key still mismatches
    // and the next run renders again; the reverse order could leave a new key beside an old sound.
    WriteFileAtomically(sound, EncodeWav(music));
    std::ostringstream record;
    // 17 significant digits bring back the same double, so a cached run returns the same length as
    // the run that rendered it.
    record.precision(17);
    record << key << ' ' << music.seconds() << '\n';
    WriteFileAtomically(keyFile, record.str());
    return music.seconds();
}

}  // namespace synth
