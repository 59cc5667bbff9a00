#pragma once

namespace synth {

/// Attack-decay-sustain-release: the loudness of a note over time. The note is held for
/// `gate` seconds; the release starts from whatever level the note had reached then.
struct Envelope {
    double attack = 0.005;  ///< seconds from 0 to full level
    double decay = 0.1;     ///< seconds from full level down to the sustain level
    double sustain = 0.7;   ///< level held while the note is held, 0 … 1
    double release = 0.1;   ///< seconds from the level at the gate's end down to 0
    /// Decay and release fall fast first and slowly after, like a struck or plucked string;
    /// otherwise they are straight lines.
    bool curved = false;

    /// The level `time` seconds into a note held for `gate` seconds.
    double Level(double time, double gate) const;
    /// How long a note held for `gate` seconds sounds.
    double Length(double gate) const { return gate + release; }
    /// Raises SynthError for negative times or a sustain level outside 0 … 1.
    void Validate() const;
};

}  // namespace synth
