#pragma once

namespace Common::Network {

/// The total time-outs of requests to the outside services, in seconds: the deployment settings
/// "services.get_timeout" and "services.post_timeout", else NetworkHelp's defaults (5 s and 15 s).
/// Read afresh each time, so a later Platform::Configure is seen.
struct ServiceTimeouts {
    /// The largest value a setting may give (ten minutes).
    static constexpr double MaxSeconds = 600;

    double getSeconds;
    double postSeconds;

    /// Raises engine::EngineError before Platform::Configure, or for a setting that is not a
    /// number of seconds above 0 and at most MaxSeconds (the message names the setting).
    static ServiceTimeouts FromSettings();
};

}  // namespace Common::Network
