#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace server {

/// Cuts a byte stream into messages that each end with "<EOM>". Bytes are kept as they come, so
/// a character split between two reads is whole again in the message; decoding is the
/// reader's, once per message.
class EomFramer {
public:
    static constexpr std::string_view Marker = "<EOM>";
    /// The most bytes one message may have (without its marker).
    static constexpr std::size_t MaxMessageBytes = 64 * 1024;

    void Append(std::string_view bytes);
    /// The next whole message without its marker; nothing when none is complete yet, or once
    /// the stream has overflowed.
    std::optional<std::string> Next();
    /// True once more than MaxMessageBytes arrived without a marker: the stream is beyond repair.
    bool Overflowed() const { return m_overflowed; }
    /// Bytes held that belong to no complete message yet.
    std::size_t Pending() const { return m_buffer.size(); }

private:
    std::string m_buffer;
    std::size_t m_searched = 0;  ///< the marker is not in m_buffer[0, m_searched + marker - 1)
    bool m_overflowed = false;
};

}  // namespace server
