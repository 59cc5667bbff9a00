#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace server {

/// An upload that is not a save record the app could read back, or one out of bounds.
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Bounds of an accepted save record.
struct RecordBounds {
    std::size_t maxBytes = 256 * 1024;
    std::size_t maxTextBytes = 256;  ///< Name, a plot id, the pet's name and choice
    std::size_t maxPlots = 4096;
};

/// Reads the text with the app's own save-record reader and checks the bounds; returns the
/// record's DataTime in its 100 ns ticks, which decides between copies. Raises RecordError.
std::int64_t CheckSaveRecord(std::string_view text, const RecordBounds& bounds = {});

}  // namespace server
