#pragma once

#include <stdexcept>

namespace synth {

/// Bad input to the synthesiser: a malformed melody, an impossible parameter, a sound
/// that would clip.
class SynthError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace synth
