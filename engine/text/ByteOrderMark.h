#pragma once

#include <string>
#include <string_view>

namespace engine {

/// A text file's bytes as UTF-8: a leading byte-order mark selects UTF-8, UTF-16 (little or big
/// endian) or UTF-32 (little or big endian) and is dropped; without one the bytes are taken as
/// UTF-8. Malformed sequences, lone surrogates and a dangling last unit become U+FFFD, as text
/// readers do, so the result is always valid UTF-8.
std::string DecodeByByteOrderMark(std::string_view bytes);

}  // namespace engine
