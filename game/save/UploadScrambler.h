#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Errors.h"

namespace GameManager {

/// The upload scrambler is not configured, or configured with a value it cannot use.
class UploadScramblerError : public engine::EngineError {
public:
    using engine::EngineError::EngineError;
};

/// The two constants the game service shares with the app to reverse the upload scrambling:
/// K, the byte every text byte is XORed with, and P, where the 9 check characters start in the
/// token's MD5 hex. Deployment settings only; nothing is built in.
struct UploadScrambler {
    std::uint8_t K = 0;
    std::size_t P = 0;

    /// From "upload.scrambler_k" (0..255, decimal or 0x hex) and "upload.scrambler_p" (0..23).
    /// Raises UploadScramblerError when either is missing or out of range (without its value:
    /// the settings are secret).
    static UploadScrambler FromSettings();
    /// The same from the two setting texts.
    static UploadScrambler Parse(std::string_view k, std::string_view p);
};

}  // namespace GameManager
