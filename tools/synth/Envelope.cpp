/*
 * Computes a note's level at a given time from its envelope. While the gate is open the level
 * follows attack, decay and sustain; afterwards the level reached at the gate's end is scaled down
 * to 0 over the release.
 */
#include "tools/synth/Envelope.h"

#include <cmath>

#include "tools/synth/SynthError.h"

namespace synth {
namespace {

// `remaining` runs from 1 (segment start) to 0 (segment end).
double Shape(double remaining, bool curved) { return curved ? remaining * remaining * remaining : remaining; }

double Held(const Envelope& envelope, double time) {
    // The strict comparison skips a zero-length attack, so there is no division by zero; the decay
    // test works alike.
    if (time < envelope.attack) return time / envelope.attack;
    const double sinceAttack = time - envelope.attack;
    if (sinceAttack < envelope.decay) {
        return envelope.sustain +
               (1 - envelope.sustain) * Shape(1 - sinceAttack / envelope.decay, envelope.curved);
    }
    return envelope.sustain;
}

}  // namespace

double Envelope::Level(double time, double gate) const {
    if (time < 0) return 0;
    if (time < gate) return Held(*this, time);
    const double sinceRelease = time - gate;
    if (sinceRelease >= release) return 0;
    // With an attack of 0.1 and a gate of 0.05, the release starts from 0.5, not from full level.
    return Held(*this, gate) * Shape(1 - sinceRelease / release, curved);
}

void Envelope::Validate() const {
    for (double seconds : {attack, decay, release}) {
        if (!std::isfinite(seconds) || seconds < 0) {
            throw SynthError("Envelope times are 0 seconds or more, not " + std::to_string(seconds));
        }
    }
    // Written as a negated range so that NaN, which fails every comparison, is rejected too.
    if (!(sustain >= 0 && sustain <= 1)) {
        throw SynthError("An envelope's sustain level lies in 0 … 1, not " + std::to_string(sustain));
    }
}

}  // namespace synth
